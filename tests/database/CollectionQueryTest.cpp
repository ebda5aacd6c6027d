// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "database/TCollectionQuery.h"
#include "database/TextMatch.h"

#include <QSet>
#include <gtest/gtest.h>
#include <random>

namespace {

// The collection query's record filter against the rule it carries out: a
// row is shown when its name, upper-cased a to z, holds the title text and
// its UPC is kept; the rows keep their order, whatever the filters before.
class CollectionQueryTest : public ::testing::Test
{
protected:
    // The filter set in SetUp reads text, kept, keeping and key from here each time it is asked. A
    // test changes them first and then calls refilter().
    TCollectionQuery query;
    std::vector<CollectionQueryRow> rows;
    QString text;
    QSet<QString> kept;
    bool keeping = false;
    quint64 key = 1;

    void SetUp() override
    {
        // The fixed seed gives the same 600 rows in every run, so a failure can be repeated.
        std::mt19937 random(11);
        const QString letters = QStringLiteral("aAbBsStT 1é\u00DFx");
        for (int i = 0; i < 600; ++i) {
            QString name;
            // Counts down to 0 inclusive, so a name has 1 to 12 characters and is never empty.
            for (int n = int(random() % 12); n >= 0; --n)
                name += letters[int(random() % letters.size())];
            rows.push_back(CollectionQueryRow{QStringLiteral("U%1").arg(i), name, i, 1990 + i % 9, i % 5});
            if (random() % 3 == 0)
                kept.insert(rows.back().upc);
        }
        // Set before open(), so that the first showing of the rows already goes through the
        // filter.
        query.setRecordFilter([this] {
            CollectionRecordFilter f{TextMatch::upperAZ(text), {}, 0};
            if (keeping) {
                f.keepsUpc = [this](const QString &upc) { return kept.contains(upc); };
                // The key stands for the content of the list and has to change whenever kept does.
                // It starts at 1, which leaves 0 for a filter without a list.
                f.keepsUpcKey = key;
            }
            return f;
        });
        query.open(rows);
    }

    QStringList shown() const
    {
        QStringList upcs;
        for (int i = 0; i < query.rowCount(); ++i)
            upcs << query.upc(i);
        return upcs;
    }

    // Works the rule out from scratch over every row, without the query, so that nothing kept from
    // an earlier filter can slip into the expectation.
    QStringList expected() const
    {
        QStringList upcs;
        for (const CollectionQueryRow &r : rows)
            if (TextMatch::upperAZ(r.name).contains(TextMatch::upperAZ(text)) && (!keeping || kept.contains(r.upc)))
                upcs << r.upc;
        return upcs;
    }
};

TEST_F(CollectionQueryTest, EveryRefilterShowsTheRowsTheRulePassesInFetchedOrder)
{
    // Typing, deleting, a letter alone, a digit, a blank, characters beyond
    // a to z, a lone surrogate, and the overview list switched on and off.
    struct Step
    {
        QString text;
        bool keeping;
        bool newList;
    };
    // The order matters: "s", "st", "sta" narrow the rows, and going back to "st" must bring some
    // back. The two "st" steps with the list on differ in the list alone.
    const Step steps[] = {
        {QStringLiteral("s"), false, false},   {QStringLiteral("st"), false, false},
        {QStringLiteral("sta"), false, false}, {QStringLiteral("st"), false, false},
        {QStringLiteral("s"), true, false},    {QStringLiteral("st"), true, false},
        {QStringLiteral("st"), true, true},    {QStringLiteral("T"), true, false},
        {QStringLiteral("1"), false, false},   {QStringLiteral(" "), false, false},
        {QStringLiteral("é"), false, false},   {QStringLiteral("éx"), false, false},
        {QStringLiteral("\u00DF"), true, false}, {QString(QChar(0xD800)), false, false},
        {QStringLiteral("b b"), false, false}, {QString(), true, true},
        {QString(), false, false},
    };
    for (const Step &step : steps) {
        if (step.newList) {
            // The new list holds every second row: U0, U2, U4 and so on.
            kept.clear();
            for (size_t i = 0; i < rows.size(); i += 2)
                kept.insert(rows[i].upc);
            ++key;
        }
        text = step.text;
        keeping = step.keeping;
        query.refilter();
        ASSERT_EQ(shown(), expected()) << "text \"" << step.text.toStdString() << "\"";
        // A refilter makes the first shown row current, or none (-1) when nothing matches, as with
        // the lone surrogate that no name contains.
        EXPECT_EQ(query.currentIndex(), query.rowCount() > 0 ? 0 : -1);
    }
}

TEST_F(CollectionQueryTest, TheRowKeyStaysWhileARefilterKeepsTheSameTitleCurrent)
{
    const TCollectionQuery::RowKey before = query.currentRowKey();
    // The first row's own first character keeps that row in the result and at its head, so the
    // current title stays the same while the rows around it change.
    text = rows.front().name.left(1);
    query.refilter();
    ASSERT_EQ(query.currentUpc(), rows.front().upc);
    EXPECT_EQ(query.currentRowKey(), before);
    query.moveTo(1);
    EXPECT_FALSE(query.currentRowKey() == before);
    query.open(rows);
    EXPECT_FALSE(query.currentRowKey() == before) << "another run of the query is another key";
}

TEST_F(CollectionQueryTest, RowsComeBackAsTheyWereGiven)
{
    ASSERT_EQ(query.rowCount(), int(rows.size()));
    // No text and no list are set, so the query shows the rows one to one. The step of 37 samples
    // rows 0, 37, 74 and so on up to 592.
    for (int i = 0; i < query.rowCount(); i += 37) {
        const CollectionQueryRow r = query.row(i);
        EXPECT_EQ(r.upc, rows[size_t(i)].upc);
        EXPECT_EQ(r.name, rows[size_t(i)].name);
        EXPECT_EQ(r.collectionNumber, rows[size_t(i)].collectionNumber);
        EXPECT_EQ(r.productionYear, rows[size_t(i)].productionYear);
        EXPECT_EQ(r.directorId, rows[size_t(i)].directorId);
    }
    // locate() also makes the found row the current one, which the next line relies on.
    EXPECT_TRUE(query.locate(rows[500].upc));
    EXPECT_EQ(query.current()->name, rows[500].name);
}

} // namespace
