// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Importing another catalogue's CSV table of 100,000 DVDs into an empty
// catalogue: the whole command (reading the file, the mapping, the import in
// its one transaction) and the import alone. Each row has a UPC-A code, a
// title, a year, a director (of 5,000), three credits with roles (of 20,000
// actors), two genres, a studio (of 300), a rating, a running time, a
// purchase date and a 200-character plot.
#include "base/Seam.h"
#include "database/Catalogue.h"
#include "database/TDataMod.h"
#include "foreign/CsvTable.h"
#include "foreign/ForeignImport.h"
#include "foreign/ForeignSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Times the import of one generated CSV table at three depths: reading the file alone, storing
// records that are already mapped, and the whole run from file to database. The table is written
// once, on first use, and the benchmarks share it, so each asks for its path before its timed loop
// starts. The two importing benchmarks give every iteration a database folder of its own and stop
// the clock while that database is opened and closed. All of it lies in one temporary folder,
// deleted when the program ends.
constexpr int Rows = 100000;

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// Returns twelve digits: a 0, ten digits counting up from 1000000000, and a check digit over those
// eleven, with weight 3 at even indexes and 1 at odd ones. For i = 0 the eleven are 01000000000,
// the sum is 1 and the check digit is 9. The outer % 10 turns a 10 into 0 when the sum is a
// multiple of 10.
QString upcA(int i)
{
    const QString eleven = QStringLiteral("0%1").arg(1000000000 + i, 10, 10, QLatin1Char('0'));
    int sum = 0;
    for (int d = 0; d < 11; ++d)
        sum += eleven[d].digitValue() * (d % 2 == 0 ? 3 : 1);
    return eleven + QString::number((10 - sum % 10) % 10);
}

const QString &csvFile()
{
    static const QString path = [] {
        static const char *const Genres[] = {"Drama", "Comedy", "Action", "Horror", "Western", "Science Fiction", "Thriller"};
        static const char *const Ratings[] = {"G", "PG", "PG-13", "R"};
        // The byte order mark must be the first three bytes. Its last escape ends at the T only
        // because T is no hex digit; a first heading beginning with A to F would be swallowed by
        // it.
        QByteArray text("\xEF\xBB\xBFTitle,Year,UPC,Director,Cast,Genre,Studio,Rating,Running Time,Purchase Date,Plot\r\n");
        const QString plot = QStringLiteral("A plot of some length, with commas, that a spreadsheet would quote. ").repeated(3).left(200);
        for (int i = 0; i < Rows; ++i) {
            // This cell brings its own quotes because line breaks separate its credits. Row 1
            // lists Actor1 as Role 1, Actor7 as Role 2 and Actor13 with no role.
            const QString cast = QStringLiteral("\"Actor%1 Surname%1 as Role %2\nActor%3 Surname%3 as Role %4\nActor%5 Surname%5\"")
                                     .arg(i % 20000).arg(i).arg((i * 7) % 20000).arg(i + 1).arg((i * 13) % 20000);
            const QStringList cells{QStringLiteral("Some Title Of A DVD %1").arg(i),
                                    QString::number(1950 + i % 70),
                                    upcA(i),
                                    QStringLiteral("Director%1 Person%1").arg(i % 5000),
                                    cast,
                                    QStringLiteral("%1; %2").arg(QLatin1String(Genres[i % 7]), QLatin1String(Genres[(i + 3) % 7])),
                                    QStringLiteral("Studio %1").arg(i % 300),
                                    QLatin1String(Ratings[i % 4]),
                                    QString::number(80 + i % 100),
                                    QDate(2000, 1, 1).addDays(i % 8000).toString(Qt::ISODate),
                                    Csv::quoted(plot)};
            text += cells.join(QLatin1Char(',')).toUtf8() + "\r\n";
        }
        const QString p = workDir().filePath(QStringLiteral("collection.csv"));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        // f is flushed and closed when the lambda returns, so the file is complete before a caller
        // gets its path.
        f.write(text);
        return p;
    }();
    return path;
}

// A new, empty catalogue for each run.
struct EmptyCatalogue
{
    QString folder;
    std::unique_ptr<TDataMod> dataMod;
    explicit EmptyCatalogue(int run)
    {
        // The slash at the end is needed: IMAGES is appended directly, here and in optionsFor.
        folder = workDir().filePath(QStringLiteral("catalogue%1/").arg(run));
        QDir().mkpath(folder + QStringLiteral("IMAGES"));
        Catalogue::provisionIfMissing(Catalogue::resolveAlias(Catalogue::Alias, folder));
        dataMod = std::make_unique<TDataMod>(folder);
        dataMod->create();
    }
};

ForeignImportOptions optionsFor(const EmptyCatalogue &c)
{
    ForeignImportOptions options;
    options.imagesFolder = c.folder + QStringLiteral("IMAGES/");
    return options;
}

void BM_ImportCsv100kWhole(benchmark::State &state)
{
    const QString file = csvFile();
    // Static because each repetition calls the function again; a local counter would go back to 0
    // and reopen the catalogue the last repetition filled.
    static int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto catalogue = std::make_unique<EmptyCatalogue>(run++);
        state.ResumeTiming();
        const ForeignFile foreign = ForeignFile::read(file);
        const ForeignImportSummary s = importForeignRecords(
            foreign.recordsWith(Csv::guessMapping(foreign.table.header)), *catalogue->dataMod, optionsFor(*catalogue));
        state.PauseTiming();
        if (s.added != Rows) {
            state.SkipWithError(s.text(5).toStdString().c_str());
            break;
        }
        catalogue.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportCsv100kWhole)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void BM_ImportCsv100kIntoTheStoreAlone(benchmark::State &state)
{
    const ForeignFile foreign = ForeignFile::read(csvFile());
    const std::vector<Foreign::Record> records = foreign.recordsWith(Csv::guessMapping(foreign.table.header));
    // Starts at 100 to stay clear of catalogue0 to catalogue2, which the whole import makes in the
    // same temporary folder.
    static int run = 100;
    for (auto _ : state) {
        state.PauseTiming();
        auto catalogue = std::make_unique<EmptyCatalogue>(run++);
        state.ResumeTiming();
        importForeignRecords(records, *catalogue->dataMod, optionsFor(*catalogue));
        state.PauseTiming();
        catalogue.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportCsv100kIntoTheStoreAlone)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void BM_ReadCsv100k(benchmark::State &state)
{
    const QString file = csvFile();
    for (auto _ : state) {
        const CsvTable t = Csv::readFile(file);
        benchmark::DoNotOptimize(t.rows.size());
    }
}
BENCHMARK(BM_ReadCsv100k)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

} // namespace
