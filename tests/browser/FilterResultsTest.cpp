// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The clause builders and the collection query run against a catalogue with
// known rows.
#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "browser/CollectionQueryBuilder.h"
#include "browser/FilterClauses.h"
#include "database/TDataMod.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace FilterClauses;

// Actors A=1, B=2, C=3, D=4; studios 1, 2; directors 1, 2.
struct Known
{
    // The pointers refer to string literals, so a row owns no text and can be copied freely.
    const char *upc;
    const char *name;
    std::vector<int> actors;
    // Unused slots hold 0, and SetUp writes that 0 to the row instead of leaving the column alone.
    int genres[3];
    int studios[3];
    int director;
    // An invalid QVariant means the value is not written at all, which keeps "no value" apart from
    // a stored 0. T1 has no review while T2 has review 0, and the "not reviewed" cases expect
    // both.
    QVariant mpaa;
    QVariant review;
    // The current borrower, as opposed to the last one in loanedLast. T2 has only the first and T1
    // and T4 only the second, so "loaned ever" has to consult both columns to find all three.
    const char *loanedTo;
    const char *loanedLast;
    // This order differs from the one VideoFormats takes in the cases below, where pan and scan
    // and full frame come before widescreen and 16x9.
    QVariant lbx, pns, full, enh;
};

// Names rise alphabetically along with the UPCs, so a result sorted by name comes out as T1 to T5.
// T4 lists its actors out of order and with an extra one, and T5 leaves everything optional blank
// to show how filters treat missing values.
const Known Rows[] = {
    {"T1", "Alpha", {1, 2, 3}, {2, 6, 0}, {1, 0, 0}, 1, 4, QVariant(), "", "Bob", 1, 0, 0, 1},
    {"T2", "Bravo", {1, 2}, {2, 0, 0}, {2, 0, 0}, 2, 2, 0, "Ann", "", 0, 1, 1, 0},
    {"T3", "Charlie", {3}, {6, 0, 0}, {1, 2, 0}, 1, 5, 7, "", "", 1, 1, 0, 0},
    {"T4", "Delta", {1, 3, 2, 4}, {7, 0, 0}, {0, 0, 0}, 2, 7, 9, "", "Cy", 0, 0, 1, 0},
    {"T5", "Echo", {}, {0, 0, 0}, {0, 0, 0}, 0, QVariant(), QVariant(), "", "", QVariant(), QVariant(), QVariant(),
     QVariant()},
};

// Carries what one case feeds to the query builder. Parts that a case does not set stay empty,
// with a match count of 0 and hiding off.
struct Filter
{
    FilterClauseLists clauses;
    int actorMatchCount = 0;
    bool hiding = false;
};

struct ResultCase
{
    const char *name;
    std::function<Filter()> filter;
    QStringList expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as ResultCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ResultCase &c, std::ostream *os) { *os << c.name; }

// The clause lines and the match count come from the same actorClause call and have to travel
// together, since run() hands them to the builder as separate inputs.
Filter actors(std::vector<int> ids, bool andMode)
{
    Filter f;
    const ActorClause clause = actorClause(ids, andMode);
    f.clauses.actor = clause.lines;
    f.actorMatchCount = clause.matchCount;
    return f;
}

Filter videoFilter(VideoFormats formats, bool andMode)
{
    Filter f;
    f.clauses.video = videoClause(formats, andMode);
    return f;
}

// An empty optional leaves a criterion out, whereas 0 is a real value: comparator 0 is "at least"
// and review level 0 is "not reviewed". Comparators are given by position and turned into values
// by comparatorAt.
Filter otherFilter(std::optional<Loaned> loaned, std::optional<int> ratingCmp, std::optional<int> rating,
                   std::optional<int> reviewCmp, std::optional<int> review, bool andMode)
{
    OtherCriteria c;
    c.loaned = loaned;
    c.ratingComparator = ratingCmp ? comparatorAt(*ratingCmp) : std::nullopt;
    c.ratingLevel = rating;
    c.reviewComparator = reviewCmp ? comparatorAt(*reviewCmp) : std::nullopt;
    c.reviewLevel = review;
    Filter f;
    f.clauses.other = otherClause(c, andMode);
    return f;
}

