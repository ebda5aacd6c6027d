// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "database/TDataMod.h"
#include "formats/ProfileFileWriter.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

namespace {

// Writes one profile of the collection to a contribution file and prints that file's path. The
// arguments and the output path are checked before the settings are read and the database is
// opened, so a wrong call ends early. It returns 2 for wrong usage and 0 on success; an unknown
// UPC is thrown as a MovaraError, which main turns into exit code 1.
int writeContribution(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool images = takeFlag(args, QStringLiteral("--images"));
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    // The count relies on both flags having been taken out of the list: what is left must be
    // exactly UPC and OUT, in this order.
    if (args.size() != 2) {
        err << "usage: movara-tool write-contribution UPC OUT [--images] [--yes]\n";
        return 2;
    }
    const ToolPrompterScope prompter(err, false);
    const AppFolders folders = AppFolders::fromEnvironment();
    checkOutputFile(args[1], folders, yes);
    const AppSettings settings = readAllSettings(*SettingsStore::openDefault(folders)).settings;
    // The profile's stamp is the one thing stored: the catalogue is not upgraded.
    const auto dataMod = openDataModule(folders, TDataMod::Access::AsFound);
    dataMod->openCollectionQueryOf(args[0]);
    // Has to come before the writer, so that an unknown UPC ends the command without the writer
    // having run.
    if (!dataMod->qryCollection().locate(args[0]))
        throw MovaraError(QStringLiteral("The UPC \"%1\" is not in the collection.").arg(args[0]));
    WriteContributionFile(args[1], images, *dataMod,
                          ContributionSource{settings.contributorName, settings.contributorLink, folders.images});
    out << args[1] << "\n";
    return 0;
}

// A static object, so the command is in place before main looks it up by name.
const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("write-contribution"), QStringLiteral("write-contribution UPC OUT [--images] [--yes]"),
    QStringLiteral("write the contribution file of a profile (with both covers when --images and they exist); "
                   "an existing OUT that is not an exchange file is replaced only with --yes"),
    writeContribution}};

} // namespace
