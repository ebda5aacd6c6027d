// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The checks of the UPC typed into the Add dialog, a typed-in row's defaults
// and the proposed collection number.
#include "GTestQt.h"
#include "CatalogueFixture.h"
#include "database/TDataMod.h"
#include "profile/AddDvdRules.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace AddDvdRules;

// Runs the Add dialog's rules as plain function calls, with no window involved. Table rows feed
// checkUpc a box text, a path and a lookup lambda that plays the collection, and the answer is
// compared as next step, trimmed UPC and message. The second UPC entry, the row made for a
// typed-in DVD and the proposed collection number have tests of their own. The number rule is
// checked on literal vectors and then on a real catalogue, which shows that the data module
// delivers the numbers in the order and form the walk needs.
struct UpcCase
{
    // Becomes the suffix of the generated test name, so googletest needs it unique within the
    // table and made of letters and digits.
    const char *name;
    const char *box;
    bool typedIn;
    Next next;
    const char *upc;
    const char *message;
};

class UpcChecks : public ::testing::TestWithParam<UpcCase> {};
TEST_P(UpcChecks, RunInOrderOnTheTrimmedUpc)
{
    const UpcCase &c = GetParam();
    QStringList looked;
    // The lambda notes what it is asked, so the test sees which text was looked up and how often.
    // It owns one ten-character and one nine-character UPC, because a short owned UPC must be
    // found too.
    const UpcCheck check = checkUpc(QString::fromUtf8(c.box), c.typedIn, [&looked](const QString &upc) {
        looked << upc;
        return upc == QStringLiteral("0000000001") || upc == QStringLiteral("123456789")
            ? std::optional<QString>(QStringLiteral("Owned Title"))
            : std::nullopt;
    });
    EXPECT_EQ(check.next, c.next);
    EXPECT_EQ(check.upc, QString::fromUtf8(c.upc));
    EXPECT_EQ(check.message, QString::fromUtf8(c.message));
    // A UPC refused for its form makes no promise about lookups. In the other cases there must be
    // exactly one, with the trimmed text: " 123456789" has to be looked up as "123456789".
    if (check.message != UpcNotValid) {
        EXPECT_EQ(looked, QStringList{QString::fromUtf8(c.upc)});
    }
}
// The length rule counts after trimming and applies to the typed-in path: " 98765432 " fills ten
// places but leaves eight characters and is refused, while the nine characters of "987654321" pass
// on the service path. Ownership is refused on both paths.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpcChecks,
    ::testing::Values(
        UpcCase{"NineCharactersTypedIn", "987654321", true, Next::Refused, "987654321", "UPC is not valid"},
        UpcCase{"NineCharactersFromTheService", "987654321", false, Next::LookUpOnService, "987654321", ""},
        UpcCase{"BlanksDoNotCount", " 98765432 ", true, Next::Refused, "98765432", "UPC is not valid"},
        UpcCase{"AnyTenCharactersAFileNameCanHold", "ab-.!x?z#%", true, Next::VerifyTypedIn, "ab-.!x?z#%", ""},
        UpcCase{"APathSeparatorTypedIn", "12345/6789", true, Next::Refused, "12345/6789", "UPC is not valid"},
        UpcCase{"TwoDotsTypedIn", "1234..6789", true, Next::Refused, "1234..6789", "UPC is not valid"},
        UpcCase{"AControlCharacterTypedIn", "12345\t6789", true, Next::Refused, "12345\t6789", "UPC is not valid"},
        UpcCase{"OwnedTypedIn", "0000000001", true, Next::Refused, "0000000001",
                "That UPC is already in your collection for\rOwned Title"},
        UpcCase{"OwnedFromTheService", "0000000001", false, Next::Refused, "0000000001",
                "That UPC is already in your collection for\rOwned Title"},
        UpcCase{"OwnedShortFromTheService", " 123456789", false, Next::Refused, "123456789",
                "That UPC is already in your collection for\rOwned Title"},
        UpcCase{"EmptyFromTheService", "  ", false, Next::LookUpOnService, "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Nothing is trimmed or normalised here, so a trailing blank on one side already fails, and a
// cancelled box and an empty answer both count as a mismatch.
TEST(UpcVerification, MustBeTheBoxTextExactly)
{
    EXPECT_TRUE(verificationMatches(QStringLiteral("0123456789"), QStringLiteral("0123456789")));
    EXPECT_FALSE(verificationMatches(QStringLiteral("0123456780"), QStringLiteral("0123456789")));
    EXPECT_FALSE(verificationMatches(QStringLiteral("0123456789"), QStringLiteral("0123456789 ")));
    EXPECT_FALSE(verificationMatches(std::nullopt, QStringLiteral("0123456789"))) << "a cancelled box answers empty";
    EXPECT_FALSE(verificationMatches(QString(), QStringLiteral("0123456789")));
}

TEST(TypedInRow, HasItsUpcReviewZeroTheDefaultRegionAndNothingElse)
{
    const CollectionRow row = typedInRow(QStringLiteral("0123456789"), 2);
    EXPECT_EQ(row.upc(), QStringLiteral("0123456789"));
    // Zero and blank are different states of a column: the review is stored as 0, not left unset.
    EXPECT_FALSE(row.isBlank(Col::REVIEW_ID));
    EXPECT_EQ(row.integer(Col::REVIEW_ID), 0);
    EXPECT_EQ(row.integer(Col::REGION), 2);
    // Walks the whole column range, so a new default added to typedInRow fails here, with the
    // column's name, until it is listed as an exception.
    for (int c = 0; c < Col::Count; ++c) {
        const auto column = Col::Index(c);
        if (column != Col::UPC && column != Col::REVIEW_ID && column != Col::REGION)
            EXPECT_TRUE(row.isBlank(column)) << Col::name(column).toStdString();
    }
}

struct NumbersCase
{
    const char *name;
    std::vector<int> numbers;
    int next;
};

class NextNumber : public ::testing::TestWithParam<NumbersCase> {};
TEST_P(NextNumber, IsTheFirstGapCountingEveryRowAtOrBelowTheCounter)
{
    // The expected values follow a counter that starts at 1 and goes up for each number at or
    // below it. For {0, 1}, 0 lifts it to 2 and 1 lifts it to 3; for {1, 2, 4} it reaches 3 and
    // stops at 4.
    EXPECT_EQ(NextCollectionNumber(GetParam().numbers), GetParam().next);
}
INSTANTIATE_TEST_SUITE_P(Cases, NextNumber,
                         ::testing::Values(NumbersCase{"Gap", {1, 2, 4}, 3}, NumbersCase{"Empty", {}, 1},
                                           NumbersCase{"ZeroAndOne", {0, 1}, 3},
                                           NumbersCase{"PastTheHighest", {1, 2, 3}, 4},
                                           NumbersCase{"Duplicate", {1, 1, 2}, 4},
                                           NumbersCase{"NoOne", {5, 6}, 1},
                                           NumbersCase{"Negative", {-5, 2}, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

// The numbers come from the catalogue in ascending order, blank ones as 0.
TEST(NextNumber, WalksTheCataloguesNumbersWithBlanksAsZero)
{
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    EXPECT_EQ(NextCollectionNumber(dm.collectionNumbersAscending()), 1);
    // Added out of order on purpose: a walk that met 4 first would stop at 1, so the answer 3
    // depends on the ascending order.
    db.addTitle(QStringLiteral("0000000004"), QStringLiteral("Delta"), 0, 4);
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Alpha"), 0, 1);
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Bravo"), 0, 2);
    EXPECT_EQ(NextCollectionNumber(dm.collectionNumbersAscending()), 3);
    // The blank number arrives as 0 and counts as a row, so 0, 1, 2, 4 lift the counter to 2, 3, 4
    // and 5.
    db.addTitle(QStringLiteral("0000000009"), QStringLiteral("Blank"));  // no number
    EXPECT_EQ(NextCollectionNumber(dm.collectionNumbersAscending()), 5);
}

} // namespace
