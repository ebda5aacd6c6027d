// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AccentedTitles.h"
#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "database/TDataMod.h"
#include "database/TextMatch.h"
#include "database/TitleOrder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Checks how titles with accented letters are folded and ordered. FoldCase pairs a UTF-8 name with
// the key expected from it, and the parameterised test runs once per pair. The TitleOrderTest
// fixture stores a shared list of accented titles, and its tests compare the collection query, its
// filtered rows and the report with the expected lists. The last test reads the direction out of
// order lines alone, without a database.
struct FoldCase
{
    const char *name;
    const char *key;
};

class FoldedKeyTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldedKeyTest, FoldsAccentsAndCaseToTheBaseLetters)
{
    EXPECT_EQ(TitleOrder::foldedKey(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().key));
}

// A key can be longer than its name: ß becomes ss and Æ becomes ae. Ø and Ł have no Unicode
// decomposition, so stripping combining marks would not be enough for them. The typographic
// apostrophe in the last case is kept as it is.
INSTANTIATE_TEST_SUITE_P(Names, FoldedKeyTest,
                         ::testing::Values(FoldCase{"Épée d'Argent", "epee d'argent"}, FoldCase{"Straße", "strasse"},
                                           FoldCase{"Æon Flux", "aeon flux"}, FoldCase{"Øresund", "oresund"},
                                           FoldCase{"Łódź Express", "lodz express"}, FoldCase{"ÇA", "ca"},
                                           FoldCase{"\xEF\xAC\x81lm", "film"},       // the "fi" ligature
                                           FoldCase{"Cafe\xCC\x81", "cafe"},         // e and a combining accent
                                           FoldCase{"Ocean\xE2\x80\x99s", "ocean\xE2\x80\x99s"}));  // no letter

// The titles as the collection query lists them for an order line.
QStringList queried(TDataMod &dm, const char *orderLine)
{
    // The order line goes last, and it is the one part of the statement that differs between
    // callers.
    dm.openCollectionQuery({QStringLiteral("SELECT collection.UPC, collection.NAME, collection.COLLECTION_NUMBER,"),
                            QStringLiteral("collection.DIRECTOR_ID, collection.PRODUCTION_YEAR"),
                            QStringLiteral("FROM collection"), QString::fromLatin1(orderLine)});
    QStringList names;
    for (int i = 0; i < dm.qryCollection().rowCount(); ++i)
        names << dm.qryCollection().row(i).name;
    return names;
}

class TitleOrderTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    // Refers into db, so db has to stay declared before it: members are initialised in declaration
    // order.
    TDataMod &dm = db.dataMod();

    void SetUp() override
    {
        // Numbers run from 1 in the order of accentedTitles, so a query by number is expected to
        // return that list unchanged.
        int number = 0;
        for (const auto &[upc, name] : accentedTitles())
            db.addTitle(upc, name, 0, ++number);
    }
};

TEST_F(TitleOrderTest, TheCollectionQueryListsAccentedTitlesBesideTheirBaseLettersBothWays)
{
    EXPECT_EQ(queried(dm, "ORDER BY COLLECTION.NAME"), accentedTitlesAToZ());
    QStringList zToA = accentedTitlesAToZ();
    // Descending is expected as the exact mirror of A to Z, with no separate list to maintain.
    std::reverse(zToA.begin(), zToA.end());
    EXPECT_EQ(queried(dm, "ORDER BY COLLECTION.NAME DESC"), zToA);
}

TEST_F(TitleOrderTest, TitleKeystrokesKeepTheOrder)
{
    // The query is opened once. The rounds below change just the filter text and refilter, so the
    // order has to survive from one round to the next.
    queried(dm, "ORDER BY COLLECTION.NAME");
    // Lengthened, shortened and one-letter texts take the different searches.
    for (const char *text : {"S", "ST", "STR", "ST", "O", "E", "EA", ""}) {
        dm.TitleFilterText = QString::fromLatin1(text);
        dm.qryCollection().refilter();
        QStringList expected;
        // Filtering the sorted list makes the comparison cover order as well as membership. Each
        // name contains the empty text, so the last round expects the whole list back.
        for (const QString &name : accentedTitlesAToZ())
            if (TextMatch::upperAZ(name).contains(dm.TitleFilterText))
                expected << name;
        QStringList shown;
        for (int i = 0; i < dm.qryCollection().rowCount(); ++i)
            shown << dm.qryCollection().row(i).name;
        EXPECT_EQ(shown, expected) << text;
    }
}

TEST_F(TitleOrderTest, ANumberOrderIsLeftAsTheStoreGivesIt)
{
    QStringList byNumber;
    for (const auto &[upc, name] : accentedTitles())
        byNumber << name;
    EXPECT_EQ(queried(dm, "ORDER BY COLLECTION.COLLECTION_NUMBER"), byNumber);
}

TEST_F(TitleOrderTest, TheReportQueryListsThemInTheSameOrder)
{
    QStringList names;
    // The report returns its own rows, read by column, so its order is checked apart from that of
    // qryCollection.
    for (const CollectionRow &row : dm.runCollectionReport())
        names << row.text(Col::NAME);
    EXPECT_EQ(names, accentedTitlesAToZ());
}

TEST(TitleOrder, OrderLinesAreReadWhateverTheirCase)
{
    using TitleOrder::Direction;
    EXPECT_EQ(TitleOrder::ofOrderLine(QStringLiteral("ORDER BY COLLECTION.NAME")), Direction::Ascending);
    EXPECT_EQ(TitleOrder::ofOrderLine(QStringLiteral("ORDER BY collection.name")), Direction::Ascending);
    EXPECT_EQ(TitleOrder::ofOrderLine(QStringLiteral("ORDER BY COLLECTION.NAME DESC")), Direction::Descending);
    // DESC alone does not decide: the column here is the number, so the line says nothing about
    // title order.
    EXPECT_EQ(TitleOrder::ofOrderLine(QStringLiteral("ORDER BY COLLECTION.COLLECTION_NUMBER DESC")),
              Direction::Unordered);
}

} // namespace
