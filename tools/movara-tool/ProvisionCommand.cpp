// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include "base/AppFolders.h"
#include "database/Catalogue.h"
#include "database/TDataMod.h"

#include <QFileInfo>

namespace {

int provision(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (!args.isEmpty()) {
        err << "usage: movara-tool provision\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    const QString path = Catalogue::resolveAlias(Catalogue::Alias, folders.application);
    if (QFileInfo::exists(path)) {
        // A file that is there stays as it is, whatever it holds.
        TDataMod(folders.application, TDataMod::Access::ReadOnly).checkUsable();
        folders.createWorkingFolders();
        out << "exists: " << path << "\n";
        return 0;
    }
    // The working folders first: they make the application folder when it is missing.
    folders.createWorkingFolders();
    Catalogue::provisionIfMissing(path);
    out << "created: " << path << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("provision"), QStringLiteral("provision"),
    QStringLiteral("create an empty catalogue and the working folders when missing; check an existing catalogue"),
    provision}};

} // namespace
