// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "formats/CollectionListingFile.h"

namespace {

// Writes the collection listing through CollectionListingFile and reports how many DVDs the
// collection holds. The output path is checked before the catalogue is opened, and the catalogue
// is only read.
int exportListing(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    if (args.size() != 1) {
        err << "usage: movara-tool export-listing OUT [--yes]\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    checkOutputFile(args.first(), folders, yes);
    // Read-only access is enough, because nothing is stored back.
    const auto dataMod = openDataModule(folders, TDataMod::Access::ReadOnly);
    CollectionListingFile::ExportCollectionListing(args.first(), *dataMod);
    // The export returns no count here; as the listing covers the whole collection, the
    // collection's own count is printed.
    out << "exported: " << dataMod->collectionCount() << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("export-listing"), QStringLiteral("export-listing OUT [--yes]"),
    QStringLiteral("write the collection listing (.dcl) of the whole collection; an existing OUT that is not an "
                   "exchange file is replaced only with --yes"),
    exportListing}};

} // namespace
