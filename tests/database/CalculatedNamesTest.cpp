// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "database/CalculatedNames.h"
#include "database/TextMatch.h"

#include <gtest/gtest.h>

using namespace CalculatedNames;

namespace {

// Pins down the text rules for names and title searches, with plain strings in and out and no
// catalogue behind them. The table of actors puts each row through both name formats, so that a
// row shows which blanks and commas stay when a part is empty. The tests after it fix the cut to a
// field width, the year behind a title, and an upper-casing that leaves letters beyond a to z as
// they are.
struct ActorCase
{
    const char *first;
    const char *middle;
    const char *last;
    const char *format0;
    const char *format1;
};

class ActorFullName : public ::testing::TestWithParam<ActorCase> {};

TEST_P(ActorFullName, FollowsBothFormats)
{
    const auto c = GetParam();
    const QString first = QString::fromUtf8(c.first), middle = QString::fromUtf8(c.middle),
                  last = QString::fromUtf8(c.last);
    EXPECT_EQ(actorFullName(ActorNameFormat::FirstMiddleLast, first, middle, last, 75), QString::fromUtf8(c.format0));
    EXPECT_EQ(actorFullName(ActorNameFormat::LastFirstMiddle, first, middle, last, 75), QString::fromUtf8(c.format1));
}

// An empty part can leave its separator behind, and the blank at the end counts: "Kate" without a
// middle name gives "Winslet, Kate ". An empty last name takes its comma with it, as in "Cher ".
INSTANTIATE_TEST_SUITE_P(
    Names, ActorFullName,
    ::testing::Values(ActorCase{"James", "Earl", "Jones", "James Earl Jones", "Jones, James Earl"},
                      ActorCase{"Cher", "", "", "Cher ", "Cher "},
                      ActorCase{"", "", "Madonna", "Madonna", "Madonna, "},
                      ActorCase{"Kate", "", "Winslet", "Kate Winslet", "Winslet, Kate "},
                      ActorCase{"", "", "", "", ""}));

TEST(CalculatedNamesTest, FullNamesAreCutToTheirFieldWidth)
{
    const QString part(30, QLatin1Char('x'));
    // Three parts of 30 and two blanks make 92 characters. Widths 75 and 50 cut them; width 0
    // means no cut. The director's 30 + 1 + 30 = 61 are cut to 50.
    EXPECT_EQ(actorFullName(ActorNameFormat::FirstMiddleLast, part, part, part, 75).size(), 75);
    EXPECT_EQ(actorFullName(ActorNameFormat::FirstMiddleLast, part, part, part, 50).size(), 50);
    EXPECT_EQ(actorFullName(ActorNameFormat::FirstMiddleLast, part, part, part, 0).size(), 92);
    EXPECT_EQ(directorFullName(part, part).size(), 50);
}

TEST(CalculatedNamesTest, DirectorNameAlwaysHasTheBlank)
{
    EXPECT_EQ(directorFullName(QString(), QStringLiteral("Kubrick")), QStringLiteral(" Kubrick"));
    EXPECT_EQ(directorFullName(QStringLiteral("Ridley"), QStringLiteral("Scott")), QStringLiteral("Ridley Scott"));
}

TEST(CalculatedNamesTest, DisplayNameShowsTheYearOnlyWhenAskedAndKnown)
{
    const QString title(40, QLatin1Char('T'));
    EXPECT_EQ(displayName(QStringLiteral("Alien"), 1979, false), QStringLiteral("Alien"));
    EXPECT_EQ(displayName(QStringLiteral("Alien"), 1979, true), QStringLiteral("Alien (1979)"));
    // Year 0 stands for an unknown year, so no "(0)" appears.
    EXPECT_EQ(displayName(QStringLiteral("Alien"), 0, true), QStringLiteral("Alien"));
    EXPECT_EQ(displayName(title, 1999, true), title + QStringLiteral(" (1999)"));
    EXPECT_EQ(displayName(title, 1999, true).size(), 47);
}

TEST(TextMatchTest, OnlyLettersAToZChangeCase)
{
    EXPECT_EQ(TextMatch::upperAZ(QStringLiteral("abc xyz é ß 1")), QStringLiteral("ABC XYZ é ß 1"));
    EXPECT_TRUE(TextMatch::containsUpper(QStringLiteral("The Matrix"), QStringLiteral("MATR")));
    // The text looked for has to be upper-cased by the same a to z rule beforehand: "AMéLIE" is
    // found, "AMÉLIE" is not.
    EXPECT_TRUE(TextMatch::containsUpper(QStringLiteral("Amélie"), QStringLiteral("AMéLIE")));
    EXPECT_FALSE(TextMatch::containsUpper(QStringLiteral("Amélie"), QStringLiteral("AMÉLIE")));
    EXPECT_TRUE(TextMatch::containsUpper(QStringLiteral("anything"), QString()));
}

} // namespace
