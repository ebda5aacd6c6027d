// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Start-up to the first activation of the main window over a catalogue of
// 100,000 titles: main window, data module, show, activation.
#include "support/SyntheticCatalogue.h"

#include "database/TDataMod.h"
#include "shell/AppFolders.h"
#include "shell/MovaraApplication.h"
#include "shell/SettingsStore.h"
#include "shell/TfrmMain.h"

#include <QDir>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

QString benchHome()
{
    return QDir::tempPath() + QStringLiteral("/movara-bench-startup");
}

void BM_StartUpToFirstActivation(benchmark::State &state)
{
    const QString home = benchHome();
    ensureSyntheticCatalogue(home, SyntheticCatalogueSpec{100000, 0, 1000, 0});
    qputenv("MOVARA_HOME", home.toLocal8Bit());
    const AppFolders folders = AppFolders::fromEnvironment();
    for (auto _ : state) {
        auto frmMain = std::make_unique<TfrmMain>(folders);
        auto dataMod = std::make_unique<TDataMod>(folders.application);
        frmMain->attachDataModule(dataMod.get());
        dataMod->create();
        frmMain->show();
        frmMain->activateWindow();
        if (!QTest::qWaitForWindowActive(frmMain.get()) || !frmMain->firstActivationDone())
            state.SkipWithError("the main window was not activated");
        benchmark::DoNotOptimize(dataMod->qryCollection().rowCount());
        state.PauseTiming();
        frmMain.reset();
        dataMod.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_StartUpToFirstActivation)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    MovaraApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
