// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FormatsTestSupport.h"
#include "formats/ProfileRecord.h"
#include "formats/ProfileTextForm.h"

namespace {

using namespace ProfileTextForm;

// Checks the text form in which profile field values travel, in both directions, and the splitting
// of credits that are packed into one string with quotes. Tables of literal inputs drive the
// parsers; an invalid QDate or QTime in a table entry means the text must be rejected, so one test
// body serves both outcomes. The setter tests go through a CollectionRow, where the column decides
// how the text is read and a bad value must surface as an exact error text.
TEST(ProfileTextFormTest, DatesAndTimesAreWrittenInTheServiceForms)
{
    EXPECT_EQ(formatDate(QDate(2000, 3, 15)), QStringLiteral("3/15/2000"));
    EXPECT_EQ(formatDate(QDate(1999, 12, 1)), QStringLiteral("12/1/1999"));
    // The year is padded to four digits, 5 becoming 0005, while month and day are written without
    // a leading zero.
    EXPECT_EQ(formatDate(QDate(5, 1, 2)), QStringLiteral("1/2/0005"));
    EXPECT_EQ(formatTime(QTime(16, 5, 9)), QStringLiteral("4:05:09 PM"));
    // Hour 0 has to be written as 12 AM, and hour 12 below keeps its number but turns to PM.
    EXPECT_EQ(formatTime(QTime(0, 0, 0)), QStringLiteral("12:00:00 AM"));
    EXPECT_EQ(formatTime(QTime(12, 30, 1)), QStringLiteral("12:30:01 PM"));
    EXPECT_EQ(formatDate(QDate()), QString());
}

struct DateCase
{
    const char *text;
    QDate expected;  // invalid: rejected
};

class DateParseTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(DateParseTest, ReadsFourAndTwoDigitYears)
{
    // The result stays an optional: comparing an empty one with a QDate is simply unequal, so a
    // failed parse fails the test without being dereferenced.
    const std::optional<QDate> d = parseDate(QString::fromLatin1(GetParam().text));
    if (GetParam().expected.isValid())
        EXPECT_EQ(d, GetParam().expected);
    else
        EXPECT_FALSE(d.has_value()) << d->toString().toStdString();
}

// Two-digit years turn at 30: 30 gives 1930 and 99 gives 1999, while 29 gives 2029 and 00 gives
// 2000. Surrounding blanks are tolerated, but the day must exist in its month, so 2/29/2004 passes
// and 2/30/2004 does not. Only month/day/year with slashes is taken, and a five-digit year is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateParseTest,
    ::testing::Values(DateCase{"3/15/2000", QDate(2000, 3, 15)}, DateCase{"03/05/1999", QDate(1999, 3, 5)},
                      DateCase{"3/15/99", QDate(1999, 3, 15)}, DateCase{"3/15/30", QDate(1930, 3, 15)},
                      DateCase{"3/15/29", QDate(2029, 3, 15)}, DateCase{"1/1/00", QDate(2000, 1, 1)},
                      DateCase{" 2/29/2004 ", QDate(2004, 2, 29)}, DateCase{"2/30/2004", QDate()},
                      DateCase{"13/1/2000", QDate()}, DateCase{"15.03.2000", QDate()},
                      DateCase{"2000-03-15", QDate()}, DateCase{"abc", QDate()}, DateCase{"3/15/20000", QDate()}));

struct TimeCase
{
    const char *text;
    // An invalid time marks a text to be rejected. Midnight, QTime(0, 0, 0), is valid and so
    // cannot be mistaken for that mark.
    QTime expected;
};

class TimeParseTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(TimeParseTest, ReadsTwelveAndTwentyFourHourTimes)
{
    const std::optional<QTime> t = parseTime(QString::fromLatin1(GetParam().text));
    if (GetParam().expected.isValid())
        EXPECT_EQ(t, GetParam().expected);
    else
        EXPECT_FALSE(t.has_value());
}

