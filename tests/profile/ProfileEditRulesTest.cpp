// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Reading the editor's boxes: numbers, running time, dates; the checks of
// Save and the row it writes.
#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "base/MovaraError.h"
#include "database/CollectionRow.h"
#include "profile/ProfileEditForm.h"
#include "profile/ProfileEditRules.h"

#include <gtest/gtest.h>

namespace {

using namespace ProfileEditRules;

// Follows a profile's values from the row into the editor's text boxes and back. editFormOf fills
// a ProfileEditForm from a CollectionRow, validateEditForm lists what cannot be saved, and
// writeEditForm reads the texts into the row. The small readers of numbers, running times and
// dates are tested on their own first, then the form as a whole. Locale and current day are passed
// in, so results do not depend on the machine. This day decides the century of a year typed with
// two digits.
const QDate Today(2024, 3, 15);

// Shared by two suites. For DecimalOrZero the minutes are simply the integer expected.
struct NumberCase
{
    const char *text;
    int minutes;
};

class RunningTime : public ::testing::TestWithParam<NumberCase> {};
TEST_P(RunningTime, IsHoursAndMinutesAroundTheFirstColonOrMinutes)
{
    EXPECT_EQ(runningTimeMinutes(QString::fromUtf8(GetParam().text)), GetParam().minutes);
}
// "2:05" is 2 * 60 + 5 = 125. A part that is no number counts as 0, so "1:xx" is 60, and so is
// "1:2:3", whose rest after the first colon is "2:3". Values too large for an int give 0 instead
// of wrapping, also when only the hours times 60 overflow, as in 2147483647:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunningTime,
    ::testing::Values(NumberCase{"2:05", 125}, NumberCase{"2:", 120}, NumberCase{":45", 45}, NumberCase{"letters", 0},
                      NumberCase{"1:30", 90}, NumberCase{"90", 90}, NumberCase{"", 0}, NumberCase{"1:xx", 60},
                      NumberCase{"x:30", 30}, NumberCase{" 95 ", 95}, NumberCase{"1:2:3", 60},
                      NumberCase{"99999999999", 0}, NumberCase{"2147483647:00", 0}));

class DecimalOrZero : public ::testing::TestWithParam<NumberCase> {};
TEST_P(DecimalOrZero, ReadsADecimalIntegerOrGivesZero)
{
    EXPECT_EQ(decimalOrZero(QString::fromUtf8(GetParam().text)), GetParam().minutes);
}
// Blanks around the number are ignored, but anything else that is not part of a decimal integer
// makes the whole text 0: "12a" does not become 12, nor "0x10" 16.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalOrZero,
                         ::testing::Values(NumberCase{"1999", 1999}, NumberCase{" 12 ", 12}, NumberCase{"-3", -3},
                                           NumberCase{"", 0}, NumberCase{"12a", 0}, NumberCase{"0x10", 0},
                                           NumberCase{"1 2", 0}));

TEST(Int16Columns, ValuesOutsideTheColumnAreRefusedWithTheColumnsName)
{
    // Both ends of the 16-bit range are still accepted and come back unchanged.
    EXPECT_EQ(fittedToInt16(32767, QStringLiteral("X")), 32767);
    EXPECT_EQ(fittedToInt16(-32768, QStringLiteral("X")), -32768);
    try {
        fittedToInt16(99999, QStringLiteral("PRODUCTION_YEAR"));
        // Reached only when nothing was thrown, so a value quietly cut to size fails the test.
        FAIL() << "no error";
    } catch (const MovaraError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("99999 is not a valid value for field 'PRODUCTION_YEAR'. The allowed range "
                                           "is -32768 to 32767."));
    }
}

// --- dates -----------------------------------------------------------------------

struct DateCase
{
    const char *locale;
    const char *text;
    // An empty box and an unreadable one both give a null date; only this flag tells them apart.
    bool valid;
    QDate date;
};

class DateBoxes : public ::testing::TestWithParam<DateCase> {};
TEST_P(DateBoxes, ReadTheShortDateFormWithTheYearInFullOrTwoDigits)
{
    const DateCase &c = GetParam();
    const DateBox box = readDateBox(QString::fromUtf8(c.text), QLocale(QString::fromLatin1(c.locale)), Today);
    EXPECT_EQ(box.valid, c.valid);
    EXPECT_EQ(box.date, c.date);
}
// The order of day and month comes from the locale alone: 13/1/2005 is refused in en_US, not
// reread with the day first. Seen from 2024, year 05 is 2005, 80 is 1980 and 73 is 2073. A box
// that is empty or holds only blanks is valid and means no date.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateBoxes,
    ::testing::Values(DateCase{"en_US", "", true, QDate()}, DateCase{"en_US", "   ", true, QDate()},
                      DateCase{"en_US", "6/1/2005", true, QDate(2005, 6, 1)},
                      DateCase{"en_US", "6/1/05", true, QDate(2005, 6, 1)},
                      DateCase{"en_US", "6/1/80", true, QDate(1980, 6, 1)},
                      DateCase{"en_US", "6/1/73", true, QDate(2073, 6, 1)},
                      DateCase{"en_US", "13/1/2005", false, QDate()}, DateCase{"en_US", "2005-06-01", false, QDate()},
                      DateCase{"en_US", "tomorrow", false, QDate()},
                      DateCase{"de_DE", "01.06.2005", true, QDate(2005, 6, 1)},
                      DateCase{"de_DE", "6/1/2005", false, QDate()},
                      DateCase{"C", "1 Jun 2005", true, QDate(2005, 6, 1)},
                      DateCase{"C", "1/6/2005", false, QDate()}));

