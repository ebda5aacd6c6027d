// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/CatalogueBackups.h"
#include "database/TDataMod.h"

namespace {

// Takes a backup of the catalogue on the user's request and prints the folder it went to, so that
// a script can pick it up. Without OUT the backup goes among the regular ones, with OUT into that
// folder; both are marked as made by hand.
int backup(const QStringList &argsIn, QTextStream &out, QTextStream &err)
{
    QStringList args = argsIn;
    const bool images = takeFlag(args, QStringLiteral("--images"));
    // OUT may be left out, but an unknown option must not become the name of a backup folder,
    // hence the test for a dash.
    if (args.size() > 1 || (args.size() == 1 && args.first().startsWith(QLatin1Char('-')))) {
        err << "usage: movara-tool backup [OUT] [--images]\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    CatalogueBackups backups = backupsOf(folders, images);
    const auto dataMod = openDataModule(folders);
    const BackupEntry entry = args.isEmpty() ? backups.take(*dataMod, BackupTrigger::ByHand)
                                             : backups.takeInto(*dataMod, args.first(), BackupTrigger::ByHand);
    out << entry.folder << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("backup"), QStringLiteral("backup [OUT] [--images]"),
    QStringLiteral("back up the catalogue (and the settings file; the covers with --images) into a new backup "
                   "in BACKUP, or into the new folder OUT; prints the backup's folder"),
    backup}};

} // namespace