// The suffix decides which hours are allowed: 16:05:09 is fine alone, but 13:00:00 PM is refused
// because a twelve-hour time stops at 12. Seconds may be left off, as in 9:15, and the suffix may
// be in lower case.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeParseTest,
    ::testing::Values(TimeCase{"4:05:09 PM", QTime(16, 5, 9)}, TimeCase{"12:00:00 AM", QTime(0, 0, 0)},
                      TimeCase{"12:59:59 PM", QTime(12, 59, 59)}, TimeCase{"11:30:00 am", QTime(11, 30, 0)},
                      TimeCase{"16:05:09", QTime(16, 5, 9)}, TimeCase{"0:00:00", QTime(0, 0, 0)},
                      TimeCase{"9:15", QTime(9, 15, 0)}, TimeCase{"13:00:00 PM", QTime()},
                      TimeCase{"24:00:00", QTime()}, TimeCase{"4:60:00", QTime()}, TimeCase{"noon", QTime()}));

TEST(ProfileTextFormTest, IntegersAndLogicalValues)
{
    EXPECT_EQ(parseInteger(QStringLiteral("-42")), -42);
    EXPECT_EQ(parseInteger(QStringLiteral("+7")), 7);
    EXPECT_EQ(parseInteger(QStringLiteral("2147483647")), 2147483647);
    // One above the largest 32-bit signed value is refused, not wrapped round to a negative
    // number.
    EXPECT_FALSE(parseInteger(QStringLiteral("2147483648")).has_value());
    EXPECT_FALSE(parseInteger(QStringLiteral("12a")).has_value());
    EXPECT_FALSE(parseInteger(QStringLiteral("")).has_value());
    EXPECT_FALSE(parseInteger(QString::fromUtf8("\u0663")).has_value());  // an Arabic-Indic digit is no decimal digit here
    // A beginning of the word is enough, in either case, so "F" and "fal" both read as false.
    for (const char *f : {"F", "f", "fal", "False", "FALSE"})
        EXPECT_EQ(parseLogical(QLatin1String(f)), false) << f;
    for (const char *t : {"T", "t", "tru", "True"})
        EXPECT_EQ(parseLogical(QLatin1String(t)), true) << t;
    // "Falsey" runs past the end of the word and "Truth" leaves it after "Tru", so neither counts
    // as an abbreviation.
    for (const char *x : {"yes", "Falsey", "1", "Truth"})
        EXPECT_FALSE(parseLogical(QLatin1String(x)).has_value()) << x;
}

struct RejectCase
{
    Col::Index column;
    const char *text;
    const char *error;
};

class RejectedValueTest : public ::testing::TestWithParam<RejectCase>
{
};

TEST_P(RejectedValueTest, TheErrorNamesTheValueAndTheColumn)
{
    CollectionRow row;
    // The setter is wrapped in a lambda so that errorOf can catch what it throws. The whole
    // message is compared, so a change of wording has to be made in the table too.
    EXPECT_EQ(errorOf([&] { setFromText(row, GetParam().column, QString::fromLatin1(GetParam().text)); }),
              QString::fromLatin1(GetParam().error));
}

// 19x9 fails as a number, whereas 40000 is a good number that does not fit the column's 16 bits,
// which is why it gets the other message with the range.
INSTANTIATE_TEST_SUITE_P(
    Values, RejectedValueTest,
    ::testing::Values(
        RejectCase{Col::PRODUCTION_YEAR, "19x9", "'19x9' is not a valid integer value for field 'PRODUCTION_YEAR'."},
        RejectCase{Col::RUNNING_TIME, "40000", "40000 is not a valid value for field 'RUNNING_TIME'. The allowed range is -32768 to 32767."},
        RejectCase{Col::FRMT_LBX, "Yes", "'Yes' is not a valid boolean value for field 'FRMT_LBX'."},
        RejectCase{Col::DVD_RELEASE, "2000-03-15", "'2000-03-15' is not a valid date for field 'DVD_RELEASE'."},
        RejectCase{Col::TIMESTAMP_T, "25:00:00", "'25:00:00' is not a valid time for field 'TIMESTAMP_T'."}));

