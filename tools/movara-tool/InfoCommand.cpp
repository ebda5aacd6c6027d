// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include "base/AppFolders.h"
#include "database/Catalogue.h"
#include "database/TDataMod.h"

namespace {

// Reports the catalogue's path and the row count of each table, with the catalogue opened
// read-only.
int info(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (!args.isEmpty()) {
        err << "usage: movara-tool info\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    // Only reports: the catalogue is never changed, and may be on read-only media.
    TDataMod dataMod(folders.application, TDataMod::Access::ReadOnly);
    // Printed and flushed before the catalogue is opened, so that the path is seen even when
    // opening fails.
    out << "catalogue: " << dataMod.databasePath() << "\n";
    out.flush();
    // Only counts are wanted, so the rows of the collection need not be loaded.
    dataMod.create(TDataMod::CollectionRows::LeftUnread);
    for (const auto &[table, count] : dataMod.tableCounts())
        out << table << ": " << count << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("info"), QStringLiteral("info"),
    QStringLiteral("print the catalogue's path and the number of rows of each table"), info}};

} // namespace
