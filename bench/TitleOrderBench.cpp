// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The title order's cost on the rows of the collection query as the store
// returns them: the order that places the titles holding letters outside a
// to z among the others, for 100,000 and 1,000,000 titles of which 0, 2 or 10 in a
// hundred are accented, against the baseline of a QCollator key for every
// title (what a locale-aware sort of all titles would start with).
#include "database/TCollectionQuery.h"
#include "database/TitleOrder.h"

#include <QCollator>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

const QString Words[] = {QStringLiteral("harbour"), QStringLiteral("winter"), QStringLiteral("garden"),
                         QStringLiteral("night"),   QStringLiteral("ferry"),  QStringLiteral("lantern"),
                         QStringLiteral("orchard"), QStringLiteral("glass"),  QStringLiteral("cartographer"),
                         QStringLiteral("river")};
const QString Accented[] = {QStringLiteral("Épée"), QStringLiteral("Léon"), QStringLiteral("Øresund"),
                            QStringLiteral("Ångström"), QStringLiteral("Crème"), QStringLiteral("Straße")};

// Rows in the store's order: by name with a to z folded, then UPC.
std::vector<CollectionQueryRow> storeRows(int titles, int accentedPerHundred)
{
    QRandomGenerator random(13);
    std::vector<CollectionQueryRow> rows(static_cast<std::size_t>(titles));
    for (int i = 0; i < titles; ++i) {
        CollectionQueryRow &r = rows[std::size_t(i)];
        r.upc = QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
        QString name;
        if (int(random.bounded(100)) < accentedPerHundred)
            name = Accented[random.bounded(6)] + QLatin1Char(' ');
        for (int w = 0; w < 3; ++w)
            name += Words[random.bounded(10)] + QLatin1Char(' ');
        name[0] = name[0].toUpper();
        r.name = name.trimmed();
    }
    std::sort(rows.begin(), rows.end(), [](const CollectionQueryRow &a, const CollectionQueryRow &b) {
        const int c = QString::compare(a.name, b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.upc < b.upc;
    });
    return rows;
}

void BM_TitleOrder(benchmark::State &state)
{
    const std::vector<CollectionQueryRow> fetched = storeRows(int(state.range(0)), int(state.range(1)));
    // The data module notes these while it reads the rows.
    std::vector<std::size_t> accented;
    for (std::size_t i = 0; i < fetched.size(); ++i)
        if (TitleOrder::needsKey(fetched[i].name))
            accented.push_back(i);
    for (auto _ : state) {
        const std::vector<int> order = TitleOrder::titleOrder(
            fetched, accented, TitleOrder::Direction::Ascending,
            [](const CollectionQueryRow &r) -> const QString & { return r.name; },
            [](const CollectionQueryRow &r) -> const QString & { return r.upc; });
        benchmark::DoNotOptimize(order.data());
    }
}

// What any pass over the fetched titles costs: reading every character once.
void BM_ReadEveryTitle(benchmark::State &state)
{
    const std::vector<CollectionQueryRow> fetched = storeRows(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        char16_t sum = 0;
        for (const CollectionQueryRow &r : fetched)
            for (QChar c : r.name)
                sum = char16_t(sum | c.unicode());
        benchmark::DoNotOptimize(sum);
    }
}

void BM_CollatorKeyForEveryTitle(benchmark::State &state)
{
    const std::vector<CollectionQueryRow> fetched = storeRows(int(state.range(0)), int(state.range(1)));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (auto _ : state) {
        std::vector<QCollatorSortKey> keys;
        keys.reserve(fetched.size());
        for (const CollectionQueryRow &r : fetched)
            keys.push_back(collator.sortKey(r.name));
        benchmark::DoNotOptimize(keys.data());
    }
}

} // namespace

BENCHMARK(BM_TitleOrder)
    ->ArgNames({"titles", "accented%"})
    ->Args({100000, 0})
    ->Args({100000, 2})
    ->Args({100000, 10})
    ->Args({1000000, 0})
    ->Args({1000000, 2})
    ->Args({1000000, 10})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryTitle)->ArgNames({"titles", "accented%"})->Args({100000, 0})->Args({1000000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollatorKeyForEveryTitle)->ArgNames({"titles", "accented%"})->Args({100000, 2})->Unit(benchmark::kMillisecond);
