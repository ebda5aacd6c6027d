// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "foreign/CollectionCsv.h"

namespace {

// Writes the whole collection to a CSV file through CollectionCsv and prints the number that the
// export returns. The order matters: arguments, then the output path, then the catalogue.
int exportCsv(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    if (args.size() != 1) {
        err << "usage: movara-tool export-csv OUT [--yes]\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    // Checked before the catalogue is opened and before anything is written, as the export itself
    // is not told about --yes.
    checkOutputFile(args.first(), folders, yes);
    const auto dataMod = openDataModule(folders);
    // The export runs inside this expression; its result is the count shown.
    out << "exported: " << CollectionCsv::exportCollection(args.first(), *dataMod) << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("export-csv"), QStringLiteral("export-csv OUT [--yes]"),
    QStringLiteral("write every profile of the collection into the CSV file OUT (UTF-8, a header line); an "
                   "existing OUT is replaced only with --yes"),
    exportCsv}};

} // namespace
