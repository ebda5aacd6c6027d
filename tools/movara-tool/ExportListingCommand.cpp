// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "formats/CollectionListingFile.h"

namespace {

int exportListing(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << "usage: movara-tool export-listing OUT\n";
        return 2;
    }
    const auto dataMod = openDataModule(AppFolders::fromEnvironment(), TDataMod::Access::ReadOnly);
    CollectionListingFile::ExportCollectionListing(args.first(), *dataMod);
    out << "exported: " << dataMod->collectionCount() << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("export-listing"), QStringLiteral("export-listing OUT"),
    QStringLiteral("write the collection listing (.dcl) of the whole collection"), exportListing}};

} // namespace
