// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "database/TDataMod.h"

#include <gtest/gtest.h>

namespace {

// The bulk reads and writes of the collection listing against the row-by-row
// ones they stand in for.
class ListingFieldsTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();

    void addTitles(CatalogueFixture &into)
    {
        // The remainders mix set and blank fields. Every third title is called "same name", which
        // makes ties in title order, and the others count down against the UPC. For i = 8 the row
        // is "Title 5" with number 0, lent to "Zoë 8" until 8 January 2026, review 8, no last
        // borrower, bought on 8 February 2001.
        for (int i = 1; i <= 12; ++i) {
            CollectionRow r = CatalogueFixture::title(QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')),
                                                      i % 3 == 0 ? QStringLiteral("same name") : QStringLiteral("Title %1").arg(13 - i),
                                                      0, i % 4 == 0 ? 0 : 100 + i);
            if (i % 2 == 0) {
                r.setText(Col::LOANED_TO, QStringLiteral("Zoë %1").arg(i));
                r.setDate(Col::LOANED_DUE, QDate(2026, 1, i));
            }
            if (i % 5 != 0)
                r.setInteger(Col::REVIEW_ID, i % 10);
            r.setText(Col::LOANED_TO_LAST, i % 3 == 1 ? QStringLiteral("Last") : QString());
            r.setDate(Col::PURCH_DATE, i % 4 == 1 ? QDate() : QDate(2001, 2, i));
            into.dataMod().insertCollection(r);
        }
    }
};

TEST_F(ListingFieldsTest, EveryRowInTitleOrderWithTheValuesAFullReadGives)
{
    addTitles(db);
    // Values another program might have stored, of unexpected types.
    db.sql(QStringLiteral("INSERT INTO collection (UPC, NAME, COLLECTION_NUMBER, REVIEW_ID, LOANED_TO, LOANED_DUE, "
                          "PURCH_DATE, LOANED_TO_LAST) VALUES ('X1', 'Odd', '12abc', 7.6, 42, '2001-2-3', 20010203, "
                          "x'4142'), ('X2', 'odd', 99999999999, ' 8 ', 1.5, '2001-02-30', '2003-04-05', '')"));
    QStringList upcs;
    // The full read in name order supplies the expected sequence. With four titles of the same
    // name, and "Odd" beside "odd", both walks also have to settle ties alike.
    dm.forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &r) { upcs << r.upc(); });

    QStringList seen;
    // No expected values are written out for the odd rows. Whatever findCollection() makes of
    // '12abc', 7.6 or a blob is right by definition, and the quick read has to arrive at the same.
    dm.forEachListingEntry([&](const TDataMod::ListingFields &f) {
        // The text fields arrive as UTF-8 bytes. The UPC is turned into a string first, because it
        // serves as the key for a second read on the same module while the walk is still going on.
        const QString upc = QString::fromUtf8(f.upc);
        seen << upc;
        const std::optional<CollectionRow> row = dm.findCollection(upc);
        // A failed ASSERT leaves only this lambda, so the walk goes on with the next row.
        ASSERT_TRUE(row.has_value()) << upc.toStdString();
        EXPECT_EQ(QString::fromUtf8(f.loanedTo), row->text(Col::LOANED_TO)) << upc.toStdString();
        EXPECT_EQ(QString::fromUtf8(f.loanedToLast), row->text(Col::LOANED_TO_LAST)) << upc.toStdString();
        EXPECT_EQ(f.collectionNumber, row->integer(Col::COLLECTION_NUMBER)) << upc.toStdString();
        EXPECT_EQ(f.review, row->integer(Col::REVIEW_ID)) << upc.toStdString();
        EXPECT_EQ(f.loanDue, row->date(Col::LOANED_DUE)) << upc.toStdString();
        EXPECT_EQ(f.purchased, row->date(Col::PURCH_DATE)) << upc.toStdString();
    });
    EXPECT_EQ(seen, upcs);
    // The twelve regular titles and the two odd ones.
    EXPECT_EQ(seen.size(), 14);
}