QStringList upcs(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *u : list)
        out << QString::fromLatin1(u);
    return out;
}

// Each filter is a callable, so the clause builders run inside the test body and not while this
// list is being put together. Rating levels sit one below the stored number: "exactly PG" passes
// level 1 and expects T2, which stores 2. Review levels match directly: "at least 7" includes T3,
// which stores 7.
std::vector<ResultCase> cases()
{
    using T = Tri;
    return {
        {"three actors, And: only titles with all three", [] { return actors({1, 2, 3}, true); }, upcs({"T1", "T4"})},
        {"three actors, Or: titles with any", [] { return actors({1, 2, 3}, false); },
         upcs({"T1", "T2", "T3", "T4"})},
        {"two actors, And", [] { return actors({1, 2}, true); }, upcs({"T1", "T2", "T4"})},
        {"unchecked widescreen keeps titles without it",
         [] { return videoFilter({T::Grey, T::Grey, T::Unchecked, T::Grey}, true); }, upcs({"T2", "T4"})},
        {"widescreen and 16x9, And", [] { return videoFilter({T::Grey, T::Grey, T::Checked, T::Checked}, true); },
         upcs({"T1"})},
        {"pan and scan or full frame", [] { return videoFilter({T::Checked, T::Checked, T::Grey, T::Grey}, false); },
         upcs({"T2", "T3", "T4"})},
        {"not reviewed: blank and 0, comparator at least", [] { return otherFilter({}, {}, {}, 0, 0, false); },
         upcs({"T1", "T2", "T5"})},
        {"not reviewed: comparator exactly", [] { return otherFilter({}, {}, {}, 2, 0, false); },
         upcs({"T1", "T2", "T5"})},
        {"review at least 7", [] { return otherFilter({}, {}, {}, 0, 7, false); }, upcs({"T3", "T4"})},
        {"loaned ever and MPAA at least R, And", [] { return otherFilter(Loaned::Ever, 0, 3, {}, {}, true); },
         upcs({"T1", "T4"})},
        {"loaned ever or MPAA at least R", [] { return otherFilter(Loaned::Ever, 0, 3, {}, {}, false); },
         upcs({"T1", "T2", "T3", "T4"})},
        {"loaned currently", [] { return otherFilter(Loaned::Currently, {}, {}, {}, {}, false); }, upcs({"T2"})},
        {"never loaned", [] { return otherFilter(Loaned::Never, {}, {}, {}, {}, false); }, upcs({"T3", "T5"})},
        {"MPAA exactly PG", [] { return otherFilter({}, 2, 1, {}, {}, false); }, upcs({"T2"})},
        {"Action or Comedy",
         [] {
             Filter f;
             f.clauses.genre = genreClause({2, 6}, false);
             return f;
         },
         upcs({"T1", "T2", "T3"})},
        {"Action and Comedy",
         [] {
             // Both ids must be on the same title, in whichever slots: T1 holds 2 and 6, while T2
             // and T3 hold just one of them.
             Filter f;
             f.clauses.genre = genreClause({2, 6}, true);
             return f;
         },
         upcs({"T1"})},
        {"studio 1 and studio 2",
         [] {
             Filter f;
             f.clauses.studio = studioClause({1, 2}, true);
             return f;
         },
         upcs({"T3"})},
        {"director 1",
         [] {
             Filter f;
             f.clauses.director = directorClause({1});
             return f;
         },
         upcs({"T1", "T3"})},
        {"hiding, Action and two actors in And mode",
         [] {
             // T4 has both actors but genre 7, so it passes the actor condition and is dropped by
             // the genre one.
             Filter f = actors({1, 2}, true);
             f.clauses.genre = genreClause({2}, false);
             f.hiding = true;
             return f;
         },
         upcs({"T1", "T2"})},
    };
}

class FilterResultsTest : public ::testing::TestWithParam<ResultCase>
{
protected:
    CatalogueFixture db;

