// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineSession.h"
#include "ToolCommand.h"
#include "ToolSupport.h"
#include "database/CatalogueBackups.h"
#include "online/TableUpdate.h"

namespace {

// Fetches the service's tables and profile list through an online session and merges them into the
// catalogue. The prompter is installed before the session opens, the backup follows, and only then
// does TableUpdate::UpdateTables start; its result becomes the exit code.
int updateTables(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    if (!args.isEmpty()) {
        err << "usage: movara-tool update-tables [--yes]\n";
        return 2;
    }
    const ToolPrompterScope prompter(err, yes, &out);
    OnlineSession session(err);
    // Uses the session's own data module and folders, so the backup is of the catalogue that the
    // update will change. An exception here keeps the update from starting.
    backUpBefore(session.dataModule(), session.host().folders(), BackupTrigger::UpdateTables);
    return TableUpdate::UpdateTables(session.host(), session.locations()) ? 0 : 1;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("update-tables"), QStringLiteral("update-tables [--yes]"),
    QStringLiteral("fetch the service's actor, director and studio tables and its profile list, and merge them "
                   "as \"Update Tables from QMS\" does"),
    updateTables}};

} // namespace
