// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The collection browser on a synthetic catalogue of 100,000 titles with
// 500,000 credits: refilter steps after a keystroke, the collection query with
// three actors in "And" mode, and start-up to the first activation.
#include "base/AppFolders.h"
#include "browser/OverviewIndex.h"
#include "browser/TCollectionQueryThread.h"
#include "browser/TFilterPanel.h"
#include "database/TDataMod.h"
#include "settings/SettingsStore.h"
#include "shell/MovaraApplication.h"
#include "shell/TfrmMain.h"
#include "support/ProcessMemory.h"
#include "support/SyntheticCatalogue.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A fresh temporary MOVARA_HOME, or the folder named by MOVARA_BENCH_HOME
// (kept between runs; the catalogue is written when it is missing).
struct Home
{
    QTemporaryDir temporary;
    QString folder;
    QString path;
    Home()
    {
        folder = qEnvironmentVariableIsSet("MOVARA_BENCH_HOME") ? qEnvironmentVariable("MOVARA_BENCH_HOME")
                                                                 : temporary.path();
        QDir().mkpath(folder);
        path = QDir::toNativeSeparators(folder) + QDir::separator();
        qputenv("MOVARA_HOME", folder.toLocal8Bit());
        SyntheticCatalogue().ensureIn(folder);
    }
};

Home &home()
{
    static Home h;
    return h;
}

struct Session
{
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TDataMod> dataMod;

    // Start-up to the first activation; without parental control all titles
    // are shown, with it the factory password hides adult titles.
    void start(bool parentalControl = false)
    {
        const AppFolders folders = AppFolders::fromApplicationFolder(home().folder);
        window = std::make_unique<TfrmMain>(folders, SettingsStore::openIni(home().path + QStringLiteral("Movara.ini")));
        if (!parentalControl)
            window->settings().pcPassword = ParentalPassword();
        dataMod = std::make_unique<TDataMod>(folders.application);
        window->attachDataModule(dataMod.get());
        dataMod->create();
        window->show();
        window->activateWindow();
        QDeadlineTimer deadline(10000);
        while (!window->firstActivationDone() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    void stop()
    {
        window->StopQueryThread();
        window.reset();
        dataMod.reset();
    }

    template<typename T>
    T *find(const char *name)
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }

    // Types into a filter box and waits until the query thread's step ran.
    void type(QLineEdit *edit, const QString &text)
    {
        if (edit->text() == text)
            return;
        TCollectionQueryThread &thread = window->queryThread();
        const int before = thread.stepsRun();
        edit->setText(text);
        while (thread.stepsRun() == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
};

Session &sharedSession()
{
    static Session s;
    return s;
}

Session &session()
{
    Session &s = sharedSession();
    if (!s.window)
        s.start();
    return s;
}

void keystrokes(benchmark::State &state, QLineEdit *edit, const QString &shorter, const QString &longer)
{
    Session &s = session();
    s.type(edit, shorter);
    bool grow = true;
    for (auto _ : state) {
        s.type(edit, grow ? longer : shorter);
        grow = !grow;
    }
    state.counters["shown"] = double(s.dataMod->qryCollection().rowCount());
}

void BM_RefilterAfterTitleKeystroke(benchmark::State &state)
{
    Session &s = session();
    s.type(s.find<QLineEdit>("ebxFilterOverview"), QString());
    keystrokes(state, s.find<QLineEdit>("ebxCollectionMovieNameFilter"), QStringLiteral("A"), QStringLiteral("AN"));
    s.type(s.find<QLineEdit>("ebxCollectionMovieNameFilter"), QString());
}

void BM_RefilterAfterTitleKeystrokeWithOverviewFilter(benchmark::State &state)
{
    Session &s = session();
    // The first overview text reads the overviews once; that is not measured.
    s.type(s.find<QLineEdit>("ebxFilterOverview"), QStringLiteral("star"));
    keystrokes(state, s.find<QLineEdit>("ebxCollectionMovieNameFilter"), QStringLiteral("A"), QStringLiteral("AN"));
    s.type(s.find<QLineEdit>("ebxCollectionMovieNameFilter"), QString());
    s.type(s.find<QLineEdit>("ebxFilterOverview"), QString());
}

void BM_RefilterAfterOverviewKeystroke(benchmark::State &state)
{
    Session &s = session();
    keystrokes(state, s.find<QLineEdit>("ebxFilterOverview"), QStringLiteral("star"), QStringLiteral("stark"));
    s.type(s.find<QLineEdit>("ebxFilterOverview"), QString());
}

// Each keystroke gives a text not seen before, so every step scans all overviews.
void BM_RefilterAfterOverviewKeystrokeUnseenText(benchmark::State &state)
{
    Session &s = session();
    QLineEdit *edit = s.find<QLineEdit>("ebxFilterOverview");
    s.type(edit, QStringLiteral("x"));
    int n = 0;
    for (auto _ : state)
        s.type(edit, QStringLiteral("q%1").arg(n++));
    s.type(edit, QString());
}

// The first overview text of a run reads every overview from the store once.
void BM_OverviewFirstScan(benchmark::State &state)
{
    Session &s = session();
    for (auto _ : state) {
        OverviewIndex index;
        index.ScanOverviews(*s.dataMod, QStringLiteral("STAR"));
        benchmark::DoNotOptimize(s.dataMod->OverviewMatches.size());
    }
    s.dataMod->OverviewFilterActive = false;
    s.dataMod->OverviewMatches.clear();
}

void BM_RunCollectionQueryThreeActorsAnd(benchmark::State &state)
{
    Session &s = session();
    s.find<QTabWidget>("pcFilter")->setCurrentWidget(s.find<QWidget>("tsFilterActors"));
    s.find<QRadioButton>("rbFilterActorsAnd")->click();
    QListWidget *actors = s.find<QListWidget>("clbFilterActors");
    const std::vector<ActorRow> rows = s.dataMod->actors();
    for (int i = 0; i < actors->count(); ++i)
        if (rows[i].id <= 3)
            actors->item(i)->setCheckState(Qt::Checked);
    for (auto _ : state)
        s.window->RunCollectionQuery(true);
    state.counters["shown"] = double(s.dataMod->qryCollection().rowCount());
    state.counters["matchCount"] = double(s.dataMod->ActorMatchCount);
    s.find<QAbstractButton>("sbtnActorsFilterClear")->click();
    s.find<QTabWidget>("pcFilter")->setCurrentIndex(0);
}

void BM_RunCollectionQueryAllTitles(benchmark::State &state)
{
    Session &s = session();
    for (auto _ : state)
        s.window->RunCollectionQuery(true);
    state.counters["shown"] = double(s.dataMod->qryCollection().rowCount());
}

void BM_StartUpToFirstActivation(benchmark::State &state)
{
    home();
    if (sharedSession().window)
        sharedSession().stop();
    for (auto _ : state) {
        Session fresh;
        fresh.start(state.range(0) != 0);
        state.PauseTiming();
        fresh.stop();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peakResidentMegabytes();
}

constexpr int Repetitions = 5;

BENCHMARK(BM_StartUpToFirstActivation)->ArgName("parental")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_RefilterAfterTitleKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_RefilterAfterTitleKeystrokeWithOverviewFilter)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_RefilterAfterOverviewKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_RefilterAfterOverviewKeystrokeUnseenText)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_OverviewFirstScan)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_RunCollectionQueryThreeActorsAnd)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(Repetitions)->UseRealTime();
BENCHMARK(BM_RunCollectionQueryAllTitles)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(Repetitions)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MovaraApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (sharedSession().window)
        sharedSession().stop();
    benchmark::Shutdown();
    return 0;
}