TEST(DateBoxes, TheTextOfADateReadsBackAsTheSameDate)
{
    for (const char *name : {"en_US", "de_DE", "C", "en_GB", "ja_JP"}) {
        const QLocale locale{QString::fromLatin1(name)};
        // The years need four digits to survive: 2099 written as 99 would read back as 1999, as
        // 7/4/99 does in a test further down.
        for (const QDate &date : {QDate(1950, 12, 31), QDate(2005, 6, 1), QDate(2099, 1, 2)}) {
            const QString text = dateBoxText(date, locale);
            EXPECT_EQ(readDateBox(text, locale, Today).date, date) << name << " " << text.toStdString();
        }
        // A missing date gives an empty box, which readDateBox accepts as no date, so that round
        // trip holds too.
        EXPECT_TRUE(dateBoxText(QDate(), locale).isEmpty());
    }
}

// --- validation ------------------------------------------------------------------

struct ValidationCase
{
    const char *name;
    const char *title;
    const char *purchase;
    const char *release;
    const char *message;  // after the heading; empty when valid
    // Set by the title check alone; a wrong date adds its line to the message but leaves this
    // false.
    bool titleInvalid;
};

class Validation : public ::testing::TestWithParam<ValidationCase> {};
TEST_P(Validation, PutsEachNewLineInFrontOfThoseFoundBefore)
{
    const ValidationCase &c = GetParam();
    ProfileEditForm form;
    form.title = QString::fromUtf8(c.title);
    form.purchaseDate = QString::fromUtf8(c.purchase);
    form.dvdRelease = QString::fromUtf8(c.release);
    const ProfileEditErrors errors = validateEditForm(form, QLocale(QStringLiteral("en_US")), Today);
    // Looks at the first character: an empty message means the form is valid, and then not even
    // the heading may appear.
    const QString expected = *c.message ? QStringLiteral("The following errors were found:\r") + QString::fromUtf8(c.message)
                                        : QString();
    EXPECT_EQ(errors.message, expected);
    EXPECT_EQ(errors.titleInvalid, c.titleInvalid);
}
// The lines come out in reverse order of the checks: title first, then purchase date, then release
// date, each put in front, so with all three wrong the release date leads. A title of blanks is
// invalid, one with blanks in front is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, Validation,
    ::testing::Values(
        ValidationCase{"Valid", "Alien", "6/1/2005", "", "", false},
        ValidationCase{"LeadingBlanksAreATitle", "  Alien", "", "", "", false},
        ValidationCase{"BlankOnlyTitle", "   ", "", "", " - Title is invalid.\r", true},
        ValidationCase{"EmptyTitle", "", "", "", " - Title is invalid.\r", true},
        ValidationCase{"PurchaseDate", "Alien", "31/31/2005", "", " - Purchase Date is invalid.\r", false},
        ValidationCase{"ReleaseDate", "Alien", "", "soon", " - DVD Release Date is invalid.\r", false},
        ValidationCase{"AllThree", " ", "x", "y",
                       " - DVD Release Date is invalid.\r - Purchase Date is invalid.\r - Title is invalid.\r", true},
        ValidationCase{"TitleAndRelease", "", "", "y", " - DVD Release Date is invalid.\r - Title is invalid.\r",
                       true}),
    [](const auto &info) { return std::string(info.param.name); });

// --- the row Save writes ------------------------------------------------------------

