// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "people/NameRules.h"

#include <gtest/gtest.h>

namespace {

// Checks the text rules for people's names: capitalizing a first letter, wording the messages and
// preparing a name for storage. Each CapitalizeCase pairs an input with its result and runs as a
// test of its own, while the other rules are checked with fixed examples. The inputs are UTF-8 and
// are converted to QString before the call.
struct CapitalizeCase
{
    const char *text;
    const char *expected;
};

class CapitalizeFirstTest : public ::testing::TestWithParam<CapitalizeCase>
{
};

TEST_P(CapitalizeFirstTest, UpperCasesOnlyAFirstLetterAToZ)
{
    EXPECT_EQ(NameRules::CapitalizeFirst(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().expected));
}

// The brace follows z and the backquote precedes a in ASCII, so they catch a range check that is
// off by one. A leading blank is not skipped.
INSTANTIATE_TEST_SUITE_P(Texts, CapitalizeFirstTest,
                         ::testing::Values(CapitalizeCase{"", ""}, CapitalizeCase{"meryl", "Meryl"},
                                           CapitalizeCase{"a", "A"}, CapitalizeCase{"z ed", "Z ed"},
                                           CapitalizeCase{"mcKay jr", "McKay jr"}, CapitalizeCase{"Anna", "Anna"},
                                           CapitalizeCase{" bob", " bob"}, CapitalizeCase{"1st", "1st"},
                                           CapitalizeCase{"émile", "émile"}, CapitalizeCase{"ß", "ß"},
                                           CapitalizeCase{"{x", "{x"}, CapitalizeCase{"`x", "`x"}));

TEST(NameRulesTest, AlreadyDefinedMessagesJoinTheNamesWithOneBlankEach)
{
    // An empty middle name still brings its own separator, hence the two blanks.
    EXPECT_EQ(NameRules::actorAlreadyDefined(QStringLiteral("Meryl"), QString(), QStringLiteral("Streep")),
              QStringLiteral("Meryl  Streep is already defined."));
    EXPECT_EQ(NameRules::actorAlreadyDefined(QStringLiteral("James"), QStringLiteral("Earl"), QStringLiteral("Jones")),
              QStringLiteral("James Earl Jones is already defined."));
    EXPECT_EQ(NameRules::actorAlreadyDefined(QString(), QString(), QStringLiteral("Cher")),
              QStringLiteral("  Cher is already defined."));
    EXPECT_EQ(NameRules::directorAlreadyDefined(QStringLiteral("Ridley"), QStringLiteral("Scott")),
              QStringLiteral("Ridley Scott is already defined."));
    EXPECT_EQ(NameRules::LastNameRequired, QStringLiteral("Last name is required."));
}

TEST(NameRulesTest, StoredNamesAreTrimmedAndFitTheColumn)
{
    EXPECT_EQ(NameRules::storedName(QStringLiteral("  Anna \t")), QStringLiteral("Anna"));
    EXPECT_EQ(NameRules::storedName(QStringLiteral("   ")), QString());
    // The first 25 characters end in the blank after x, so the cut name is trimmed again to 24
    // letters.
    const QString longName = QStringLiteral("Abcdefghijklmnopqrstuvwx yz and more");
    EXPECT_EQ(NameRules::storedName(longName), QStringLiteral("Abcdefghijklmnopqrstuvwx"));
    // The leading blank goes before the cut to 25; cutting first would leave 24 letters.
    EXPECT_EQ(NameRules::storedName(QStringLiteral(" ") + QString(25, QLatin1Char('q')) + QStringLiteral("r")),
              QString(25, QLatin1Char('q')));
}

} // namespace
