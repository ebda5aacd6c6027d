// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "SampleCatalogue.h"
#include "SampleProfiles.h"

#include "base/AppFolders.h"
#include "database/Catalogue.h"
#include "database/TDataMod.h"

#include <QFileInfo>

namespace {

// Makes sure that a catalogue and the working folders exist, and fills the catalogue with sample
// profiles when --sample is given. An existing catalogue is only checked, while a missing one is
// created; after either branch there is a file that the sample step can open. The step is the same
// for a new and an old catalogue.
int provision(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    // Taken out before the test for emptiness, so whatever is left is an argument this command
    // does not know.
    const bool sample = takeFlag(args, QStringLiteral("--sample"));
    if (!args.isEmpty()) {
        err << "usage: movara-tool provision [--sample]\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    const QString path = Catalogue::resolveAlias(Catalogue::Alias, folders.application);
    if (QFileInfo::exists(path)) {
        // A file that is there stays as it is, whatever it holds.
        TDataMod(folders.application, TDataMod::Access::ReadOnly).checkUsable();
        // Reached only when checkUsable has returned, so an exception from the check leaves the
        // folders as they were.
        folders.createWorkingFolders();
        out << "exists: " << path << "\n";
    } else {
        // The working folders first: they make the application folder when it is missing.
        folders.createWorkingFolders();
        Catalogue::provisionIfMissing(path);
        out << "created: " << path << "\n";
    }
    if (sample) {
        // Opened anew with the default upgrade access, since filling has to write; the read-only
        // module above was a temporary that ended with its statement.
        const auto dataMod = openDataModule(folders);
        const int count = SampleCatalogue::fill(*dataMod, folders, SampleProfiles::read(SampleProfiles::builtIn()));
        out << "sample: " << count << " DVD profiles with their covers\n";
    }
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("provision"), QStringLiteral("provision [--sample]"),
    QStringLiteral("create an empty catalogue and the working folders when missing; check an existing catalogue; "
                   "with --sample, fill a catalogue without DVDs from the sample data set (invented profiles with "
                   "drawn covers)"),
    provision}};

} // namespace
