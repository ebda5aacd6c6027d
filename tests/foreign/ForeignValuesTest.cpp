// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "foreign/ForeignValues.h"

#include <gtest/gtest.h>

namespace {

namespace V = ForeignValues;

// Checks how text from another catalogue's records becomes the values this program stores, from
// UPCs and names to dates, ratings and genres. Two tables, one of UPCs and one of names, drive
// parameterized tests in which a row pairs an input with its expected outcome, and plain tests
// hold the other conversions. Text that cannot be read as a year, running time, date, rating or
// genre is expected to give std::nullopt, while a refused UPC gives an empty code and a reason.
// Several tests also write a value as text and read it back, which ties the writing functions to
// the reading ones.
struct UpcCase
{
    const char *code;
    const char *upc;     // "" when none
    const char *reason;  // when none
};

class UpcRuleTest : public ::testing::TestWithParam<UpcCase>
{
};

// Both fields are compared for every row, so an accepted code must come with an empty reason and a
// refused one with an empty upc.
TEST_P(UpcRuleTest, GivesTheTenMiddleDigitsOrSaysWhyNot)
{
    const V::UpcReading r = V::catalogueUpc(QString::fromUtf8(GetParam().code));
    EXPECT_EQ(r.upc, QString::fromUtf8(GetParam().upc));
    EXPECT_EQ(r.reason, QString::fromUtf8(GetParam().reason));
}

// A UPC-A loses its first digit and its check digit: 043396062405 becomes 4339606240. The check
// digit is verified first: 3 x (0+3+9+0+2+0) + (4+3+6+6+4) = 65, which needs 5 to reach 70, so the
// same code ending in 4 is refused. An EAN-13 counts as a UPC-A only with a leading zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpcRuleTest,
    ::testing::Values(UpcCase{"043396062405", "4339606240", ""},                 // UPC-A
                      UpcCase{"0 25192 04532 5", "2519204532", ""},              // as printed under the bars
                      UpcCase{"0-78635-41234-5", "7863541234", ""},
                      UpcCase{"0078635412345", "7863541234", ""},                // EAN-13 of a UPC-A
                      UpcCase{"5123456789", "5123456789", ""},                   // ten digits as they are
                      UpcCase{"12345-67890", "1234567890", ""},                  // the catalogue's shown form
                      UpcCase{"L1234-56789", "L123456789", ""},
                      UpcCase{"043396062404", "", "the check digit of its UPC 043396062404 is wrong"},
                      UpcCase{"0078635412346", "", "the check digit of its EAN 0078635412346 is wrong"},
                      UpcCase{"9783161484100", "", "its code 9783161484100 is an ISBN, not a UPC"},
                      UpcCase{"4010324024411", "", "its EAN 4010324024411 is not a UPC-A code"},
                      UpcCase{"12345678", "", "its code 12345678 has 8 digits"},
                      UpcCase{"B00005JLXQ", "", "its code \"B00005JLXQ\" is not a UPC"},
                      UpcCase{"../1234-56789", "", "its code \"../1234-56789\" is not a UPC"},
                      UpcCase{"  ", "", "it has no UPC"}));

TEST(ForeignValuesTest, ALocalUpcIsALetterAndNineDigitsAndShowsLikeAnyOther)
{
    EXPECT_EQ(V::localUpc(0), QStringLiteral("L000000000"));
    EXPECT_EQ(V::localUpc(123456789), QStringLiteral("L123456789"));
    // The nine digits are padded with zeros, so 42 becomes L000000042, ten characters like a
    // stored UPC, and the hyphen falls after the fifth.
    EXPECT_EQ(V::shownUpc(V::localUpc(42)), QStringLiteral("L0000-00042"));
}

// A name of one word is expected in last, with first and middle empty.
struct NameCase
{
    const char *text;
    const char *first;
    const char *middle;
    const char *last;
};

class NameSplitTest : public ::testing::TestWithParam<NameCase>
{
};

// The second check sends the expected parts through nameText and back, so the written form must
// keep apart what spaces alone leave unclear, such as the first name "Mary Kate". That form is
// printed on failure.
TEST_P(NameSplitTest, SplitsAndItsWrittenFormSplitsBackTheSame)
{
    const V::PersonName expected{QString::fromUtf8(GetParam().first), QString::fromUtf8(GetParam().middle),
                                 QString::fromUtf8(GetParam().last)};
    EXPECT_EQ(V::splitName(QString::fromUtf8(GetParam().text)), expected);
    EXPECT_EQ(V::splitName(V::nameText(expected)), expected) << V::nameText(expected).toStdString();
}

// With commas the order is last, first, middle, and an empty third part still keeps "Mary Kate"
// whole as the first name. Without commas, "van" and "Jr." stay with the last name.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameSplitTest,
    ::testing::Values(NameCase{"Tom Hanks", "Tom", "", "Hanks"}, NameCase{"Samuel L. Jackson", "Samuel", "L.", "Jackson"},
                      NameCase{"Hanks, Tom", "Tom", "", "Hanks"}, NameCase{"Ludwig van Beethoven", "Ludwig", "", "van Beethoven"},
                      NameCase{"Robert Downey Jr.", "Robert", "", "Downey Jr."}, NameCase{"Madonna", "", "", "Madonna"},
                      NameCase{"Olsen, Mary Kate, ", "Mary Kate", "", "Olsen"},
                      NameCase{"Parker, Sarah, Jessica", "Sarah", "Jessica", "Parker"},
                      NameCase{"  Audrey   Tautou ", "Audrey", "", "Tautou"}));

