// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Start-up of the real program as a user times it: from exec to the first
// settled paint (the main window painted after the collection query filled
// the title list), in a virtual X display of the benchmark's own, with the
// default parental settings of a fresh installation and Movara's own
// advertisement. The empty catalogue is the baseline; peak_MB is the peak
// resident memory the kernel counted for the program up to that paint.
#include "support/BenchCatalogues.h"
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

VirtualDisplay &display()
{
    static VirtualDisplay d;
    return d;
}

// A fresh installation over the catalogue of that size: no settings yet,
// Movara's own advertisement.
struct StartUpHome : BenchHome
{
    explicit StartUpHome(int titles) : BenchHome(titles)
    {
        QFile::copy(QStringLiteral(MOVARA_BIN_DIR "/default.qad"), path() + QStringLiteral("default.qad"));
        QDir().mkpath(runtime());
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString runtime() const { return path() + QStringLiteral("runtime"); }
};

void BM_StartUpToSettledPaint(benchmark::State &state)
{
    const int titles = int(state.range(0));
    const QString x = display().display();
    StartUpHome home(titles);
    const QStringList environment{QStringLiteral("MOVARA_HOME=") + home.path(), QStringLiteral("DISPLAY=") + x,
                                  QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("XDG_RUNTIME_DIR=") + home.runtime(),
                                  QStringLiteral("LD_PRELOAD=" MOVARA_PROBE_PATH)};
    double peak = 0;
    for (auto _ : state) {
        const ChildResult r = runChild(QStringLiteral(MOVARA_BIN_DIR "/movara"), {}, environment, 120, "MOVARA_PROBE_FD");
        if (!r.marked) {
            state.SkipWithError("the program did not reach its settled paint within 120 s");
            break;
        }
        state.SetIterationTime(r.wallSeconds);
        peak = std::max(peak, r.peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

BENCHMARK(BM_StartUpToSettledPaint)
    ->ArgName("titles")
    ->Arg(0)
    ->Arg(BenchCatalogues::Small)
    ->Arg(BenchCatalogues::Medium)
    ->Arg(BenchCatalogues::Large)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
