// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include "base/AppFolders.h"
#include "database/Catalogue.h"

namespace {

int provision(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (!args.isEmpty()) {
        err << "usage: movara-tool provision\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    const QString path = Catalogue::resolveAlias(Catalogue::Alias, folders.application);
    if (Catalogue::provisionIfMissing(path))
        out << "created: " << path << "\n";
    else
        out << "exists: " << path << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("provision"), QStringLiteral("provision"),
    QStringLiteral("create an empty catalogue in the application folder when none exists"), provision}};

} // namespace