TEST(ForeignValuesTest, ADirectorKeepsAFirstNameOfSeveralWords)
{
    // The words before the last one all go to the first name and the middle name stays empty,
    // unlike splitName, which puts "L." in the middle.
    EXPECT_EQ(V::splitDirectorName(QStringLiteral("Jean Pierre Melville")),
              (V::PersonName{QStringLiteral("Jean Pierre"), QString(), QStringLiteral("Melville")}));
    EXPECT_EQ(V::directorText(QStringLiteral("Jean Pierre"), QStringLiteral("Melville")), QStringLiteral("Jean Pierre Melville"));
    // The first name ends in a particle, so directorText has to write a form from which
    // splitDirectorName still takes "del" as part of the first name.
    const QString odd = V::directorText(QStringLiteral("Guillermo del"), QStringLiteral("Toro"));
    EXPECT_EQ(V::splitDirectorName(odd), (V::PersonName{QStringLiteral("Guillermo del"), QString(), QStringLiteral("Toro")}));
}

TEST(ForeignValuesTest, NumbersDatesAndCodesReadAsTheEditorWouldStoreThem)
{
    EXPECT_EQ(V::year(QStringLiteral("1994-07-06")), 1994);
    EXPECT_EQ(V::year(QStringLiteral("25/10/1967")), 1967);
    EXPECT_EQ(V::year(QStringLiteral("abc")), std::nullopt);
    // Hours and minutes are added up: 1 x 60 + 35 = 95, and 2 x 60 + 4 = 124 below.
    EXPECT_EQ(V::runningTime(QStringLiteral("1:35")), 95);
    EXPECT_EQ(V::runningTime(QStringLiteral("2h 04min")), 124);
    EXPECT_EQ(V::runningTime(QStringLiteral("117 min")), 117);
    EXPECT_EQ(V::runningTime(QStringLiteral("ninety")), std::nullopt);
    EXPECT_EQ(V::date(QStringLiteral("2004-02-29")), QDate(2004, 2, 29));
    // With slashes, 15 cannot be a month, so both orders give 15 March. With dots the day comes
    // first, so 1.3.2005 is 1 March.
    EXPECT_EQ(V::date(QStringLiteral("3/15/2005")), QDate(2005, 3, 15));
    EXPECT_EQ(V::date(QStringLiteral("15/3/2005")), QDate(2005, 3, 15));
    EXPECT_EQ(V::date(QStringLiteral("1.3.2005")), QDate(2005, 3, 1));
    EXPECT_EQ(V::date(QStringLiteral("2005-02-30")), std::nullopt);
    EXPECT_EQ(V::mpaa(QStringLiteral("PG-13 (USA)")), 3);
    EXPECT_EQ(V::mpaa(QStringLiteral("Rated R")), 4);
    EXPECT_EQ(V::mpaa(QStringLiteral("Unrated")), 7);
    EXPECT_EQ(V::mpaa(QStringLiteral("U")), std::nullopt);
    EXPECT_EQ(V::review(QStringLiteral("******* (Really Liked It)")), 7);
    EXPECT_EQ(V::review(QStringLiteral("****")), 4);
    // A fraction is rescaled, not read by its numerator: 4/5 gives 7 and 9/10 gives 8. A bare 6
    // stays 6, and a bare 12 is refused.
    EXPECT_EQ(V::review(QStringLiteral("4/5")), 7);
    EXPECT_EQ(V::review(QStringLiteral("9/10")), 8);
    EXPECT_EQ(V::review(QStringLiteral("6")), 6);
    EXPECT_EQ(V::review(QStringLiteral("12")), std::nullopt);
    EXPECT_EQ(V::region(QStringLiteral("1 - U.S.A., Canada")), 1);
    EXPECT_EQ(V::region(QStringLiteral("Region 2")), 2);
    EXPECT_EQ(V::region(QStringLiteral("Region free")), 0);
    EXPECT_EQ(V::aspectRatio(QStringLiteral("2.35:1")), QStringLiteral("2.35"));
    // 16 / 9 = 1.777..., stored with two decimals as 1.78.
    EXPECT_EQ(V::aspectRatio(QStringLiteral("16:9")), QStringLiteral("1.78"));
    EXPECT_EQ(V::aspectRatio(V::aspectRatioText(QStringLiteral("1.85"))), QStringLiteral("1.85"));
}

TEST(ForeignValuesTest, VocabularyNamesMatchByFoldAndByTheirParts)
{
    EXPECT_EQ(V::genre(QStringLiteral("science fiction")), 12);
    // One part of a name with a slash is enough: this and the full "SUSPENSE/THRILLER" give the
    // same genre.
    EXPECT_EQ(V::genre(QStringLiteral("Thriller")), 14);
    EXPECT_EQ(V::genre(QStringLiteral("SUSPENSE/THRILLER")), 14);
    EXPECT_EQ(V::genre(QStringLiteral("Cult")), std::nullopt);
    EXPECT_EQ(V::flagOf(V::videoFormatNames(), QStringLiteral("pan & scan")), Col::FRMT_PNS);
    EXPECT_EQ(V::flagOf(V::extraNames(), QStringLiteral("\"Making Of\" Feature/Documentary")), Col::FTR_MAKINGOF);
    const V::AudioTrack t = V::audioTrack(QStringLiteral("French, Dolby Digital, 5.1"));
    EXPECT_EQ(t.content, 2);
    EXPECT_EQ(t.format, 1);
    EXPECT_EQ(t.channels, 1);
    // An unknown language still gives a content value, 8, where an unknown genre gives
    // std::nullopt.
    EXPECT_EQ(V::audioTrack(QStringLiteral("Klingon")).content, 8);
    EXPECT_EQ(V::audioTrackText(V::audioTrack(QStringLiteral("Music Only, DTS, 5"))), QStringLiteral("Music Only, DTS, 5"));
}

} // namespace
