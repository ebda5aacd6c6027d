// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "profile/ProfileTexts.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

namespace T = ProfileTexts;

// Checks the functions that turn stored codes, ids and dates into the text a profile shows. Most
// tests are tables: CodeCase pairs one number with its text, and ListCase pairs three ids with a
// joined list. The cases sit at both ends of each valid range and just outside it, because the
// functions treat values out of range differently. The studio and genre lists share nestedList and
// differ in the lookup function handed to it.
struct CodeCase
{
    int code;
    const char *text;
};

class RunningTime : public ::testing::TestWithParam<CodeCase> {};
TEST_P(RunningTime, FollowsTheHoursMinutesForm)
{
    // The code is a number of minutes: 135 gives 135 / 60 = 2 hours and 135 % 60 = 15 minutes.
    // Minutes are padded to two digits, as 605 shows with 10:05.
    EXPECT_EQ(T::runningTime(GetParam().code), QString::fromLatin1(GetParam().text));
}
// A blank RUNNING_TIME reads as 0.
INSTANTIATE_TEST_SUITE_P(Cases, RunningTime,
                         ::testing::Values(CodeCase{59, "0:59 (59 min)"}, CodeCase{60, "1:00 (60 min)"},
                                           CodeCase{135, "2:15 (135 min)"}, CodeCase{0, "0:00 (0 min)"},
                                           CodeCase{605, "10:05 (605 min)"}));

class Region : public ::testing::TestWithParam<CodeCase> {};
TEST_P(Region, NamesOneToSixAndCodeZeroOtherwise)
{
    EXPECT_EQ(T::region(GetParam().code), QString::fromLatin1(GetParam().text));
}
// Codes on either side of 1 to 6 fall back to the text of code 0 instead of an empty one.
INSTANTIATE_TEST_SUITE_P(Cases, Region,
                         ::testing::Values(CodeCase{0, "0 - No region code"}, CodeCase{7, "0 - No region code"},
                                           CodeCase{-1, "0 - No region code"}, CodeCase{-300, "0 - No region code"},
                                           CodeCase{1, "1 - U.S.A., Canada"}, CodeCase{6, "6 - China"}));

class Mpaa : public ::testing::TestWithParam<CodeCase> {};
TEST_P(Mpaa, NamesOneToSevenNothingBelowAndGAbove)
{
    EXPECT_EQ(T::mpaa(GetParam().code), QString::fromLatin1(GetParam().text));
}
// The two sides of the range differ: 0 and below give no text, while 8 and above give "G", the
// same as code 1.
INSTANTIATE_TEST_SUITE_P(Cases, Mpaa,
                         ::testing::Values(CodeCase{0, ""}, CodeCase{-2, ""}, CodeCase{8, "G"}, CodeCase{90, "G"},
                                           CodeCase{1, "G"}, CodeCase{3, "PG-13"}, CodeCase{7, "Not Rated"}));

