// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The collection browser of the main window (off screen) over the
// benchmark catalogues of 10,000, 100,000 and 1,000,000 titles, all titles
// shown (no parental control):
// - title keystrokes: a user types "sta" into the title filter and deletes it
//   again, one character at a time; each keystroke is timed until its
//   refilter step has run, and until the title list has been repainted. The
//   baseline scans the same upper-cased titles for the same texts, one
//   QString::contains a title.
// - the collection query with three actors checked in "And" mode, run by the
//   data module, and the same statement stepped through the SQLite C API on
//   a connection with the program's settings; and the whole rerun (counts,
//   title list and profile pane following);
// - overview keystrokes and the first overview scan (100,000 titles).
#include "base/AppFolders.h"
#include "browser/OverviewIndex.h"
#include "database/TDataMod.h"
#include "database/TextMatch.h"
#include "settings/SettingsStore.h"
#include "shell/MovaraApplication.h"
#include "shell/TfrmMain.h"
#include "support/BenchCatalogues.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Counts the events of one kind an object receives, and when the last one
// arrived; the event has been handled once the event loop call that
// delivered it has returned.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}
    int count = 0;
    Clock::time_point arrived;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type) {
            ++count;
            arrived = Clock::now();
        }
        return false;
    }

private:
    QEvent::Type m_type;
};

// The times of one keystroke, from the change of the text.
struct Keystroke
{
    double toStep = 0;       // until the refilter step arrived on this thread
    double toStepEnd = 0;    // until the step ended (the list and the profile followed)
    double toRepainted = 0;  // until the title list was painted again
};

struct Session
{
    int titles = 0;
    std::unique_ptr<BenchHome> home;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TDataMod> dataMod;
    EventCounter listPaints{QEvent::Paint};
    // The query thread hands its refilter step to the window as a call event.
    EventCounter handedSteps{QEvent::MetaCall};
    Clock::time_point stepEnded;

