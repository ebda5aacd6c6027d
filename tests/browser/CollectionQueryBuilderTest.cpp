// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "browser/AdultClause.h"
#include "browser/CollectionQueryBuilder.h"
#include "browser/FilterClauses.h"

#include <gtest/gtest.h>

namespace {

using namespace CollectionQueryBuilder;

// Checks the lines that CollectionQueryBuilder puts together for the collection query, and the
// ORDER BY line for each sort mode. The fixed parts of the SQL are spelled out here, while most
// clause bodies come from AdultClause and FilterClauses themselves, so these tests are about
// joining, order and choice of tables rather than clause text. buildCases prepares its inputs
// through withClauses, and BuildTest compares the result of build with the expected list line by
// line.
const QString Select1 = QStringLiteral("SELECT collection.UPC, collection.NAME, collection.COLLECTION_NUMBER,");
// Ends both column lists: it follows Select1 in the SELECT and Group1 in the GROUP BY, so the
// query groups by exactly the columns it selects.
const QString Select2 = QStringLiteral("collection.DIRECTOR_ID, collection.PRODUCTION_YEAR");
// Expected only with an actor filter. The join with actorassgn gives a title one row for each
// matching credit, and grouping folds them into one row again.
const QString Group1 = QStringLiteral("GROUP BY collection.UPC, collection.NAME, collection.COLLECTION_NUMBER,");
const QString ByName = QStringLiteral("ORDER BY COLLECTION.NAME");

// AdultClause appends to the list it is given, so starting from an empty one yields just its own
// lines.
QStringList adult(int level, bool genre)
{
    QStringList lines;
    AdultClause(lines, level, genre);
    return lines;
}

struct BuildCase
{
    const char *name;
    Inputs inputs;
    QStringList expected;
};

void PrintTo(const BuildCase &c, std::ostream *os) { *os << c.name; }

// The definition is the widest, level 4 with genre, even where hiding is off, so those cases also
// prove that both settings are ignored then. A matchCount of 0 asks for no HAVING line.
Inputs withClauses(FilterClauseLists clauses, bool hiding = false, int matchCount = 0)
{
    Inputs in;
    in.orderLine = ByName;
    in.collectionHiding = hiding;
    in.pcADMPAA = 4;
    in.pcADGenre = true;
    in.clauses = std::move(clauses);
    in.actorMatchCount = matchCount;
    return in;
}

std::vector<BuildCase> buildCases()
{
    const QStringList genre = FilterClauses::genreClause({2}, false);
    FilterClauses::VideoFormats video;
    video.widescreen = FilterClauses::Tri::Checked;
    const QStringList videoLines = FilterClauses::videoClause(video, false);
    const FilterClauses::ActorClause twoOr = FilterClauses::actorClause({4, 9}, false);
    // And mode still joins the actors by OR, since one actorassgn row holds one actor and can't
    // equal both 4 and 9. The match count, 2 here and 0 for Or, carries the difference.
    const FilterClauses::ActorClause twoAnd = FilterClauses::actorClause({4, 9}, true);

    std::vector<BuildCase> cases;
    // With nothing to test there must be no WHERE line at all; an empty WHERE would not be valid
    // SQL.
    cases.push_back({"no filter, no hiding", withClauses({}), {Select1, Select2, QStringLiteral("FROM collection"), ByName}});

    cases.push_back({"hiding alone", withClauses({}, true),
                     QStringList{Select1, Select2, QStringLiteral("FROM collection"), QStringLiteral("WHERE")}
                         + adult(4, true) + QStringList{ByName}});

    FilterClauseLists gv;
    gv.genre = genre;
    gv.video = videoLines;
    cases.push_back({"genre and video", withClauses(gv),
                     QStringList{Select1, Select2, QStringLiteral("FROM collection"), QStringLiteral("WHERE")} + genre
                         + QStringList{QStringLiteral("AND")} + videoLines + QStringList{ByName}});
    // The hiding condition comes before the filters, and an AND line stands between neighbours but
    // not after WHERE.
    cases.push_back({"genre, video and hiding", withClauses(gv, true),
                     QStringList{Select1, Select2, QStringLiteral("FROM collection"), QStringLiteral("WHERE")}
                         + adult(4, true) + QStringList{QStringLiteral("AND")} + genre
                         + QStringList{QStringLiteral("AND")} + videoLines + QStringList{ByName}});

    FilterClauseLists actorsOr;
    actorsOr.actor = twoOr.lines;
    // A match count of 0 leaves HAVING out, so one matching actor is enough for a title to be
    // shown.
    cases.push_back({"two actors, Or", withClauses(actorsOr, false, twoOr.matchCount),
                     QStringList{Select1, Select2, QStringLiteral("FROM actorassgn INNER JOIN collection"),
                                 QStringLiteral("on (actorassgn.UPC = collection.UPC)"), QStringLiteral("WHERE")}
                         + twoOr.lines + QStringList{Group1, Select2, ByName}});

    FilterClauseLists actorsAnd;
    actorsAnd.actor = twoAnd.lines;
    // HAVING holds a title to both actors: one crediting just 4 counts 1 and is dropped, one with
    // 4 and 9 counts 2 and stays. DISTINCT keeps a repeated credit of the same actor from counting
    // twice.
    cases.push_back({"two actors, And", withClauses(actorsAnd, false, twoAnd.matchCount),
                     QStringList{Select1, Select2, QStringLiteral("FROM actorassgn INNER JOIN collection"),
                                 QStringLiteral("on (actorassgn.UPC = collection.UPC)"), QStringLiteral("WHERE")}
                         + twoAnd.lines
                         + QStringList{Group1, Select2, QStringLiteral("HAVING Count(DISTINCT actorassgn.ID) >= 2"), ByName}});

    // One-letter clauses make the order easy to read: genre, studio, actor, director, video,
    // other, whatever each holds. The count of 1 shows that the HAVING line appears from 1 upwards
    // and not just for several actors.
    FilterClauseLists all;
    all.genre = QStringList{QStringLiteral("(g)")};
    all.studio = QStringList{QStringLiteral("(s)")};
    all.actor = QStringList{QStringLiteral("(a)")};
    all.director = QStringList{QStringLiteral("(d)")};
    all.video = QStringList{QStringLiteral("(v)")};
    all.other = QStringList{QStringLiteral("(o)")};
    Inputs everything = withClauses(all, false, 1);
    everything.orderLine = QStringLiteral("ORDER BY COLLECTION.COLLECTION_NUMBER DESC");
    cases.push_back({"all six lists in their order",
                     everything,
                     {Select1, Select2, QStringLiteral("FROM actorassgn INNER JOIN collection"),
                      QStringLiteral("on (actorassgn.UPC = collection.UPC)"), QStringLiteral("WHERE"),
                      QStringLiteral("(g)"), QStringLiteral("AND"), QStringLiteral("(s)"), QStringLiteral("AND"),
                      QStringLiteral("(a)"), QStringLiteral("AND"), QStringLiteral("(d)"), QStringLiteral("AND"),
                      QStringLiteral("(v)"), QStringLiteral("AND"), QStringLiteral("(o)"), Group1, Select2,
                      QStringLiteral("HAVING Count(DISTINCT actorassgn.ID) >= 1"),
                      QStringLiteral("ORDER BY COLLECTION.COLLECTION_NUMBER DESC")}});
    return cases;
}

class BuildTest : public ::testing::TestWithParam<BuildCase>
{
};

TEST_P(BuildTest, GivesTheLinesInOrder) { EXPECT_EQ(build(GetParam().inputs), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, BuildTest, ::testing::ValuesIn(buildCases()));

struct OrderCase
{
    int mode;
    const char *expected;
};

class OrderLineTest : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(OrderLineTest, FollowsTheSortMode)
{
    // The second argument is the line in use so far, and it comes back unchanged for a mode
    // outside 0 to 3.
    EXPECT_EQ(orderLine(GetParam().mode, QStringLiteral("previous")), QString::fromLatin1(GetParam().expected));
}

// The directions of the two pairs are opposite: 0 sorts names upwards and 1 downwards, but 2 sorts
// numbers downwards and 3 upwards.
INSTANTIATE_TEST_SUITE_P(Modes, OrderLineTest,
                         ::testing::Values(OrderCase{0, "ORDER BY COLLECTION.NAME"},
                                           OrderCase{1, "ORDER BY COLLECTION.NAME DESC"},
                                           OrderCase{2, "ORDER BY COLLECTION.COLLECTION_NUMBER DESC"},
                                           OrderCase{3, "ORDER BY COLLECTION.COLLECTION_NUMBER"},
                                           OrderCase{4, "previous"}, OrderCase{-1, "previous"}));

} // namespace