TEST(ProfileTextFormTest, BlankColumnsTravelAsTheEmptyTextAndCrcTakesZeroForNonNumbers)
{
    CollectionRow row;
    // The columns cover text, integer, boolean, date and time, so a blank of each type has to come
    // out as the same empty text.
    for (Col::Index c : {Col::NAME, Col::PRODUCTION_YEAR, Col::FRMT_LBX, Col::DVD_RELEASE, Col::TIMESTAMP_T, Col::CRC})
        EXPECT_EQ(valueText(row, c), QString()) << Col::name(c).toStdString();
    // A value is stored first so that the empty text is seen to clear the column and not merely to
    // leave it alone.
    setFromText(row, Col::PRODUCTION_YEAR, QStringLiteral("1999"));
    setFromText(row, Col::PRODUCTION_YEAR, QString());
    EXPECT_TRUE(row.isBlank(Col::PRODUCTION_YEAR));
    // PRODUCTION_YEAR throws on such text; CRC takes it as 0. The column then holds a real 0,
    // which is not the same as being blank.
    setFromText(row, Col::CRC, QStringLiteral("not a number"));
    EXPECT_EQ(row.integer(Col::CRC), 0);
    EXPECT_FALSE(row.isBlank(Col::CRC));
    setFromText(row, Col::CRC, QStringLiteral("-123456789"));
    EXPECT_EQ(valueText(row, Col::CRC), QStringLiteral("-123456789"));
    // Text that is too long is cut to the column's 40 characters without an error, unlike an
    // integer out of range.
    setFromText(row, Col::NAME, QString(50, QLatin1Char('n')));
    EXPECT_EQ(row.text(Col::NAME).size(), 40);
    // Reading accepts the short form, but writing gives the full word back.
    setFromText(row, Col::FTR_SCENEACC, QStringLiteral("t"));
    EXPECT_EQ(valueText(row, Col::FTR_SCENEACC), QStringLiteral("True"));
}

struct ActorCase
{
    const char *text;
    const char *first;
    const char *middle;
    const char *last;
    const char *role;
};

class ActorSplitTest : public ::testing::TestWithParam<ActorCase>
{
};

TEST_P(ActorSplitTest, QuotesSeparateFirstMiddleLastAndRole)
{
    const ProfileRecord::ActorCredit c = ProfileRecord::splitActor(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(c.first, QLatin1String(GetParam().first));
    EXPECT_EQ(c.middle, QLatin1String(GetParam().middle));
    EXPECT_EQ(c.last, QLatin1String(GetParam().last));
    EXPECT_EQ(c.role, QLatin1String(GetParam().role));
}

// With three quotes the parts are first, middle, last and role, and quotes after the third belong
// to the role. Two quotes leave the role empty, one leaves only first and last, and a text without
// quotes is all last name.
INSTANTIATE_TEST_SUITE_P(
    Actors, ActorSplitTest,
    ::testing::Values(ActorCase{"Keanu\"\"Reeves\"Neo", "Keanu", "", "Reeves", "Neo"},
                      ActorCase{"\"\"Cher\"Herself", "", "", "Cher", "Herself"},
                      ActorCase{"Samuel\"L.\"Jackson\"Mace \"the\" Windu", "Samuel", "L.", "Jackson", "Mace \"the\" Windu"},
                      ActorCase{"Samuel\"L.\"Jackson", "Samuel", "L.", "Jackson", ""},
                      ActorCase{"Carrie\"Fisher", "Carrie", "", "Fisher", ""},
                      ActorCase{"Madonna", "", "", "Madonna", ""}));

TEST(ProfileRecordTest, DirectorsSplitAtTheFirstQuote)
{
    using ProfileRecord::splitDirector;
    EXPECT_EQ(splitDirector(QStringLiteral("Ridley\"Scott")).first, QStringLiteral("Ridley"));
    EXPECT_EQ(splitDirector(QStringLiteral("Ridley\"Scott")).last, QStringLiteral("Scott"));
    EXPECT_EQ(splitDirector(QStringLiteral("Scott")).first, QString());
    EXPECT_EQ(splitDirector(QStringLiteral("Scott")).last, QStringLiteral("Scott"));
    // Only the first quote separates, so later ones stay in the last name.
    EXPECT_EQ(splitDirector(QStringLiteral("A\"B\"C")).last, QStringLiteral("B\"C"));
    // The separator is written even when both names are empty, which splits back into two empty
    // names.
    EXPECT_EQ(ProfileRecord::joinDirector({}), QStringLiteral("\""));
    // All three separators are kept although first and middle are empty; with fewer, the last name
    // would be read back into another part.
    EXPECT_EQ(ProfileRecord::joinActor({QString(), QString(), QStringLiteral("Cher"), QStringLiteral("Herself")}),
              QStringLiteral("\"\"Cher\"Herself"));
}

} // namespace
