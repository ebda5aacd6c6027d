// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The online profile list dialog over 500,000 listed profiles: reading the
// list's keys, opening the dialog to its first painted screen, and filter
// keystrokes (a rare text, a common letter, and switching the filter off).
#include "support/ProcessMemory.h"
#include "database/Catalogue.h"
#include "database/TDataMod.h"
#include "online/OnlineListModel.h"
#include "online/TfrmOnlineList.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int ListedProfiles = 500000;

// Titles of three or four words from a small vocabulary, so that a word
// like "Star" turns up in about one title in seven, as real lists go.
QString title(int i)
{
    static const char *const words[] = {"The",   "Last",  "Dark",   "Star",  "Night",  "River",  "Blue",
                                        "Return", "of",   "Secret", "Garden", "City",  "Iron",   "Moon",
                                        "Summer", "Winter", "Ghost", "Road",  "Silent", "King"};
    constexpr unsigned count = sizeof words / sizeof *words;
    quint32 x = quint32(i) * 2654435761u + 12345u;
    QString t;
    const int length = 3 + int(x % 2);
    for (int w = 0; w < length; ++w) {
        x = x * 1103515245u + 12345u;
        if (w)
            t += QLatin1Char(' ');
        t += QLatin1String(words[(x >> 16) % count]);
    }
    return t + QStringLiteral(" %1").arg(i % 997);
}

struct ListedCatalogue
{
    QTemporaryDir dir;
    std::unique_ptr<TDataMod> dataMod;

    ListedCatalogue()
    {
        const QString folder = dir.path() + QLatin1Char('/');
        Catalogue::provisionIfMissing(Catalogue::resolveAlias(Catalogue::Alias, folder));
        dataMod = std::make_unique<TDataMod>(folder);
        dataMod->create();
        dataMod->keepingWhatIsStored([&] {
            std::vector<OnlineListRow> batch;
            for (int i = 0; i < ListedProfiles; ++i) {
                batch.push_back(OnlineListRow{QString::number(1000000000 + i), title(i), 1950 + i % 70,
                                              QDate(2004, 1, 1), QTime(12, 0)});
                if (batch.size() == 1000)
                    dataMod->insertOnlineList(std::exchange(batch, {}));
            }
            dataMod->insertOnlineList(batch);
        });
    }
};

ListedCatalogue &catalogue()
{
    static ListedCatalogue c;
    return c;
}

TfrmOnlineList::Service quietService()
{
    TfrmOnlineList::Service s;
    s.offerListRefresh = [] { return true; };
    s.refreshOnlineList = [] { return true; };
    s.retrieveProfile = [](const QString &) { return true; };
    s.collectionChanged = [] {};
    return s;
}

void BM_OnlineListKeys(benchmark::State &state)
{
    TDataMod &dm = *catalogue().dataMod;
    dm.setOnlineListFilter(QString());
    size_t rows = 0;
    for (auto _ : state)
        rows = dm.onlineListKeys().size();
    state.counters["rows"] = double(rows);
}

// From the menu command to the first screen of titles painted.
void BM_OpenDialogToFirstScreen(benchmark::State &state)
{
    TDataMod &dm = *catalogue().dataMod;
    for (auto _ : state) {
        TfrmOnlineList dialog(dm, quietService());
        dialog.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog.findChild<QTableView *>(QStringLiteral("dbgOnlineList"))->grab());
    }
    state.counters["peak_MB"] = peakResidentMegabytes();
}

// One keystroke in the filter box: the list filtered again and repainted.
void BM_FilterKeystroke(benchmark::State &state, const char *before, const char *after)
{
    TDataMod &dm = *catalogue().dataMod;
    TfrmOnlineList dialog(dm, quietService());
    dialog.show();
    QCoreApplication::processEvents();
    auto *box = dialog.findChild<QLineEdit *>(QStringLiteral("ebxFilterName"));
    auto *grid = dialog.findChild<QTableView *>(QStringLiteral("dbgOnlineList"));
    for (auto _ : state) {
        state.PauseTiming();
        box->setText(QLatin1String(before));
        state.ResumeTiming();
        box->setText(QLatin1String(after));
        benchmark::DoNotOptimize(grid->grab());
    }
    state.counters["shown"] = double(grid->model()->rowCount());
}

BENCHMARK(BM_OnlineListKeys)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_OpenDialogToFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, rare_text_star, "sta", "star")
    ->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, common_letter_e, "", "e")
    ->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, no_match, "zq", "zqx")
    ->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_FilterKeystroke, filter_off, "star", "")
    ->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->UseRealTime();

} // namespace
