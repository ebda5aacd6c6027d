// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The people dialogs' reads on the benchmark catalogues (five credits a
// title, one actor for every five titles, 5,000 directors, 300 studios):
// one keystroke in the actor and director filters, the unfiltered actor list
// and the studio pick list at 100,000 titles; the filmographies of an actor
// credited on 100 titles and of a director of 100 titles at every size,
// beside the actor's statement as it was (every credit joined with every
// actor, then folded by DISTINCT) at 10,000 and 100,000 titles.
#include "support/BenchCatalogues.h"

#include "database/TDataMod.h"
#include "people/PickList.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One catalogue open at a time, in a data module as the program opens it.
struct Catalogue
{
    int titles;
    BenchHome home;
    std::unique_ptr<TDataMod> dataMod;
    explicit Catalogue(int size) : titles(size), home(size), dataMod(std::make_unique<TDataMod>(home.path()))
    {
        dataMod->create(TDataMod::CollectionRows::LeftUnread);
    }
};

std::unique_ptr<Catalogue> open;

TDataMod &dm(int titles = BenchCatalogues::Medium)
{
    if (!open || open->titles != titles) {
        open.reset();
        open = std::make_unique<Catalogue>(titles);
        // Closed while the application still stands: the store's driver needs it.
        qAddPostRoutine([] { open.reset(); });
    }
    return *open->dataMod;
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

void filmography(benchmark::State &state,
                 std::vector<TitleCreditRow> (TDataMod::*open)(int, const QString &))
{
    TDataMod &d = dm(int(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state)
        rows = (d.*open)(1, QString()).size();
    state.counters["rows"] = double(rows);
}

void BM_ActorFilmography(benchmark::State &state) { filmography(state, &TDataMod::OpenStarsIn); }
void BM_DirectorFilmography(benchmark::State &state) { filmography(state, &TDataMod::OpenDirects); }

// The actor's statement with the join over every actor, on a connection of
// its own with the program's page cache.
void BM_ActorFilmographyWithEveryActorJoined(benchmark::State &state)
{
    const int titles = int(state.range(0));
    dm(titles);
    const QString name = QStringLiteral("bench-cross-product");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(BenchCatalogues::file(titles));
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size=-32768"));
        std::size_t rows = 0;
        for (auto _ : state) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.exec(QStringLiteral(
                "select DISTINCT Collection.UPC, Collection.NAME, ActorAssgn.ID, ActorAssgn.UPC, ActorAssgn.PART\n"
                "from Actors, actorAssgn, Collection where Collection.UPC = ActorAssgn.UPC\n"
                "and ActorAssgn.ID = 1\n"
                "order by Collection.NAME"));
            rows = 0;
            while (q.next())
                ++rows;
        }
        state.counters["rows"] = double(rows);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

constexpr int Repetitions = 3;
BENCHMARK(BM_ActorFilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_ActorListUnfiltered)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_DirectorFilterKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_StudioPickList)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_ActorFilmography)->ArgName("titles")->Arg(BenchCatalogues::Small)->Arg(BenchCatalogues::Medium)->Arg(BenchCatalogues::Large)
    ->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_DirectorFilmography)->ArgName("titles")->Arg(BenchCatalogues::Small)->Arg(BenchCatalogues::Medium)->Arg(BenchCatalogues::Large)
    ->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_ActorFilmographyWithEveryActorJoined)->ArgName("titles")->Arg(BenchCatalogues::Small)->Arg(BenchCatalogues::Medium)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(Repetitions)->UseRealTime();

} // namespace