    explicit Session(int size) : titles(size), home(std::make_unique<BenchHome>(size))
    {
        qputenv("MOVARA_HOME", home->path().toLocal8Bit());
        const AppFolders folders = AppFolders::fromApplicationFolder(home->path());
        window = std::make_unique<TfrmMain>(folders, SettingsStore::openIni(home->path() + QStringLiteral("Movara.ini")));
        window->settings().pcPassword = ParentalPassword();
        dataMod = std::make_unique<TDataMod>(folders.application);
        window->attachDataModule(dataMod.get());
        dataMod->create();
        window->show();
        window->activateWindow();
        QDeadlineTimer deadline(60000);
        while (!window->firstActivationDone() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        find<QTableView>("dbgCollection")->viewport()->installEventFilter(&listPaints);
        window->installEventFilter(&handedSteps);
        // Connected after the list and the profile pane, so it runs last in the step.
        QObject::connect(&dataMod->qryCollection(), &TCollectionQuery::currentChanged, window.get(),
                         [this] { stepEnded = Clock::now(); });
        settle();
    }

    ~Session()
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

    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // One keystroke: the text changes, the refilter step the query thread
    // hands over runs on this thread, and the title list is painted again.
    Keystroke type(QLineEdit *edit, const QString &text)
    {
        if (edit->text() == text)
            return {};
        const int steps = handedSteps.count;
        const int paints = listPaints.count;
        const Clock::time_point start = Clock::now();
        edit->setText(text);
        // Bounded, so a step that never comes cannot hang the run.
        const QDeadlineTimer deadline(10000);
        while (handedSteps.count == steps && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        while (listPaints.count == paints && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const Clock::time_point painted = Clock::now();
        return Keystroke{seconds(handedSteps.arrived - start), seconds(stepEnded - start), seconds(painted - start)};
    }
};

std::unique_ptr<Session> &current()
{
    static std::unique_ptr<Session> s;
    return s;
}

// One window at a time: a benchmark of another size closes the last one first.
Session &session(int titles)
{
    std::unique_ptr<Session> &s = current();
    if (!s || s->titles != titles) {
        s.reset();
        s = std::make_unique<Session>(titles);
    }
    return *s;
}

const QStringList &typing()
{
    static const QStringList texts{QStringLiteral("s"), QStringLiteral("st"), QStringLiteral("sta"),
                                   QStringLiteral("st"), QStringLiteral("s"), QString()};
    return texts;
}

// The upper-cased titles the query fetched, for the plain scan.
std::vector<QString> upperTitles(const TCollectionQuery &q)
{
    std::vector<QString> names;
    names.reserve(size_t(q.fetchedCount()));
    for (int i = 0; i < q.rowCount(); ++i)
        names.push_back(TextMatch::upperAZ(q.row(i).name));
    return names;
}

// The baseline: each title tested with QString::contains.
int plainScan(const std::vector<QString> &names, const QString &text)
{
    const QString needle = TextMatch::upperAZ(text);
    int shown = 0;
    for (const QString &name : names)
        shown += name.contains(needle) ? 1 : 0;
    return shown;
}

// The measured time ends with the step, or with the paint; the counters
// give the mean hand-off from the query thread and the step alone, and the
// plain scan of the same text run after each keystroke (not in the measured
// time), so `ratio` compares step and scan under the same load.
void titleKeystrokes(benchmark::State &state, bool repainted)
{
    Session &s = session(int(state.range(0)));
    QLineEdit *edit = s.find<QLineEdit>("ebxCollectionMovieNameFilter");
    s.type(edit, QString());
    s.settle();
    const std::vector<QString> names = upperTitles(s.dataMod->qryCollection());
    qsizetype n = 0;
    double handOff = 0;
    double step = 0;
    double measured = 0;
    double plain = 0;
    for (auto _ : state) {
        const QString text = typing()[n++ % typing().size()];
        const Keystroke k = s.type(edit, text);
        const double time = repainted ? k.toRepainted : k.toStepEnd;
        state.SetIterationTime(time);
        measured += time;
        handOff += k.toStep;
        step += k.toStepEnd - k.toStep;
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(plainScan(names, text));
        plain += seconds(Clock::now() - start);
        s.settle();
    }
    s.type(edit, QString());
    state.counters["titles"] = double(names.size());
    state.counters["handoff_ms"] = 1000 * handOff / double(n);
    state.counters["step_ms"] = 1000 * step / double(n);
    state.counters["plain_ms"] = 1000 * plain / double(n);
    state.counters["ratio"] = plain > 0 ? measured / plain : 0;
}

void BM_TitleKeystroke(benchmark::State &state) { titleKeystrokes(state, false); }
void BM_TitleKeystrokeRepainted(benchmark::State &state) { titleKeystrokes(state, true); }

void BM_PlainTitleScan(benchmark::State &state)
{
    Session &s = session(int(state.range(0)));
    const std::vector<QString> names = upperTitles(s.dataMod->qryCollection());
    qsizetype keystroke = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(plainScan(names, typing()[keystroke++ % typing().size()]));
    state.counters["titles"] = double(names.size());
}

// Checks actors 1, 2 and 3 in "And" mode on the actor page.
void checkThreeActors(Session &s)
{
    s.find<QTabWidget>("pcFilter")->setCurrentWidget(s.find<QWidget>("tsFilterActors"));
    s.find<QRadioButton>("rbFilterActorsAnd")->click();
    QListWidget *actors = s.find<QListWidget>("clbFilterActors");
    const std::vector<ActorRow> rows = s.dataMod->actors();
    for (int i = 0; i < actors->count(); ++i)
        if (rows[size_t(i)].id <= 3)
            actors->item(i)->setCheckState(Qt::Checked);
}

void clearActors(Session &s)
{
    s.find<QAbstractButton>("sbtnActorsFilterClear")->click();
    s.find<QTabWidget>("pcFilter")->setCurrentIndex(0);
}

// The statement the program ran, stepped with the C API on a connection of
// its own with the program's pragmas; the five columns are read as the
// program reads them.
class CApiQuery
{
public:
    CApiQuery(const QString &catalogue, const QStringList &lines)
        : m_sql(lines.join(QLatin1Char('\n')).toUtf8())
    {
        sqlite3_open_v2(QFile::encodeName(catalogue).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        for (const char *pragma : {"PRAGMA journal_mode=WAL", "PRAGMA read_uncommitted=1", "PRAGMA foreign_keys=OFF",
                                   "PRAGMA cache_size=-32768"})
            sqlite3_exec(m_db, pragma, nullptr, nullptr, nullptr);
    }
    ~CApiQuery() { sqlite3_close(m_db); }

    // Runs the statement once; gives the rows it returned.
    int run()
    {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(m_db, m_sql.constData(), int(m_sql.size()), &stmt, nullptr);
        int rows = 0;
        qint64 sum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < 2; ++c) {
                sum += qint64(reinterpret_cast<quintptr>(sqlite3_column_text(stmt, c)));
                sum += sqlite3_column_bytes(stmt, c);
            }
            for (int c = 2; c < 5; ++c)
                sum += sqlite3_column_int(stmt, c);
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        sqlite3_finalize(stmt);
        return rows;
    }

private:
    QByteArray m_sql;
    sqlite3 *m_db = nullptr;
};

// The statement of three actors in "And" mode run by the data module into
// the collection query's rows, with the bound controls held (they follow
// once, after the measured runs). Each run is followed by one of the same
// statement through the C API (not in the measured time): `capi_ms` and
// `ratio` compare the two under the same load.
void BM_ThreeActorAndQuery(benchmark::State &state)
{
    Session &s = session(int(state.range(0)));
    checkThreeActors(s);
    const QStringList lines = s.dataMod->collectionQueryLines();
    CApiQuery capi(s.home->catalogue(), lines);
    TCollectionQuery &query = s.dataMod->qryCollection();
    query.disableControls();
    s.dataMod->openCollectionQuery(lines);
    capi.run();
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        s.dataMod->openCollectionQuery(lines);
        const Clock::time_point end = Clock::now();
        capi.run();
        const double seconds = ::seconds(end - start);
        theirs += ::seconds(Clock::now() - end);
        ours += seconds;
        state.SetIterationTime(seconds);
    }
    query.enableControls();
    state.counters["shown"] = double(query.rowCount());
    state.counters["capi_ms"] = 1000 * theirs / double(state.iterations());
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
    clearActors(s);
}

// The whole rerun as a filter change makes it: the query, the counts, the
// title list and the profile pane following.
void BM_ThreeActorAndRerun(benchmark::State &state)
{
    Session &s = session(int(state.range(0)));
    checkThreeActors(s);
    // Once before, so the list of every title is let go outside the measured runs.
    s.window->RunCollectionQuery(true);
    for (auto _ : state)
        s.window->RunCollectionQuery(true);
    state.counters["shown"] = double(s.dataMod->qryCollection().rowCount());
    state.counters["matchCount"] = double(s.dataMod->ActorMatchCount);
    clearActors(s);
}

void BM_ThreeActorAndQueryCApi(benchmark::State &state)
{
    Session &s = session(int(state.range(0)));
    checkThreeActors(s);
    CApiQuery capi(s.home->catalogue(), s.dataMod->collectionQueryLines());
    clearActors(s);
    int shown = 0;
    for (auto _ : state)
        shown = capi.run();
    state.counters["shown"] = double(shown);
}

void BM_RunCollectionQueryAllTitles(benchmark::State &state)
{
    Session &s = session(int(state.range(0)));
    for (auto _ : state)
        s.window->RunCollectionQuery(true);
    state.counters["shown"] = double(s.dataMod->qryCollection().rowCount());
}

void keystrokes(benchmark::State &state, QLineEdit *edit, const QString &shorter, const QString &longer)
{
    Session &s = *current();
    s.type(edit, shorter);
    bool grow = true;
    for (auto _ : state) {
        s.type(edit, grow ? longer : shorter);
        grow = !grow;
    }
    state.counters["shown"] = double(s.dataMod->qryCollection().rowCount());
}

void BM_TitleKeystrokeWithOverviewFilter(benchmark::State &state)
{
    Session &s = session(int(state.range(0)));
    // The first overview text reads the overviews once; that is not measured.
    s.type(s.find<QLineEdit>("ebxFilterOverview"), QStringLiteral("star"));
    keystrokes(state, s.find<QLineEdit>("ebxCollectionMovieNameFilter"), QStringLiteral("A"), QStringLiteral("AN"));
    s.type(s.find<QLineEdit>("ebxCollectionMovieNameFilter"), QString());
    s.type(s.find<QLineEdit>("ebxFilterOverview"), QString());
}

void BM_OverviewKeystroke(benchmark::State &state)
{
    Session &s = session(int(state.range(0)));
    keystrokes(state, s.find<QLineEdit>("ebxFilterOverview"), QStringLiteral("star"), QStringLiteral("stark"));
    s.type(s.find<QLineEdit>("ebxFilterOverview"), QString());
}

// Each keystroke gives a text not seen before, so every step scans all overviews.
void BM_OverviewKeystrokeUnseenText(benchmark::State &state)
{
    Session &s = session(int(state.range(0)));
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
    Session &s = session(int(state.range(0)));
    for (auto _ : state) {
        OverviewIndex index;
        index.ScanOverviews(*s.dataMod, QStringLiteral("STAR"));
        benchmark::DoNotOptimize(s.dataMod->OverviewMatches.size());
    }
    s.dataMod->OverviewFilterActive = false;
    s.dataMod->OverviewMatches.clear();
}

constexpr int Repetitions = 5;

void sizes(benchmark::internal::Benchmark *b)
{
    b->ArgName("titles")->Arg(BenchCatalogues::Small)->Arg(BenchCatalogues::Medium)->Arg(BenchCatalogues::Large);
}

// Six keystrokes make one round of typing and deleting.
BENCHMARK(BM_TitleKeystroke)->Apply(sizes)->Iterations(30)->Repetitions(Repetitions)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleKeystrokeRepainted)->Apply(sizes)->Iterations(30)->Repetitions(Repetitions)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTitleScan)->Apply(sizes)->Iterations(30)->Repetitions(Repetitions)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeActorAndQuery)->Apply(sizes)->Iterations(20)->Repetitions(Repetitions)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeActorAndRerun)->Apply(sizes)->Iterations(20)->Repetitions(Repetitions)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeActorAndQueryCApi)->Apply(sizes)->Iterations(20)->Repetitions(Repetitions)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunCollectionQueryAllTitles)->Apply(sizes)->Iterations(3)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleKeystrokeWithOverviewFilter)->Arg(BenchCatalogues::Medium)->ArgName("titles")->Iterations(20)->Repetitions(Repetitions)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewKeystroke)->Arg(BenchCatalogues::Medium)->ArgName("titles")->Iterations(20)->Repetitions(Repetitions)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewKeystrokeUnseenText)->Arg(BenchCatalogues::Medium)->ArgName("titles")->Iterations(20)->Repetitions(Repetitions)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewFirstScan)->Arg(BenchCatalogues::Medium)->ArgName("titles")->Iterations(1)->Repetitions(Repetitions)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MovaraApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    current().reset();
    benchmark::Shutdown();
    return 0;
}
