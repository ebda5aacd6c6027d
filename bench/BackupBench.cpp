// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Backups of the synthetic catalogue (100,000 titles, 500,000 credits): the
// checked copy alone, a whole backup into BACKUP without and with its
// rotation, the two checks a file passes before it is restored, and a whole
// restore.
// MOVARA_BENCH_HOME keeps the catalogue between runs.
#include "support/SyntheticCatalogue.h"

#include "base/AppFolders.h"
#include "base/ProgramLock.h"
#include "database/CatalogueBackups.h"
#include "database/CatalogueRestore.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The synthetic catalogue, opened through a data module and shared by all the benchmarks here. The
// members are destroyed in reverse order, so the data module goes before the temporary directory
// removes the files under it; keep `dataMod` declared after `temporary`.
struct Catalogue
{
    // Created in either case, but it holds the catalogue only when MOVARA_BENCH_HOME is not set.
    QTemporaryDir temporary;
    QString folder;
    std::unique_ptr<TDataMod> dataMod;
    Catalogue()
    {
        const QString base = qEnvironmentVariableIsSet("MOVARA_BENCH_HOME") ? qEnvironmentVariable("MOVARA_BENCH_HOME")
                                                                            : temporary.path();
        QDir().mkpath(base);
        // The catalogue has to be in place before the data module below is created over the
        // folder.
        SyntheticCatalogue().ensureIn(base);
        // The trailing separator lets names be appended directly: a base of /tmp/x makes the
        // copy's path /tmp/x/bench-copy/dvddb.
        folder = QDir::toNativeSeparators(base) + QDir::separator();
        dataMod = std::make_unique<TDataMod>(folder);
        dataMod->create();
    }
    CatalogueBackups backups() const
    {
        return CatalogueBackups(AppFolders::fromApplicationFolder(folder), BackupPolicy{}, QString());
    }
};

// Built on the first call and kept until the program ends, so the setup is paid for once, outside
// the timed loops. Whatever one benchmark leaves in the folder is there for the next.
Catalogue &catalogue()
{
    static Catalogue c;
    return c;
}

// Removes the whole folder that holds `path`, not just the file. Pass only a path in a folder of
// its own: a file directly in the catalogue's folder would take the catalogue with it.
void removeCopy(const QString &path) { QDir(QFileInfo(path).path()).removeRecursively(); }

void BM_CheckedCopy(benchmark::State &state)
{
    Catalogue &c = catalogue();
    const QString copy = c.folder + QStringLiteral("bench-copy/dvddb");
    int titles = 0;
    for (auto _ : state) {
        // Clearing the last copy is not timed, and each run writes into a new, empty folder.
        state.PauseTiming();
        removeCopy(copy);
        QDir().mkpath(QFileInfo(copy).path());
        state.ResumeTiming();
        titles = c.dataMod->BackUpTo(copy);
    }
    state.counters["titles"] = titles;
    // The size has to be read before the copy is removed.
    state.counters["MB"] = double(QFileInfo(copy).size()) / 1e6;
    removeCopy(copy);
}

// What the hourglass covers before a bulk operation: the rotation waits.
void BM_BackupBeforeABulkOperation(benchmark::State &state)
{
    Catalogue &c = catalogue();
    CatalogueBackups backups = c.backups();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            backups.take(*c.dataMod, BackupTrigger::ListingImport, {}, CatalogueBackups::Rotation::Later));
    // Does the rotation put off by the runs above, outside the measured time.
    backups.rotate();
}

// After the window is gone: the backup and the rotation with it.
void BM_BackupWithRotation(benchmark::State &state)
{
    Catalogue &c = catalogue();
    CatalogueBackups backups = c.backups();
    for (auto _ : state)
        benchmark::DoNotOptimize(backups.take(*c.dataMod, BackupTrigger::EndOfRun));
}

void BM_QuickCheckOfAFile(benchmark::State &state)
{
    Catalogue &c = catalogue();
    // The backup to be checked is taken once before the loop, so only the check is timed.
    const QString file = c.backups().take(*c.dataMod, BackupTrigger::ByHand).catalogue;
    for (auto _ : state)
        benchmark::DoNotOptimize(TDataMod::checkCatalogueFile(file, TDataMod::FileCheck::Quick));
}

// Set up like the quick check, with only the level of the check changed, so the two times can be
// compared.
void BM_FullCheckOfAFile(benchmark::State &state)
{
    Catalogue &c = catalogue();
    const QString file = c.backups().take(*c.dataMod, BackupTrigger::ByHand).catalogue;
    for (auto _ : state)
        benchmark::DoNotOptimize(TDataMod::checkCatalogueFile(file, TDataMod::FileCheck::Full));
}

void BM_Restore(benchmark::State &state)
{
    Catalogue &c = catalogue();
    CatalogueBackups backups = c.backups();
    const QString file = backups.take(*c.dataMod, BackupTrigger::ByHand).catalogue;
    const QString offered = c.folder + QStringLiteral("bench-offered/dvddb");
    // QFile::copy does not overwrite, so a file left by an interrupted run would otherwise stay
    // and be restored in place of the new backup.
    removeCopy(offered);
    QDir().mkpath(QFileInfo(offered).path());
    QFile::copy(file, offered);
    // The lock is asked for once, before the loop, and handed to each restore.
    ProgramLock lock(c.folder);
    lock.tryLock();
    for (auto _ : state)
        benchmark::DoNotOptimize(CatalogueRestore::restore(offered, *c.dataMod, backups, lock));
    removeCopy(offered);
}

// Three iterations repeated three times make nine copies. Real time is used because waiting for
// the disk does not show up as processor time.
BENCHMARK(BM_CheckedCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_BackupBeforeABulkOperation)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_BackupWithRotation)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_QuickCheckOfAFile)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_FullCheckOfAFile)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

} // namespace
