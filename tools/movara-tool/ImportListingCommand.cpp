// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "formats/CollectionListingFile.h"
#include "formats/ExchangeFormat.h"

namespace {

// Copies the personal data of a listing file onto the DVDs in the catalogue and turns the import's
// result into a message and an exit code. A file that is not an exchange file, or has a newer
// format, ends with 1 and its reason on the error stream.
int importListing(const QStringList &args, QTextStream &out, QTextStream &err)
{
    using CollectionListingFile::ImportResult;
    if (args.size() != 1) {
        err << "usage: movara-tool import-listing IN\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    const auto dataMod = openDataModule(folders);
    // Whether the file can be used is known only from the import's result, so the backup has to be
    // made before that call.
    backUpBefore(*dataMod, folders, BackupTrigger::ListingImport);
    switch (CollectionListingFile::ImportCollectionListing(args.first(), *dataMod)) {
    case ImportResult::NotServiceFile:
        err << CollectionListingFile::CorruptMessage << "\n";
        return 1;
    case ImportResult::NewerFormat:
        // The message is copied into a QString to be changed; its carriage returns become line
        // feeds for the terminal.
        err << QString(ExchangeFormat::NewerFormatMessage).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
        return 1;
    case ImportResult::Complete:
        break;
    }
    out << CollectionListingFile::CompleteMessage << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("import-listing"), QStringLiteral("import-listing IN"),
    QStringLiteral("copy the personal data of a collection listing onto the DVDs of the collection"),
    importListing}};

} // namespace
