// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "browser/AdultClause.h"
#include "browser/CollectionQueryBuilder.h"
#include "database/TDataMod.h"

#include <gtest/gtest.h>

namespace {

// Checks AdultClause in two ways: as lines appended to a list, and as a condition run over six
// real catalogue rows. The text cases are assembled by linesCases from the genre lines and the
// rating lines of each level, and the test starts from a list that already holds WHERE to show
// that earlier lines stay. The row tests go through CollectionQueryBuilder and the data module
// instead, so they also show what the condition does to a title whose rating was never set.
const QStringList GenreLines{
    QStringLiteral("((COLLECTION.GENRE_ID1 <> 3) AND"),
    QStringLiteral("(COLLECTION.GENRE_ID2 <>3) AND"),
    QStringLiteral("(COLLECTION.GENRE_ID3 <>3))"),
};

// Levels 2 and 3 add either 5 or 7 to the excluded 6, and level 4 excludes all three, which makes
// it the widest. With several lines, the first opens a bracket that the last one closes; the
// single line of level 1 has just its own pair. A level outside 1 to 4 gives an empty list.
QStringList mpaaLines(int level)
{
    switch (level) {
    case 1:
        return {QStringLiteral("(COLLECTION.MPAA_ID <> 6)")};
    case 2:
        return {QStringLiteral("((COLLECTION.MPAA_ID <> 6) AND"), QStringLiteral("(COLLECTION.MPAA_ID <> 5))")};
    case 3:
        return {QStringLiteral("((COLLECTION.MPAA_ID <> 6) AND"), QStringLiteral("(COLLECTION.MPAA_ID <> 7))")};
    case 4:
        return {QStringLiteral("((COLLECTION.MPAA_ID <> 6) AND"), QStringLiteral("(COLLECTION.MPAA_ID <> 5) AND"),
                QStringLiteral("(COLLECTION.MPAA_ID <> 7))")};
    default:
        return {};
    }
}

struct LinesCase
{
    int level;
    bool genre;
    QStringList expected;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case reads "PCADMPAA 2 + genre"
// and not as a dump of bytes.
void PrintTo(const LinesCase &c, std::ostream *os) { *os << "PCADMPAA " << c.level << (c.genre ? " + genre" : ""); }

std::vector<LinesCase> linesCases()
{
    std::vector<LinesCase> cases;
    for (int level = 0; level <= 4; ++level) {
        // Level 0 without the genre rule would hide nothing, so it is left out here and added
        // below with the widest lines.
        if (level > 0)
            cases.push_back({level, false, QStringList{QStringLiteral("(")} + mpaaLines(level) + QStringList{QStringLiteral(")")}});
        QStringList withGenre = QStringList{QStringLiteral("(")} + GenreLines;
        // The AND line is needed only between two rules. Level 0 has the genre lines alone; level
        // 1 gives "(", three genre lines, AND, one rating line and ")", seven in all.
        if (level > 0)
            withGenre << QStringLiteral("AND") << mpaaLines(level);
        withGenre << QStringLiteral(")");
        cases.push_back({level, true, withGenre});
    }
    // Definitions the Options dialog refuses hide by the widest one.
    const QStringList widest = QStringList{QStringLiteral("(")} + GenreLines + QStringList{QStringLiteral("AND")}
        + mpaaLines(4) + QStringList{QStringLiteral(")")};
    cases.push_back({0, false, widest});
    // A level out of range counts as 4 while the genre flag stays as given: 9 without genre gives
    // rating lines alone, and -1 with genre gives the widest definition.
    cases.push_back({9, false, QStringList{QStringLiteral("(")} + mpaaLines(4) + QStringList{QStringLiteral(")")}});
    cases.push_back({-1, true, widest});
    return cases;
}

class AdultLinesTest : public ::testing::TestWithParam<LinesCase>
{
};

TEST_P(AdultLinesTest, AppendsTheLinesOfTheDefinition)
{
    QStringList lines{QStringLiteral("WHERE")};
    AdultClause(lines, GetParam().level, GetParam().genre);
    EXPECT_EQ(lines, QStringList{QStringLiteral("WHERE")} + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Definitions, AdultLinesTest, ::testing::ValuesIn(linesCases()));

// The condition against real rows of a catalogue.
class AdultRowsTest : public ::testing::Test
{
protected:
    CatalogueFixture db;

    // An invalid QVariant leaves MPAA_ID unset, which is how the BLANK row is made. The UPC
    // doubles as the name, so ordering by name also orders the UPCs.
    void add(const char *upc, QVariant mpaa, int genre1 = 0, int genre3 = 0)
    {
        CollectionRow row = CatalogueFixture::title(QString::fromLatin1(upc), QString::fromLatin1(upc));
        if (mpaa.isValid())
            row.setInteger(Col::MPAA_ID, mpaa.toInt());
        row.setInteger(Col::GENRE_ID1, genre1);
        row.setInteger(Col::GENRE_ID2, 0);
        row.setInteger(Col::GENRE_ID3, genre3);
        db.dataMod().insertCollection(row);
    }

    QStringList shown(int level, bool genre)
    {
        CollectionQueryBuilder::Inputs in;
        in.orderLine = QStringLiteral("ORDER BY COLLECTION.NAME");
        // Without this flag the builder ignores the level and the genre rule, and all six rows
        // would come back.
        in.collectionHiding = true;
        in.pcADMPAA = level;
        in.pcADGenre = genre;
        db.dataMod().openCollectionQuery(CollectionQueryBuilder::build(in));
        QStringList upcs;
        const TCollectionQuery &q = db.dataMod().qryCollection();
        for (int i = 0; i < q.rowCount(); ++i)
            upcs << q.row(i).upc;
        return upcs;
    }

    void SetUp() override
    {
        add("R4", 4);
        add("NC17", 5);
        add("ADULT", 6);
        add("NOTRATED", 7);
        // Rated 2, so no level can hide this row, and its genre 3 sits in the third column, so the
        // genre rule has to look beyond GENRE_ID1.
        add("GENRE3", 2, 0, 3);
        add("BLANK", QVariant());
    }
};

TEST_F(AdultRowsTest, NcSeventeenLevelWithoutGenreRule)
{
    // Level 2 hides 5 and 6. BLANK goes as well, because in SQL a comparison of NULL with 6 is not
    // true.
    EXPECT_EQ(shown(2, false), (QStringList{QStringLiteral("GENRE3"), QStringLiteral("NOTRATED"), QStringLiteral("R4")}));
}

TEST_F(AdultRowsTest, GenreRuleAloneHidesTheAdultGenreAndKeepsBlankRatings)
{
    // No rating is compared here, so the rows rated 5, 6 and 7 and the one without a rating stay.
    EXPECT_EQ(shown(0, true), (QStringList{QStringLiteral("ADULT"), QStringLiteral("BLANK"), QStringLiteral("NC17"),
                                           QStringLiteral("NOTRATED"), QStringLiteral("R4")}));
}

TEST_F(AdultRowsTest, WidestDefinitionHidesBlankRatingsToo)
{
    // Ratings 5, 6 and 7 go by level, GENRE3 by its genre and BLANK by its missing rating, which
    // leaves the row rated 4.
    EXPECT_EQ(shown(4, true), QStringList{QStringLiteral("R4")});
}

TEST_F(AdultRowsTest, BlankRatingIsHiddenWhileAnyLevelIsInForce)
{
    for (int level = 1; level <= 4; ++level)
        EXPECT_FALSE(shown(level, false).contains(QStringLiteral("BLANK"))) << level;
}

} // namespace
