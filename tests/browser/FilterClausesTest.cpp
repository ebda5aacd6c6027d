// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "browser/FilterClauses.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace FilterClauses;

// Checks the exact lines of each filter clause through a table that pairs a building function with
// the expected list. A clause is enclosed in lines of "(" and ")", with a connector line between
// its conditions, and is an empty list when nothing usable is chosen. The functions are stored and
// called inside the test, not while the table is made, so a failure belongs to its own case. Two
// smaller tests cover what the lines don't show: the actor match count and the valid comparator
// positions.
struct ClauseCase
{
    const char *name;
    std::function<QStringList()> build;
    QStringList expected;
};

// Shows the case's name in a failure, where GoogleTest would otherwise dump the bytes of the
// struct.
void PrintTo(const ClauseCase &c, std::ostream *os) { *os << c.name; }

// A title has three genre columns and matches when one of them holds the genre. QString::arg
// replaces all occurrences of %1, so one argument fills the three places.
QString genreLine(int c)
{
    return QStringLiteral("((collection.GENRE_ID1=%1) OR (collection.GENRE_ID2=%1) OR (collection.GENRE_ID3=%1))").arg(c);
}

// Comparators are given as combo box positions: 0 at least, 1 at most, 2 exactly. Levels are
// positions too, but they map differently: MPAA level 3 becomes id 4, one higher, while review
// level 5 stays 5.
OtherCriteria other(std::optional<Loaned> loaned, std::optional<int> ratingCmp, std::optional<int> rating,
                    std::optional<int> reviewCmp, std::optional<int> review)
{
    OtherCriteria c;
    c.loaned = loaned;
    c.ratingComparator = ratingCmp ? comparatorAt(*ratingCmp) : std::nullopt;
    c.ratingLevel = rating;
    c.reviewComparator = reviewCmp ? comparatorAt(*reviewCmp) : std::nullopt;
    c.reviewLevel = review;
    return c;
}

// The order is that of the columns FRMT_PNS, FRMT_FULLFRM, FRMT_LBX and FRMT_16X9. Checked asks
// for TRUE and Unchecked for FALSE; Grey leaves the column out.
VideoFormats video(Tri pns, Tri full, Tri lbx, Tri enh) { return VideoFormats{pns, full, lbx, enh}; }

const QString Open = QStringLiteral("(");
const QString Close = QStringLiteral(")");

