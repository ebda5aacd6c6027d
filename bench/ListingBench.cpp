// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The collection listing through the companion tool, as a user runs it, on
// the benchmark catalogues (full profiles) of 10,000, 100,000 and 1,000,000
// titles. The time is the CPU time the kernel counted for the command;
// peak_MB its peak resident memory.
// - export-listing of the whole collection, beside a plain writer of the same
//   bytes: the field stream of the exported file deflated at the same
//   settings into a file, in this process;
// - import-listing of a listing of every title, in title order, whose
//   personal data all differ from the collection's, into a fresh copy of the
//   catalogue.
#include "ServiceFixtures.h"
#include "database/Catalogue.h"
#include "formats/ExchangeFormat.h"
#include "support/BenchCatalogues.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <zlib.h>

namespace {

const QString Tool = QStringLiteral(MOVARA_BIN_DIR "/movara-tool");
constexpr double TimeoutSeconds = 900;

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString workFile(const QString &name) { return workDir().filePath(name); }

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs one tool command over the catalogue in `home`; false (the state is
// marked) when it failed.
bool runTool(benchmark::State &state, const BenchHome &home, const QStringList &arguments, ChildResult &result)
{
    result = runChild(Tool, arguments, {QStringLiteral("MOVARA_HOME=") + home.path()}, TimeoutSeconds);
    if (result.exitCode != 0) {
        state.SkipWithError("the command failed");
        return false;
    }
    return true;
}

// Runs the command once an iteration over the home `prepare` gives (made
// outside the measured time), and reports the CPU time and the peak memory
// the kernel counted for it.
void timeCommand(benchmark::State &state, const std::function<const BenchHome &()> &prepare,
                 const QStringList &arguments)
{
    double cpu = 0;
    double peak = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const BenchHome &home = prepare();
        state.ResumeTiming();
        ChildResult r;
        if (!runTool(state, home, arguments, r))
            break;
        state.SetIterationTime(r.cpuSeconds);
        cpu += r.cpuSeconds;
        peak = std::max(peak, r.peakMegabytes);
        ++runs;
    }
    state.counters["cpu_s"] = cpu / std::max(1, runs);
    state.counters["peak_MB"] = peak;
}

void BM_ExportListing(benchmark::State &state)
{
    const int titles = int(state.range(0));
    const BenchHome home(titles);
    const QString out = workFile(QStringLiteral("export-%1.dcl").arg(titles));
    timeCommand(state, [&]() -> const BenchHome & { return home; }, {QStringLiteral("export-listing"), out});
}

// The bytes the tool wrote, written again by zlib alone at the same settings
// in the same block size; CPU time of this process.
void BM_PlainWriterOfListingBytes(benchmark::State &state)
{
    const int titles = int(state.range(0));
    BenchHome home(titles);
    const QString exported = workFile(QStringLiteral("plain-source-%1.dcl").arg(titles));
    ChildResult r;
    if (!runTool(state, home, {QStringLiteral("export-listing"), exported}, r))
        return;
    QByteArray stream = Fixtures::fieldStreamOf(Fixtures::readFile(exported));
    const QString out = workFile(QStringLiteral("plain-%1.z").arg(titles));
    std::vector<char> block(ExchangeFormat::BufferSize);
    for (auto _ : state) {
        const double start = processCpuSeconds();
        QFile file(out);
        file.open(QIODevice::WriteOnly);
        z_stream s{};
        deflateInit2(&s, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
        for (qsizetype at = 0; at < stream.size(); at += ExchangeFormat::BufferSize) {
            s.next_in = reinterpret_cast<Bytef *>(stream.data() + at);
            s.avail_in = uInt(std::min<qsizetype>(ExchangeFormat::BufferSize, stream.size() - at));
            const bool last = at + ExchangeFormat::BufferSize >= stream.size();
            do {
                s.next_out = reinterpret_cast<Bytef *>(block.data());
                s.avail_out = uInt(block.size());
                deflate(&s, last ? Z_FINISH : Z_NO_FLUSH);
                file.write(block.data(), qint64(block.size() - s.avail_out));
            } while (s.avail_out == 0);
        }
        deflateEnd(&s);
        file.close();
        state.SetIterationTime(processCpuSeconds() - start);
    }
    state.counters["stream_MB"] = double(stream.size()) / (1024.0 * 1024.0);
}

// A listing of every title in title order whose personal data differ from
// the catalogue's.
QString changedListing(int titles)
{
    const QString path = workFile(QStringLiteral("import-%1.dcl").arg(titles));
    if (QFile::exists(path))
        return path;
    Fixtures::ListingFile listing;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(BenchCatalogues::file(titles)).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *q = nullptr;
    sqlite3_prepare_v2(db, "SELECT UPC, COLLECTION_NUMBER FROM collection ORDER BY NAME, UPC", -1, &q, nullptr);
    for (qint32 i = 0; sqlite3_step(q) == SQLITE_ROW; ++i) {
        const QByteArray upc(reinterpret_cast<const char *>(sqlite3_column_text(q, 0)));
        listing.entries.append({upc, i % 7 == 0 ? QByteArray("Another Borrower") : QByteArray(), "Last Borrower",
                                (sqlite3_column_int(q, 1) + 7) % 32000, 10 - (i % 10), i % 7 == 0 ? 46000.0 : 0.0,
                                38000.0 + i % 1000});
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    Fixtures::writeExchangeFile(path, listing.fieldStream());
    return path;
}

void BM_ImportListing(benchmark::State &state)
{
    const int titles = int(state.range(0));
    const QString listing = changedListing(titles);
    std::unique_ptr<BenchHome> copy;
    timeCommand(
        state,
        [&]() -> const BenchHome & {
            copy.reset();
            copy = std::make_unique<BenchHome>(titles, BenchHome::Catalogue::Copied);
            return *copy;
        },
        {QStringLiteral("import-listing"), listing});
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->ArgName("titles")->Arg(BenchCatalogues::Small)->Arg(BenchCatalogues::Medium)->Arg(BenchCatalogues::Large);
}

BENCHMARK(BM_ExportListing)->Apply(sizes)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriterOfListingBytes)->Apply(sizes)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportListing)->Apply(sizes)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