class CaseType : public ::testing::TestWithParam<CodeCase> {};
TEST_P(CaseType, NamesOneToSixAndNothingElse)
{
    EXPECT_EQ(T::caseType(GetParam().code), QString::fromLatin1(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(Cases, CaseType,
                         ::testing::Values(CodeCase{0, ""}, CodeCase{7, ""}, CodeCase{-1, ""},
                                           CodeCase{1, "Keep Case"}, CodeCase{6, "Hub"}));

TEST(ProfileTexts, UpcYearAndDates)
{
    EXPECT_EQ(T::upc(QStringLiteral("0123456789")), QStringLiteral("01234-56789"));
    // The dash goes in after the fifth character. A shorter text is kept whole and gets the dash
    // at its end.
    EXPECT_EQ(T::upc(QStringLiteral("012")), QStringLiteral("012-"));
    // The first argument says whether the year is blank. A year that is present but 0 is still
    // written as "0".
    EXPECT_EQ(T::productionYear(true, 0), QString());
    EXPECT_EQ(T::productionYear(false, 0), QStringLiteral("0"));
    EXPECT_EQ(T::productionYear(false, 1998), QStringLiteral("1998"));
    EXPECT_EQ(T::shortDate(QDate()), QString());
    // The expected text comes from the system locale too, so the test does not depend on the
    // machine's date format.
    EXPECT_EQ(T::shortDate(QDate(2001, 3, 15)), QLocale::system().toString(QDate(2001, 3, 15), QLocale::ShortFormat));
}

struct ListCase
{
    std::array<int, 3> ids;
    const char *text;
};

// Studio names as the lookup gives them: 9 is not in the table.
QString studioName(int id)
{
    static const QHash<int, QString> names{{5, QStringLiteral("Five")}, {7, QStringLiteral("Seven")},
                                           {8, QStringLiteral("Eight")}};
    // QHash::value gives an empty string for an id without an entry, which is how an unknown
    // studio reaches the list.
    return names.value(id);
}

class StudioList : public ::testing::TestWithParam<ListCase> {};
TEST_P(StudioList, NestsEachNameUnderThePreviousOne)
{
    EXPECT_EQ(T::nestedList(GetParam().ids, &studioName), QString::fromLatin1(GetParam().text));
}
// The list ends at the first id that is 0 or negative, so {5, 0, 7} stops after "Five". An id
// without a name does not end it: {5, 9, 8} keeps the empty place between two separators.
INSTANTIATE_TEST_SUITE_P(Cases, StudioList,
                         ::testing::Values(ListCase{{0, 5, 7}, ""}, ListCase{{5, 0, 7}, "Five"},
                                           ListCase{{5, 7, 0}, "Five, Seven"},
                                           ListCase{{5, 7, 8}, "Five, Seven, Eight"},
                                           ListCase{{5, 9, 8}, "Five, , Eight"}, ListCase{{-1, 5, 7}, ""}));

class GenreList : public ::testing::TestWithParam<ListCase> {};
TEST_P(GenreList, NestsTheVocabularyNames)
{
    EXPECT_EQ(T::nestedList(GetParam().ids, &T::genre), QString::fromLatin1(GetParam().text));
}
// Genre code 20 has no name, so {20, 19, 0} starts with an empty place and its separator. In {19,
// 0, 2} the zero cuts off the 2 behind it.
INSTANTIATE_TEST_SUITE_P(Cases, GenreList,
                         ::testing::Values(ListCase{{0, 5, 0}, ""}, ListCase{{5, 0, 0}, "Classic"},
                                           ListCase{{7, 17, 16}, "Drama, Romance, Adventure"},
                                           ListCase{{20, 19, 0}, ", Anime"}, ListCase{{19, 0, 2}, "Anime"}));

TEST(ProfileTexts, EscapeAmpersandsDoublesEveryOne)
{
    EXPECT_EQ(EscapeAmpersands(QStringLiteral("Tom & Jerry")), QStringLiteral("Tom && Jerry"));
    EXPECT_EQ(EscapeAmpersands(QStringLiteral("&&&")), QStringLiteral("&&&&&&"));
    EXPECT_EQ(EscapeAmpersands(QStringLiteral("No mark")), QStringLiteral("No mark"));
}

TEST(ProfileTexts, ReviewStarsAndHint)
{
    EXPECT_EQ(T::litStarsWidth(0), 0);
    // Each lit star takes 12 pixels: 7 * 12 = 84, and the full nine give 108, the width of the
    // star strip.
    EXPECT_EQ(T::litStarsWidth(7), 84);
    EXPECT_EQ(T::litStarsWidth(9), 108);
    EXPECT_EQ(T::reviewHint(0, QStringLiteral("x")), QStringLiteral("Not reviewed"));
    EXPECT_EQ(T::reviewHint(9, QStringLiteral("x")), QStringLiteral("Loved it"));
    // Levels outside 0 to 9 hand back the text passed in, so a hint already on show can be kept.
    EXPECT_EQ(T::reviewHint(10, QStringLiteral("Liked it")), QStringLiteral("Liked it"));
    EXPECT_EQ(T::reviewHint(-1, QStringLiteral("Liked it")), QStringLiteral("Liked it"));
}

} // namespace
