// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "formats/ServiceLists.h"
#include "formats/TransferProgress.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

namespace {

// Fills the online list from one service list file and prints how many entries the list then has.
// The settings store is opened first, because it supplies the rules for the list and is also
// handed to ProcessProfileList; the data module opened next receives the entries, and the final
// count is read back from it.
int processList(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << "usage: movara-tool process-list FILE\n";
        return 2;
    }
    // This command has no --yes, so a question raised while the list is processed is answered No.
    const ToolPrompterScope prompter(err, false);
    const AppFolders folders = AppFolders::fromEnvironment();
    const auto store = SettingsStore::openDefault(folders);
    const AppSettings settings = readAllSettings(*store).settings;
    const auto dataMod = openDataModule(folders);
    NoTransferProgress progress;
    // The count is printed only after success; a false result ends with exit code 1 and nothing on
    // out.
    if (!ProcessProfileList(args.first(), *dataMod, OnlineListRules::from(settings), progress, *store))
        return 1;
    out << "onlinelist: " << dataMod->onlineListCount() << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("process-list"), QStringLiteral("process-list FILE"),
    QStringLiteral("replace onlinelist with a service profile list (dvds.dod), applying the parental settings"),
    processList}};

} // namespace
