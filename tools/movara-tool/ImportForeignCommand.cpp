// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "foreign/ForeignImport.h"
#include "foreign/ForeignSource.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

namespace {

// Imports another program's catalogue in two stages. The file is read and, for CSV, its columns
// are matched to profile fields; without --yes the command then describes the result and stops.
// With --yes it opens the catalogue, takes a backup and only then merges the records in, so a
// preview never touches the catalogue.
const char Usage[] = "usage: movara-tool import-foreign FILE [--format csv|tellico|gcstar] [--map key=Column,...] "
                     "[--update] [--yes]\n";

// Returns 0 after an import, 1 when only the preview was printed and 2 for wrong usage.
int importForeign(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    const bool yes = takeFlag(args, QStringLiteral("--yes"));
    const bool update = takeFlag(args, QStringLiteral("--update"));
    const std::optional<QString> formatName = takeOption(args, QStringLiteral("--format"));
    const std::optional<QString> map = takeOption(args, QStringLiteral("--map"));
    std::optional<ForeignFormat> format;
    if (formatName)
        format = ForeignSource::formatNamed(*formatName);
    // An unknown format name leaves format empty, just as no --format does, so both values are
    // needed to tell them apart. An empty --map is refused too.
    if (args.size() != 1 || (formatName && !format) || (map && map->isEmpty())) {
        err << Usage;
        return 2;
    }
    const ForeignFile file = ForeignFile::read(args.first(), format);
    CsvMapping mapping;
    if (file.format == ForeignFormat::Csv) {
        // The guess comes first and --map is applied on top, so the user need name only the
        // columns that the guess missed or got wrong.
        mapping = Csv::guessMapping(file.table.header);
        if (map)
            Csv::applyMapText(mapping, *map, file.table.header);
    } else if (map) {
        // This can be told only now, since without --format the format is known once the file has
        // been read.
        err << "--map is for CSV files only.\n" << Usage;
        return 2;
    }
    if (!yes) {
        out << args.first() << ": " << ForeignSource::formatName(file.format) << ", " << file.count() << " DVDs\n";
        if (file.format == ForeignFormat::Csv)
            out << Csv::describe(mapping, file.table.header);
        err << "Nothing was imported: give --yes to import these " << file.count() << " DVDs.\n";
        return 1;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    const auto dataMod = openDataModule(folders);
    // Must stay ahead of the import, so that the backup holds the catalogue as it was.
    backUpBefore(*dataMod, folders, BackupTrigger::ForeignImport);
    ForeignImportOptions options;
    options.update = update;
    options.defaultRegion = readAllSettings(*SettingsStore::openDefault(folders)).settings.defaultRegion;
    options.imagesFolder = folders.images;
    const ForeignImportSummary summary = importForeignRecords(file.recordsWith(mapping), *dataMod, options);
    // The summary separates its lines with carriage returns, which a terminal would print over one
    // another.
    out << summary.text().replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("import-foreign"),
    QStringLiteral("import-foreign FILE [--format csv|tellico|gcstar] [--map key=Column,...] [--update] [--yes]"),
    QStringLiteral("import the DVDs of another catalogue (a CSV table, a Tellico or GCstar file) as profiles; "
                   "without --yes it only prints what it would import; --update merges into DVDs already there"),
    importForeign}};

} // namespace
