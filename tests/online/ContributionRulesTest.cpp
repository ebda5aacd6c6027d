// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "database/CollectionRow.h"
#include "online/ContributionRules.h"
#include "settings/AppSettings.h"

#include <gtest/gtest.h>

namespace {

using namespace ContributionRules;

// A profile that breaks no rule, with the title given.
CollectionRow acceptable(const QString &title)
{
    // The year and the one video format each satisfy a rule, which leaves the title as the only
    // possible source of an error. Tests of the other rules undo exactly one of these values.
    CollectionRow row;
    row.setText(Col::UPC, QStringLiteral("0123456789"));
    row.setText(Col::NAME, title);
    row.setInteger(Col::PRODUCTION_YEAR, 1999);
    row.setBoolean(Col::FRMT_LBX, true);
    return row;
}

struct TitleCase
{
    const char *name;
    QString title;
    bool refused;
};

// GoogleTest finds this by the argument's type and prints the case name on a failure, where it
// would otherwise dump the bytes of the struct. It has to stay in the same namespace as TitleCase.
void PrintTo(const TitleCase &c, std::ostream *os) { *os << c.name; }

class TitleRule : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(TitleRule, RefusesTheWordTheOrAFollowedByABlank)
{
    // Compares the whole list, so a title that is refused must give this one line and nothing
    // else.
    const QStringList lines = errors(acceptable(GetParam().title));
    EXPECT_EQ(lines, GetParam().refused ? QStringList{ArticleTitle} : QStringList());
}

// The word must open the title and a blank must follow it, in any mix of capitals. "The" alone and
// "The-Abyss" therefore pass, and so does " The Abyss", since a leading blank is not trimmed away.
// "An" is not among the refused words.
INSTANTIATE_TEST_SUITE_P(ContributionRules, TitleRule,
                         ::testing::Values(TitleCase{"The", QStringLiteral("The Abyss"), true},
                                           TitleCase{"the", QStringLiteral("the abyss"), true},
                                           TitleCase{"THE", QStringLiteral("THE ABYSS"), true},
                                           TitleCase{"tHe", QStringLiteral("tHe Abyss"), true},
                                           TitleCase{"A", QStringLiteral("A Bug's Life"), true},
                                           TitleCase{"a", QStringLiteral("a bug's life"), true},
                                           TitleCase{"Theodora", QStringLiteral("Theodora"), false},
                                           TitleCase{"Alien", QStringLiteral("Alien"), false},
                                           TitleCase{"TheWordAlone", QStringLiteral("The"), false},
                                           TitleCase{"AAlone", QStringLiteral("A"), false},
                                           TitleCase{"An", QStringLiteral("An American Tail"), false},
                                           TitleCase{"TheWithoutBlank", QStringLiteral("The-Abyss"), false},
                                           TitleCase{"LeadingBlank", QStringLiteral(" The Abyss"), false},
                                           TitleCase{"ArticleLater", QStringLiteral("Abyss, The"), false},
                                           TitleCase{"Empty", QString(), false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ContributionRules, AnyOneOfTheThreeVideoFormatsWillDo)
{
    for (Col::Index format : {Col::FRMT_LBX, Col::FRMT_PNS, Col::FRMT_FULLFRM}) {
        CollectionRow row = acceptable(QStringLiteral("Alien"));
        // Clearing comes before setting because the first pass tests this very format; the other
        // way round it would end with none.
        row.setBoolean(Col::FRMT_LBX, false);
        row.setBoolean(format, true);
        EXPECT_TRUE(errors(row).isEmpty()) << int(format);
    }
    CollectionRow widescreenOnly = acceptable(QStringLiteral("Alien"));
    widescreenOnly.setBoolean(Col::FRMT_LBX, false);
    // The 16X9 flag alone does not count as a video format, so the rule must still report that
    // none is given.
    widescreenOnly.setBoolean(Col::FRMT_16X9, true);
    EXPECT_EQ(errors(widescreenOnly), QStringList{NoVideoFormats});
}

TEST(ContributionRules, AYearOfZeroOrNoneIsBlank)
{
    CollectionRow zero = acceptable(QStringLiteral("Alien"));
    zero.setInteger(Col::PRODUCTION_YEAR, 0);
    EXPECT_EQ(errors(zero), QStringList{YearBlank});
    // A blank field and a stored 0 are different states of the row, and both have to give the same
    // error.
    CollectionRow blank = acceptable(QStringLiteral("Alien"));
    blank.setBlank(Col::PRODUCTION_YEAR);
    EXPECT_EQ(errors(blank), QStringList{YearBlank});
}

TEST(ContributionRules, AllThreeErrorsComeInTheOrderOfTheRulesUnderOneHeading)
{
    // An untouched row has neither a year nor a format, so the title is all it takes to break the
    // third rule too.
    CollectionRow row;
    row.setText(Col::NAME, QStringLiteral("The Abyss"));
    const QStringList lines = errors(row);
    EXPECT_EQ(lines, (QStringList{YearBlank, NoVideoFormats, ArticleTitle}));
    // Lines end in a carriage return, not a line feed: two after the heading, then one after each
    // error, the last included. Each error gets "- " in front.
    EXPECT_EQ(errorMessage(lines),
              QStringLiteral("Please correct the following errors before contributing this DVD:\r\r"
                             "- Production Year is blank.\r- No Video Formats specified.\r"
                             "- Titles cannot start with 'A' or 'The'.\r"));
}

TEST(ContributionRules, OptionsNeedAMailServerAndAContributorName)
{
    // Fresh settings hold neither value. The steps then try the server alone, both, and the name
    // alone, so only the pair may count as complete.
    AppSettings s;
    EXPECT_FALSE(optionsComplete(s));
    s.mailServer = QStringLiteral("mail.example");
    EXPECT_FALSE(optionsComplete(s));
    s.contributorName = QStringLiteral("Jo");
    EXPECT_TRUE(optionsComplete(s));
    s.mailServer.clear();
    EXPECT_FALSE(optionsComplete(s));
}

} // namespace
