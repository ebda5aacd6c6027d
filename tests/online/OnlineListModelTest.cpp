// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "database/TDataMod.h"
#include "online/OnlineListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Runs the list model over a real catalogue database. Rows and the filter go in through the data
// module, and the tests read them back through the model, so they check the query, its order and
// the model's refresh together. The members build on one another in their order of declaration:
// database, data module, model, tester.
class OnlineListModelTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    OnlineListModel model{dm};
    // Watches the model's signals and indexes through each test and aborts the run at the first
    // breach of the item model contract, even where the test itself doesn't look.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};

    // Goes to the data module alone; the model has to notice the new row without a reload.
    void offer(const char *upc, const QString &name, int year = 2001)
    {
        dm.insertOnlineList(OnlineListRow{QLatin1String(upc), name, year, QDate(2005, 1, 2), QTime(3, 4, 5)});
    }
    QStringList column(int c) const
    {
        QStringList r;
        for (int i = 0; i < model.rowCount(); ++i)
            r << model.index(i, c).data().toString();
        return r;
    }
    // The filter is state of the data module, not of the model, so it is set there first and the
    // model then reads the rows again.
    void filter(const QString &text)
    {
        dm.setOnlineListFilter(text);
        model.reload();
    }
};

TEST_F(OnlineListModelTest, ShowsTitleYearAndUpcInTitleOrderWhateverTheCase)
{
    offer("0000000003", QStringLiteral("charlie"), 1999);
    // Year 0 stands for no year and must show as an empty cell.
    offer("0000000001", QStringLiteral("Bravo"), 0);
    offer("0000000002", QStringLiteral("ALPHA"));
    offer("0000000000", QStringLiteral("Bravo"));

    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Title"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Year"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("UPC"));
    EXPECT_EQ(column(0), (QStringList{"ALPHA", "Bravo", "Bravo", "charlie"}));
    // Two rows share the title Bravo. The one with UPC 0000000000 went in last yet comes first, so
    // equal titles are ordered by UPC and not by insertion.
    EXPECT_EQ(column(2), (QStringList{"0000000002", "0000000000", "0000000001", "0000000003"}));
    EXPECT_EQ(column(1), (QStringList{"2001", "2001", "", "1999"})) << "a blank year shows empty";
    const std::optional<OnlineListRow> row = model.rowAt(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->upc, QStringLiteral("0000000003"));
    EXPECT_EQ(row->timestampDate, QDate(2005, 1, 2));
    // Four rows have the indexes 0 to 3. One past the end and -1, what Qt gives for no current
    // row, both have to yield nothing.
    EXPECT_FALSE(model.rowAt(4));
    EXPECT_FALSE(model.rowAt(-1));
}

TEST_F(OnlineListModelTest, TheFilterMatchesAnywhereInAnyLetterCase)
{
    // The last two titles are near misses: "St. Ar" has the letters with others between them, and
    // "Mustang" has just "sta".
    for (const auto &[upc, name] : std::initializer_list<std::pair<const char *, const char *>>{
             {"0000000001", "Star Voyage"}, {"0000000002", "The Last STARFIGHTER"}, {"0000000003", "Lone sTaR"},
             {"0000000004", "Stars and Bars"}, {"0000000005", "St. Ar"}, {"0000000006", "Mustang"}})
        offer(upc, QString::fromLatin1(name));

    filter(QStringLiteral("star"));
    EXPECT_EQ(column(0), (QStringList{"Lone sTaR", "Star Voyage", "Stars and Bars", "The Last STARFIGHTER"}));
    filter(QStringLiteral("STAR"));
    EXPECT_EQ(model.rowCount(), 4);
    filter(QString());
    EXPECT_EQ(model.rowCount(), 6);
}