CollectionRow fullRow()
{
    // Leaves the third genre, audio tracks 2 to 8 and several of the format, feature and subtitle
    // boxes unset, so the tests can see what saving makes of blank columns.
    CollectionRow row = CatalogueFixture::title(QStringLiteral("1234567890"), QStringLiteral("Alien"), 1979, 12);
    row.setDate(Col::DVD_RELEASE, QDate(1999, 10, 5));
    row.setDate(Col::PURCH_DATE, QDate(2001, 2, 3));
    row.setInteger(Col::RUNNING_TIME, 117);
    row.setInteger(Col::MPAA_ID, 4);
    row.setInteger(Col::CASE_ID, 2);
    row.setInteger(Col::REGION, 1);
    row.setInteger(Col::GENRE_ID1, 5);
    row.setInteger(Col::GENRE_ID2, 8);
    row.setInteger(Col::DIRECTOR_ID, 3);
    row.setInteger(Col::REVIEW_ID, 7);
    row.setText(Col::ASPECT_RATIO, QStringLiteral("1.85"));
    row.setBoolean(Col::FRMT_LBX, true);
    row.setBoolean(Col::FRMT_16X9, true);
    row.setBoolean(Col::FRMT_DUALLYR, true);
    row.setBoolean(Col::FTR_COMMENTARY, true);
    row.setBoolean(Col::STL_SPANISH, true);
    row.setText(Col::FTR_OTHER, QStringLiteral("Storyboards"));
    row.setText(Col::OVERVIEW, QStringLiteral("In space no one can hear you scream."));
    row.setInteger(Col::audioLang(1), 1);
    row.setInteger(Col::audioComp(1), 1);
    row.setInteger(Col::audioChannels(1), 5);
    // Not one of the editor's values; it is here to show that saving leaves it alone.
    row.setText(Col::LOANED_TO, QStringLiteral("Ann"));
    return row;
}

TEST(EditForm, SavingWhatWasFilledInKeepsEveryValueAndZeroesTheBlankGenre)
{
    // Dates and numbers pass through text on their way, so the round trip is repeated for locales
    // with different date forms.
    for (const char *name : {"en_US", "C", "de_DE"}) {
        const QLocale locale{QString::fromLatin1(name)};
        const CollectionRow before = fullRow();
        // Starts as a copy because writeEditForm fills in an existing row and leaves the columns
        // it does not edit as they are.
        CollectionRow after = before;
        writeEditForm(editFormOf(before, locale), after, locale, Today);
        CollectionRow expected = before;
        expected.setInteger(Col::GENRE_ID3, 0);
        // Track 1 is set in fullRow; the other seven are blank and are saved as zeros.
        for (int n = 2; n <= 8; ++n)
            for (Col::Index c : {Col::audioLang(n), Col::audioComp(n), Col::audioChannels(n)})
                expected.setInteger(c, 0);
        // Boxes never set in fullRow show as unchecked and are stored as false, no longer blank.
        for (Col::Index c : {Col::FRMT_PNS, Col::FRMT_FULLFRM, Col::FRMT_DUALSIDE, Col::FTR_SCENEACC,
                             Col::FTR_TRAILER, Col::FTR_DELETED, Col::FTR_MAKINGOF, Col::FTR_PRODNOTES, Col::FTR_GAME,
                             Col::STL_ENGLISH, Col::STL_FRENCH, Col::STL_JAPANESE, Col::STL_CHINESE, Col::STL_OTHER})
            expected.setBoolean(c, false);
        // Compares every column, not just the editor's, so a change to one that should have been
        // left alone shows up by name.
        for (int c = 0; c < Col::Count; ++c)
            EXPECT_EQ(after.storeValue(Col::Index(c)), expected.storeValue(Col::Index(c)))
                << name << " " << Col::name(Col::Index(c)).toStdString();
    }
}

TEST(EditForm, TypedValuesAreReadByTheirRules)
{
    const QLocale locale(QStringLiteral("en_US"));
    CollectionRow row = fullRow();
    ProfileEditForm form = editFormOf(row, locale);
    form.title = QStringLiteral("  Aliens");
    form.productionYear = QStringLiteral("nineteen");
    form.collectionNumber = QStringLiteral("");
    form.runningTime = QStringLiteral("2:05");
    form.purchaseDate = QString();
    // Two digits again: seen from Today, 99 is 1999.
    form.dvdRelease = QStringLiteral("7/4/99");
    // -1 is a list with nothing picked and is stored as 0. Otherwise the id is the position plus
    // one, so case type position 5 below becomes 6.
    form.mpaaPosition = -1;
    form.caseTypePosition = 5;
    form.regionPosition = -1;
    // fullRow has 16 x 9 set as well; turning widescreen off must not clear it.
    form.video.setWidescreen(false);
    // The tracks count from 0 and the columns from 1, so tracks[2] goes to the columns of track 3.
    form.tracks[2] = AudioTrack{3, 2, 1};
    form.chosenDirector = 9;
    writeEditForm(form, row, locale, Today);
    EXPECT_EQ(row.name(), QStringLiteral("  Aliens"));
    EXPECT_EQ(row.integer(Col::PRODUCTION_YEAR), 0);
    // An empty number box stores a real 0. The blank check is needed because integer() alone would
    // not tell the two apart. An empty date box, in contrast, blanks its column.
    EXPECT_FALSE(row.isBlank(Col::COLLECTION_NUMBER));
    EXPECT_EQ(row.integer(Col::COLLECTION_NUMBER), 0);
    EXPECT_EQ(row.integer(Col::RUNNING_TIME), 125);
    EXPECT_TRUE(row.isBlank(Col::PURCH_DATE));
    EXPECT_EQ(row.date(Col::DVD_RELEASE), QDate(1999, 7, 4));
    EXPECT_EQ(row.integer(Col::MPAA_ID), 0);
    EXPECT_EQ(row.integer(Col::CASE_ID), 6);
    EXPECT_EQ(row.integer(Col::REGION), 0);
    EXPECT_FALSE(row.boolean(Col::FRMT_LBX));
    EXPECT_TRUE(row.boolean(Col::FRMT_16X9)) << "a disabled 16 x 9 box is stored as shown";
    EXPECT_EQ(row.integer(Col::audioLang(3)), 3);
    EXPECT_EQ(row.integer(Col::audioComp(3)), 2);
    EXPECT_EQ(row.integer(Col::audioChannels(3)), 1);
    EXPECT_EQ(row.integer(Col::DIRECTOR_ID), 9);
    EXPECT_EQ(row.text(Col::LOANED_TO), QStringLiteral("Ann")) << "the owner's other data is not the editor's";
}