    void SetUp() override
    {
        // Rows refers to actors, studios and directors by number, so they are added before the
        // titles and in the order that those numbers assume.
        for (const char *n : {"A", "B", "C", "D"})
            db.addActor(QString::fromLatin1(n), QString(), QStringLiteral("Actor"));
        db.addStudio(QStringLiteral("One"));
        db.addStudio(QStringLiteral("Two"));
        db.addDirector(QStringLiteral("Di"), QStringLiteral("One"));
        db.addDirector(QStringLiteral("Di"), QStringLiteral("Two"));
        for (const Known &k : Rows) {
            CollectionRow row = CatalogueFixture::title(QString::fromLatin1(k.upc), QString::fromLatin1(k.name));
            const Col::Index genres[] = {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3};
            const Col::Index studios[] = {Col::STUDIO_ID1, Col::STUDIO_ID2, Col::STUDIO_ID3};
            for (int i = 0; i < 3; ++i) {
                row.setInteger(genres[i], k.genres[i]);
                row.setInteger(studios[i], k.studios[i]);
            }
            row.setInteger(Col::DIRECTOR_ID, k.director);
            const std::pair<Col::Index, QVariant> numbers[] = {
                {Col::MPAA_ID, k.mpaa}, {Col::REVIEW_ID, k.review}, {Col::FRMT_LBX, k.lbx},
                {Col::FRMT_PNS, k.pns}, {Col::FRMT_FULLFRM, k.full},  {Col::FRMT_16X9, k.enh}};
            // Skipping invalid values leaves the column as title() set it. Calling toInt() on them
            // would give 0 and erase the difference between blank and zero.
            for (const auto &[column, value] : numbers)
                if (value.isValid())
                    row.setInteger(column, value.toInt());
            row.setText(Col::LOANED_TO, QString::fromLatin1(k.loanedTo));
            row.setText(Col::LOANED_TO_LAST, QString::fromLatin1(k.loanedLast));
            db.dataMod().insertCollection(row);
            for (int actor : k.actors)
                db.credit(QString::fromLatin1(k.upc), actor);
        }
    }

    QStringList run(const Filter &f)
    {
        CollectionQueryBuilder::Inputs in;
        // The expected lists are compared in order, so the sort has to be fixed.
        in.orderLine = QStringLiteral("ORDER BY COLLECTION.NAME");
        in.collectionHiding = f.hiding;
        in.clauses = f.clauses;
        in.actorMatchCount = f.actorMatchCount;
        db.dataMod().openCollectionQuery(CollectionQueryBuilder::build(in));
        QStringList out;
        const TCollectionQuery &q = db.dataMod().qryCollection();
        for (int i = 0; i < q.rowCount(); ++i)
            out << q.row(i).upc;
        return out;
    }
};

TEST_P(FilterResultsTest, KeepsExactlyTheExpectedTitles) { EXPECT_EQ(run(GetParam().filter()), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(KnownRows, FilterResultsTest, ::testing::ValuesIn(cases()));

// And mode has to count different actors, not credit rows. The first title has three credits but
// only actors 1 and 2, so a plain row count would reach the three requested and wrongly let it in.
TEST(ActorAndModeTest, AnActorCreditedTwiceDoesNotStandInForAnother)
{
    CatalogueFixture db;
    for (const char *n : {"A", "B", "C"})
        db.addActor(QString::fromLatin1(n), QString(), QStringLiteral("Actor"));
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Two roles"));
    db.credit(QStringLiteral("0000000001"), 1, QStringLiteral("Twin one"));
    db.credit(QStringLiteral("0000000001"), 1, QStringLiteral("Twin two"));
    db.credit(QStringLiteral("0000000001"), 2, QStringLiteral("Friend"));
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("All three"));
    for (int actor : {1, 2, 3})
        db.credit(QStringLiteral("0000000002"), actor);

    const ActorClause clause = actorClause({1, 2, 3}, true);
    CollectionQueryBuilder::Inputs in;
    in.orderLine = QStringLiteral("ORDER BY COLLECTION.NAME");
    in.clauses.actor = clause.lines;
    in.actorMatchCount = clause.matchCount;
    db.dataMod().openCollectionQuery(CollectionQueryBuilder::build(in));
    const TCollectionQuery &q = db.dataMod().qryCollection();
    // ASSERT stops the test here on a wrong count, so row(0) is not read from an empty result.
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.row(0).upc, QStringLiteral("0000000002"));
}

} // namespace