TEST_F(ListingFieldsTest, StoringManyAtOnceLeavesWhatStoringEachInTurnLeaves)
{
    // A second catalogue with the same titles takes the row-by-row writes, so the two can be
    // compared as a whole at the end.
    CatalogueFixture each;
    addTitles(db);
    addTitles(each);
    struct Entry
    {
        const char *upc;
        const char *loanedTo;
        const char *loanedToLast;
        int number;
        int review;
        QDate due;
        QDate purchased;
    };
    const QString longName(40, QLatin1Char('n'));
    const Entry entries[] = {
        {"0000000003", "Ann", "", 7, 2, QDate(2026, 5, 1), QDate()},          // everything changes
        {"0000000004", "Zoë 4", "", 0, 4, QDate(2026, 1, 4), QDate(2001, 2, 4)},  // nothing changes
        {"0000000005", "", "Last", 555, 0, QDate(), QDate(2001, 2, 5)},       // only the number
        {"0000000006", "Bo", "Cy", 106, 6, QDate(), QDate(2002, 2, 2)},       // all but the number
        {"NOT THERE", "x", "y", 1, 1, QDate(), QDate()},                       // passed over
        {"0000000003", "Later", "Wins", 8, 3, QDate(), QDate(1999, 1, 1)},     // the later entry wins
        {"0000000007", "", "", 107, 7, QDate(), QDate()},                      // blanks
    };
    TDataMod::PersonalFieldsStore store(dm);
    int found = 0;
    for (const Entry &e : entries) {
        CollectionRow row;
        row.setText(Col::UPC, QString::fromUtf8(e.upc));
        row.setText(Col::LOANED_TO, QString::fromUtf8(e.loanedTo));
        row.setText(Col::LOANED_TO_LAST, QString::fromUtf8(e.loanedToLast));
        row.setInteger(Col::COLLECTION_NUMBER, e.number);
        row.setInteger(Col::REVIEW_ID, e.review);
        row.setDate(Col::LOANED_DUE, e.due);
        row.setDate(Col::PURCH_DATE, e.purchased);
        // Every entry goes both ways: at once into the other catalogue, and into the store, which
        // is written by the single store() call after the loop. The order of the entries matters,
        // since 0000000003 comes twice.
        each.dataMod().storePersonalFields(row);
        found += store.add(QString::fromUtf8(e.upc), QString::fromUtf8(e.loanedTo), QString::fromUtf8(e.loanedToLast),
                           e.number, e.review, e.due, e.purchased)
            ? 1
            : 0;
    }
    // A borrower longer than the column is cut as a stored row's would be.
    CollectionRow cut;
    // The last borrower and both dates are left unset in this row. They correspond to the empty
    // QString and QDate arguments of add() below.
    cut.setText(Col::UPC, QStringLiteral("0000000008"));
    cut.setText(Col::LOANED_TO, longName);
    cut.setInteger(Col::COLLECTION_NUMBER, 0);
    cut.setInteger(Col::REVIEW_ID, 0);
    each.dataMod().storePersonalFields(cut);
    store.add(QStringLiteral("0000000008"), longName, QString(), 0, 0, QDate(), QDate());
    store.store();

    // Seven entries went through the loop and one UPC does not exist. The repeated 0000000003
    // counts both times, and the add() after the loop is not counted.
    EXPECT_EQ(found, 6);
    // The snapshots are of both catalogues as they now stand, so a change to a title that should
    // have been left alone would show as well.
    EXPECT_EQ(catalogueSnapshot(dm), catalogueSnapshot(each.dataMod()));
}

// Renumbering many titles builds the title-order indexes again at the end:
// the same rows and the same indexes as renumbering them one by one.
TEST_F(ListingFieldsTest, RenumberingManyTitlesLeavesTheRowsAndIndexesOfStoringEachInTurn)
{
    CatalogueFixture each;
    // Both catalogues start with numbers 1 to 1200. Only 37 different names are used, so many
    // titles share one and the title order has plenty of ties.
    for (CatalogueFixture *c : {&db, &each})
        for (int i = 0; i < 1200; ++i)
            c->addTitle(QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("Title %1").arg(i % 37),
                        0, i + 1);
    const auto indexes = [](CatalogueFixture &c) {
        // The inner SELECT sorts by name so that the joined text does not depend on the order in
        // which the indexes were created. Indexes that SQLite makes by itself have no SQL text:
        // the concatenation gives NULL, and group_concat passes over it.
        return c.sqlValue(QStringLiteral("SELECT group_concat(name || ':' || sql, '; ') FROM "
                                         "(SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name)"))
            .toString();
    };
    const QString before = indexes(db);
    TDataMod::PersonalFieldsStore store(dm);
    for (int i = 0; i < 1200; ++i) {
        // Title 100 keeps its number 101, while title 101 goes from 102 to 4899. The new numbers
        // run from 3801 to 4999 and so never meet one that was kept.
        const QString upc = QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
        // Every title but a few gets another number.
        const int number = i % 100 == 0 ? i + 1 : 5000 - i;
        ASSERT_TRUE(store.add(upc, QString(), QString(), number, 0, QDate(), QDate()));
        CollectionRow row;
        row.setText(Col::UPC, upc);
        row.setInteger(Col::COLLECTION_NUMBER, number);
        row.setInteger(Col::REVIEW_ID, 0);
        each.dataMod().storePersonalFields(row);
    }
    store.store();
    EXPECT_EQ(catalogueSnapshot(dm), catalogueSnapshot(each.dataMod()));
    // An index dropped for the bulk write and not built again, or built with another definition,
    // would change this text.
    EXPECT_EQ(indexes(db), before);
    // The check also compares the entries of each index with the table, which the text of its
    // definition cannot show.
    EXPECT_EQ(db.sqlValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // Title 0 is among those that kept their number, and its 1 is still the lowest.
    EXPECT_EQ(dm.collectionNumbersAscending().front(), 1);
}

} // namespace