// The filter text reaches a database query, so characters with a meaning in patterns or SQL must
// match just themselves. Each search here has a second row that a wildcard reading would also
// find.
TEST_F(OnlineListModelTest, FilterTextIsMatchedLiterallyAndOnlyAToZChangeCase)
{
    offer("0000000001", QStringLiteral("100% Pure"));
    offer("0000000002", QStringLiteral("1000 Pure"));
    offer("0000000003", QStringLiteral("Under_Score"));
    offer("0000000004", QStringLiteral("UnderXScore"));
    offer("0000000005", QStringLiteral("Café"));
    offer("0000000006", QStringLiteral("O'Brien; DROP TABLE onlinelist"));
    offer("0000000007", QStringLiteral("Back\\Slash"));
    offer("0000000008", QStringLiteral("BackSlash"));

    // As a wildcard, "0%" would also find "1000 Pure".
    filter(QStringLiteral("0%"));
    EXPECT_EQ(column(0), QStringList{"100% Pure"});
    // As a wildcard, '_' would also match the X of "UnderXScore".
    filter(QStringLiteral("r_s"));
    EXPECT_EQ(column(0), QStringList{"Under_Score"});
    filter(QStringLiteral("CAFÉ"));
    EXPECT_TRUE(column(0).isEmpty()) << "é is not one of the letters a to z";
    filter(QStringLiteral("café"));
    EXPECT_EQ(column(0), QStringList{"Café"});
    // The text searched for is k\s, with one backslash. Read as an escape it would find
    // "BackSlash".
    filter(QStringLiteral("k\\s"));
    EXPECT_EQ(column(0), QStringList{"Back\\Slash"});
    filter(QStringLiteral("o'brien;"));
    EXPECT_EQ(model.rowCount(), 1);
    // The count covers the whole list whatever the filter, and shows that the quote and semicolon
    // changed nothing in the table.
    EXPECT_EQ(dm.onlineListCount(), 8);
}

TEST_F(OnlineListModelTest, FollowsTheListChanging)
{
    offer("0000000001", QStringLiteral("Alpha"));
    EXPECT_EQ(model.rowCount(), 1);
    // Set up after the first insert, so the two resets expected below belong to the emptying and
    // the second insert. Nothing here calls reload().
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    dm.emptyOnlineList();
    EXPECT_EQ(model.rowCount(), 0);
    offer("0000000002", QStringLiteral("Bravo"));
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(column(0), QStringList{"Bravo"});

    // A key whose row has gone reads as no row.
    const qint64 key = model.keyAt(0);
    dm.emptyOnlineList();
    EXPECT_FALSE(dm.onlineListRow(key));
    EXPECT_EQ(model.rowOfKey(key), -1);
    EXPECT_EQ(model.keyAt(0), -1);
}

// A key identifies a row of the list, while its position depends on the filter. Unfiltered the
// order is Alpha, Charlie Star, Star Bravo; with "star" on, the last two move up to 0 and 1 and
// Alpha has no position, -1.
TEST_F(OnlineListModelTest, KeysFindTheirRowsAgainAfterAFilterChange)
{
    offer("0000000001", QStringLiteral("Alpha"));
    offer("0000000002", QStringLiteral("Star Bravo"));
    offer("0000000003", QStringLiteral("Charlie Star"));
    const qint64 alpha = model.keyAt(0);
    const qint64 charlie = model.keyAt(1);
    const qint64 bravo = model.keyAt(2);

    filter(QStringLiteral("star"));
    EXPECT_EQ(model.rowOfKey(charlie), 0);
    EXPECT_EQ(model.rowOfKey(bravo), 1);
    EXPECT_EQ(model.rowOfKey(alpha), -1);
    EXPECT_EQ(dm.onlineListRow(charlie)->name, QStringLiteral("Charlie Star"));
    EXPECT_EQ(dm.onlineListRow(alpha)->name, QStringLiteral("Alpha")) << "whatever the filter";

    // Delta doesn't match "star", so it stays hidden until the filter is taken off.
    offer("0000000004", QStringLiteral("Delta"));
    filter(QString());
    EXPECT_EQ(column(0), (QStringList{"Alpha", "Charlie Star", "Delta", "Star Bravo"}))
        << "a row that came while the filter was on";
}

} // namespace
