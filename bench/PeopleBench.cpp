// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The people dialogs' reads on the synthetic catalogue (20,000 actors,
// 500,000 credits, 5,000 directors, 300 studios): one keystroke in the actor
// and director filters, the unfiltered actor list, the studio pick list and
// the stars-in query of an actor credited on 100 titles. MOVARA_BENCH_HOME
// keeps the catalogue between runs.
#include "support/SyntheticCatalogue.h"

#include "database/TDataMod.h"
#include "people/PickList.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Catalogue
{
    QTemporaryDir temporary;
    std::unique_ptr<TDataMod> dataMod;
    Catalogue()
    {
        const QString folder = qEnvironmentVariableIsSet("MOVARA_BENCH_HOME") ? qEnvironmentVariable("MOVARA_BENCH_HOME")
                                                                              : temporary.path();
        QDir().mkpath(folder);
        SyntheticCatalogue().ensureIn(folder);
        dataMod = std::make_unique<TDataMod>(QDir::toNativeSeparators(folder) + QDir::separator());
        dataMod->create();
    }
};

TDataMod &dm()
{
    static Catalogue catalogue;
    return *catalogue.dataMod;
}

void BM_ActorFilterKeystroke(benchmark::State &state)
{
    TDataMod &d = dm();
    for (auto _ : state) {
        d.setActorFilter(QStringLiteral("an"));
        benchmark::DoNotOptimize(d.actors());
    }
    d.setActorFilter(QString());
}

void BM_ActorListUnfiltered(benchmark::State &state)
{
    TDataMod &d = dm();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.actors());
}

void BM_DirectorFilterKeystroke(benchmark::State &state)
{
    TDataMod &d = dm();
    for (auto _ : state) {
        d.setDirectorFilter(QStringLiteral("an"));
        benchmark::DoNotOptimize(d.directors());
    }
    d.setDirectorFilter(QString());
}

void BM_StudioPickList(benchmark::State &state)
{
    TDataMod &d = dm();
    for (auto _ : state)
        benchmark::DoNotOptimize(PickList::studios(d.studios(), ChosenSlots(1, 2, 0)));
}

void BM_StarsInOfAnActor(benchmark::State &state)
{
    TDataMod &d = dm();
    std::size_t rows = 0;
    for (auto _ : state)
        rows = d.OpenStarsIn(1).size();
    state.counters["titles"] = double(rows);
}

constexpr int Repetitions = 3;
BENCHMARK(BM_ActorFilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_ActorListUnfiltered)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_DirectorFilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_StudioPickList)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_StarsInOfAnActor)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(Repetitions)->UseRealTime();

} // namespace