TEST(EditForm, NoDirectorPickedKeepsTheDirectorAndGenresStayWhenSet)
{
    const QLocale locale(QStringLiteral("en_US"));
    CollectionRow row = fullRow();
    writeEditForm(editFormOf(row, locale), row, locale, Today);
    // chosenDirector was not touched, and the row keeps director 3 instead of getting 0.
    EXPECT_EQ(row.integer(Col::DIRECTOR_ID), 3);
    EXPECT_EQ(row.integer(Col::GENRE_ID1), 5);
    EXPECT_EQ(row.integer(Col::GENRE_ID2), 8);
    EXPECT_EQ(row.integer(Col::GENRE_ID3), 0);
}

TEST(EditForm, ABlankRowFillsEmptyBoxesAndPicksNothing)
{
    CollectionRow blank;
    // These ids have no entry in their lists, so the positions must come out as -1, just as for
    // the case type, which is not set at all.
    blank.setInteger(Col::MPAA_ID, 8);
    blank.setInteger(Col::REGION, 7);
    const ProfileEditForm form = editFormOf(blank, QLocale(QStringLiteral("en_US")));
    // A blank number fills an empty box, not "0", although saving that empty box would then store
    // 0.
    EXPECT_TRUE(form.productionYear.isEmpty());
    EXPECT_TRUE(form.collectionNumber.isEmpty());
    EXPECT_TRUE(form.runningTime.isEmpty());
    EXPECT_TRUE(form.dvdRelease.isEmpty());
    EXPECT_EQ(form.mpaaPosition, -1);
    EXPECT_EQ(form.caseTypePosition, -1);
    EXPECT_EQ(form.regionPosition, -1);
}

TEST(EditForm, ANumberTooLargeForItsColumnIsRefusedAndTheRowKept)
{
    const QLocale locale(QStringLiteral("en_US"));
    const CollectionRow before = fullRow();
    // Pairs each box with the column its error must name, so one loop tries all three. 40000 is
    // above the column limit of 32767; as a running time without a colon it is plain minutes.
    for (const auto &[box, column] : {std::pair{&ProfileEditForm::productionYear, "PRODUCTION_YEAR"},
                                      std::pair{&ProfileEditForm::collectionNumber, "COLLECTION_NUMBER"},
                                      std::pair{&ProfileEditForm::runningTime, "RUNNING_TIME"}}) {
        CollectionRow row = before;
        ProfileEditForm form = editFormOf(row, locale);
        // A second, valid change: if the row were written column by column until the error, the
        // new title would remain and the comparison below would fail.
        form.title = QStringLiteral("Changed");
        form.*box = QStringLiteral("40000");
        try {
            writeEditForm(form, row, locale, Today);
            // ADD_FAILURE does not leave the test, so the remaining boxes are still tried.
            ADD_FAILURE() << column;
        } catch (const MovaraError &e) {
            EXPECT_TRUE(e.text().contains(QString::fromLatin1(column))) << e.text().toStdString();
        }
        // Saving is all or nothing: after the error the whole row equals the one before.
        EXPECT_EQ(row, before) << column;
    }
    CollectionRow row = before;
    ProfileEditForm form = editFormOf(row, locale);
    // 546 * 60 + 7 = 32767, the largest value the column takes, so the limit applies to the total
    // minutes and this one is saved.
    form.runningTime = QStringLiteral("546:07");
    writeEditForm(form, row, locale, Today);
    EXPECT_EQ(row.integer(Col::RUNNING_TIME), 32767);
}

} // namespace