std::vector<ClauseCase> cases()
{
    // Ever needs one of the two fields to be filled. Never is its opposite, so that case expects
    // both to be empty, joined by AND.
    const QString everLine = QStringLiteral("((collection.LOANED_TO_LAST <> \"\") OR (LOANED_TO <> \"\"))");
    // NULL and 0 both count as not reviewed. The line is the same for at least, at most and
    // exactly, so level 0 overrides the comparator.
    const QString notReviewed = QStringLiteral("((collection.REVIEW_ID IS NULL) OR (collection.REVIEW_ID = 0))");
    // Actors in And mode are still joined by OR, because no single actorassgn row can hold two
    // ids; the match count does the rest. A rating or review condition takes two lines, the second
    // shutting out titles without a value, and needs both a comparator and a level: one without
    // the other gives an empty list. On the Other page the order is fixed as loaned, MPAA, review,
    // and the connector stands between whole conditions, so the AND inside a condition stays even
    // in Or mode.
    return {
        {"no genre", [] { return genreClause({}, false); }, {}},
        {"Action and Comedy, Or", [] { return genreClause({2, 6}, false); },
         {Open, genreLine(2), QStringLiteral("OR"), genreLine(6), Close}},
        {"Action and Comedy, And", [] { return genreClause({2, 6}, true); },
         {Open, genreLine(2), QStringLiteral("AND"), genreLine(6), Close}},
        {"one studio, And", [] { return studioClause({17}, true); },
         {Open, QStringLiteral("((collection.STUDIO_ID1=17) OR (collection.STUDIO_ID2=17) OR (collection.STUDIO_ID3=17))"),
          Close}},
        {"two studios, Or", [] { return studioClause({3, 5}, false); },
         {Open, QStringLiteral("((collection.STUDIO_ID1=3) OR (collection.STUDIO_ID2=3) OR (collection.STUDIO_ID3=3))"),
          QStringLiteral("OR"),
          QStringLiteral("((collection.STUDIO_ID1=5) OR (collection.STUDIO_ID2=5) OR (collection.STUDIO_ID3=5))"), Close}},
        {"three actors, And, joined by OR", [] { return actorClause({1, 2, 3}, true).lines; },
         {Open, QStringLiteral("(actorassgn.ID=1)"), QStringLiteral("OR"), QStringLiteral("(actorassgn.ID=2)"),
          QStringLiteral("OR"), QStringLiteral("(actorassgn.ID=3)"), Close}},
        {"no actor", [] { return actorClause({}, true).lines; }, {}},
        {"two directors", [] { return directorClause({8, 12}); },
         {Open, QStringLiteral("(collection.DIRECTOR_ID=8)"), QStringLiteral("OR"),
          QStringLiteral("(collection.DIRECTOR_ID=12)"), Close}},
        {"all video boxes grey", [] { return videoClause(VideoFormats{}, true); }, {}},
        {"widescreen checked, pan and scan unchecked, And",
         [] { return videoClause(video(Tri::Unchecked, Tri::Grey, Tri::Checked, Tri::Grey), true); },
         {Open, QStringLiteral("(collection.FRMT_PNS = FALSE)"), QStringLiteral("AND"),
          QStringLiteral("(collection.FRMT_LBX = TRUE)"), Close}},
        {"every video box, Or",
         [] { return videoClause(video(Tri::Checked, Tri::Checked, Tri::Unchecked, Tri::Checked), false); },
         {Open, QStringLiteral("(collection.FRMT_PNS = TRUE)"), QStringLiteral("OR"),
          QStringLiteral("(collection.FRMT_FULLFRM = TRUE)"), QStringLiteral("OR"),
          QStringLiteral("(collection.FRMT_LBX = FALSE)"), QStringLiteral("OR"),
          QStringLiteral("(collection.FRMT_16X9 = TRUE)"), Close}},
        {"nothing chosen on Other", [] { return otherClause(OtherCriteria{}, true); }, {}},
        {"loaned currently", [] { return otherClause(other(Loaned::Currently, {}, {}, {}, {}), false); },
         {Open, QStringLiteral("(collection.LOANED_TO <> \"\")"), Close}},
        {"loaned never", [] { return otherClause(other(Loaned::Never, {}, {}, {}, {}), false); },
         {Open, QStringLiteral("(collection.LOANED_TO_LAST = \"\") AND (LOANED_TO = \"\")"), Close}},
        {"loaned ever and MPAA at least R, And",
         [] { return otherClause(other(Loaned::Ever, 0, 3, {}, {}), true); },
         {Open, everLine, QStringLiteral("AND"), QStringLiteral("((MPAA_ID >= 4)"),
          QStringLiteral("AND (MPAA_ID <> \"\"))"), Close}},
        {"MPAA at most PG alone", [] { return otherClause(other({}, 1, 1, {}, {}), false); },
         {Open, QStringLiteral("((MPAA_ID <= 2)"), QStringLiteral("AND (MPAA_ID <> \"\"))"), Close}},
        {"MPAA comparator without level", [] { return otherClause(other({}, 2, {}, {}, {}), false); }, {}},
        {"review level without comparator", [] { return otherClause(other({}, {}, {}, {}, 5), false); }, {}},
        {"review exactly 5 after MPAA exactly Adult, Or",
         [] { return otherClause(other({}, 2, 5, 2, 5), false); },
         {Open, QStringLiteral("((MPAA_ID = 6)"), QStringLiteral("AND (MPAA_ID <> \"\"))"), QStringLiteral("OR"),
          QStringLiteral("((collection.REVIEW_ID = 5)"), QStringLiteral("AND (collection.REVIEW_ID IS NOT NULL))"),
          Close}},
        {"not reviewed, at least", [] { return otherClause(other({}, {}, {}, 0, 0), false); },
         {Open, notReviewed, Close}},
        {"not reviewed, at most", [] { return otherClause(other({}, {}, {}, 1, 0), false); },
         {Open, notReviewed, Close}},
        {"not reviewed, exactly, after loaned", [] { return otherClause(other(Loaned::Ever, {}, {}, 2, 0), true); },
         {Open, everLine, QStringLiteral("AND"), notReviewed, Close}},
    };
}

class ClauseTest : public ::testing::TestWithParam<ClauseCase>
{
};

TEST_P(ClauseTest, BuildsTheLines) { EXPECT_EQ(GetParam().build(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Pages, ClauseTest, ::testing::ValuesIn(cases()));

// The count is the number of different actors a title must credit. Or mode gives 0 since one match
// is enough, and an And without checked actors gives 0 too, so no title is then held to a count.
TEST(ActorClauseTest, CountsCheckedActorsOnlyInAndMode)
{
    EXPECT_EQ(actorClause({1, 2, 3}, true).matchCount, 3);
    EXPECT_EQ(actorClause({1, 2, 3}, false).matchCount, 0);
    EXPECT_EQ(actorClause({}, true).matchCount, 0);
}

// A combo box without a selection reports -1, which must mean no comparator rather than the first
// one; 3 is one past the last caption.
TEST(ComparatorTest, OnlyTheThreePositionsAreChoices)
{
    EXPECT_EQ(comparatorCaptions(), (QStringList{QStringLiteral("At least"), QStringLiteral("At most"),
                                                 QStringLiteral("Exactly")}));
    EXPECT_FALSE(comparatorAt(-1).has_value());
    EXPECT_FALSE(comparatorAt(3).has_value());
    EXPECT_EQ(comparatorAt(1), Comparator::AtMost);
}

} // namespace
