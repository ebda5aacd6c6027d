// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "TempHome.h"
#include "database/CollectionRow.h"
#include "profile/Loans.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

#include <QFileInfo>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Checks the loan rules: due dates, the remembered renters, the entries of the loan list and the
// change written to a row. The due date cases count in days from this Monday, so weekday and
// offset are the same number. The FrequentRenters tests work on a real settings file in a
// temporary home and use its modification time to tell whether anything was written. The remaining
// tests call the rules on plain lists and on a row in memory, without a file.
const QDate Monday(2026, 3, 2);

// One start day and the due day it must give. A dueDay of 7 or more lies in the following week, so
// 7 is the next Monday.
struct DueCase
{
    int startDay;   // 0 = Monday ... 6 = Sunday
    int period;
    bool push;
    int dueDay;     // days after Monday of the start week
};

class DueDate : public ::testing::TestWithParam<DueCase> {};
TEST_P(DueDate, AddsThePeriodAndPushesWeekendsToMonday)
{
    const DueCase &c = GetParam();
    const QDateTime start(Monday.addDays(c.startDay), QTime(15, 30));
    // With push on, a Thursday start (3) and a period of 2 land on Saturday (5) and move to Monday
    // (7). A Saturday start lands on Monday by itself and is not moved again.
    const QDateTime due = Loans::DueDateFrom(start, c.period, c.push);
    EXPECT_EQ(due.date(), Monday.addDays(c.dueDay)) << "start " << start.date().toString().toStdString();
    // Neither adding days nor pushing may touch the time of day.
    EXPECT_EQ(due.time(), QTime(15, 30));
}
INSTANTIATE_TEST_SUITE_P(
    PeriodTwoPushOn, DueDate,
    ::testing::Values(DueCase{0, 2, true, 2}, DueCase{1, 2, true, 3}, DueCase{2, 2, true, 4},
                      DueCase{3, 2, true, 7}, DueCase{4, 2, true, 7}, DueCase{5, 2, true, 7},
                      DueCase{6, 2, true, 8}));
// The same starts and period without the push: only the Thursday and Friday starts differ, now
// ending on Saturday (5) and Sunday (6).
INSTANTIATE_TEST_SUITE_P(
    PeriodTwoPushOff, DueDate,
    ::testing::Values(DueCase{0, 2, false, 2}, DueCase{1, 2, false, 3}, DueCase{2, 2, false, 4},
                      DueCase{3, 2, false, 5}, DueCase{4, 2, false, 6}, DueCase{5, 2, false, 7},
                      DueCase{6, 2, false, 8}));
// The push looks at the day reached, not at whether days were added: with period 0 a Saturday
// start still moves to Monday when push is on, and stays when it is off.
INSTANTIATE_TEST_SUITE_P(
    PeriodZero, DueDate,
    ::testing::Values(DueCase{0, 0, true, 0}, DueCase{4, 0, true, 4}, DueCase{5, 0, true, 7},
                      DueCase{6, 0, true, 7}, DueCase{5, 0, false, 5}, DueCase{6, 0, false, 6}));

class FrequentRenters : public ::testing::Test
{
protected:
    // Must stay declared before store, whose initializer asks it for the file path. Members are
    // destroyed in reverse order, so the store also goes before its home does.
    TempHome home;
    std::unique_ptr<SettingsStore> store = SettingsStore::openIni(home.settingsFile());

    void put(const QStringList &names) { writeRenters(*store, names); }

    // Sets the settings file's time far back, so any write shows.
    void ageSettingsFile()
    {
        // A file system may keep times coarsely, so a write soon after put could leave the time
        // looking unchanged. Two days of distance rule that out.
        std::filesystem::last_write_time(home.settingsFile().toStdString(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
    }
    // Builds a new QFileInfo at each call, because an existing one may answer from its cache.
    QDateTime settingsFileTime() const { return QFileInfo(home.settingsFile()).lastModified(); }
};

TEST_F(FrequentRenters, LoadReadsMaxRentersEntriesWithEmptyNamesForMissingOnes)
{
    put({QStringLiteral("Ann"), QStringLiteral("Bob")});
    // Two names are stored and four asked for: the result still has four entries, the missing ones
    // empty.
    EXPECT_EQ(Loans::LoadFrequentRenters(*store, 4),
              (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"), QString(), QString()}));
    EXPECT_EQ(Loans::LoadFrequentRenters(*store, 1), QStringList{QStringLiteral("Ann")});
    EXPECT_TRUE(Loans::LoadFrequentRenters(*store, 0).isEmpty());
    // A count beyond the Options dialog's range is held to it.
    EXPECT_EQ(Loans::LoadFrequentRenters(*store, 1000000).size(), Loans::MostRenters);
    // A negative count gives an empty list, as 0 does.
    EXPECT_TRUE(Loans::LoadFrequentRenters(*store, -5).isEmpty());
}

TEST_F(FrequentRenters, TheFirstNameAgainWritesNothing)
{
    put({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Di")});
    // Has to follow put, which itself writes the file, and come before the time is taken for
    // comparison.
    ageSettingsFile();
    const QDateTime before = settingsFileTime();
    // The return value says whether the list changed. The file time confirms that false really
    // means no write.
    EXPECT_FALSE(Loans::AddFrequentRenter(*store, 4, QStringLiteral("Ann")));
    EXPECT_EQ(settingsFileTime(), before);
    // The comparison is exact: another case is another renter.
    EXPECT_TRUE(Loans::AddFrequentRenter(*store, 4, QStringLiteral("ann")));
    // The time is read straight after the call, so the write must have reached the disk by then
    // and not wait in the store.
    EXPECT_NE(settingsFileTime(), before);
}

TEST_F(FrequentRenters, TheThirdMovesToTheFrontAndTheFirstTwoShiftDown)
{
    put({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Di")});
    // Only the names in front of the old place move: Ann and Bob go down by one, while Di, behind
    // Cy, keeps the fourth place.
    EXPECT_TRUE(Loans::AddFrequentRenter(*store, 4, QStringLiteral("Cy")));
    EXPECT_EQ(readRenters(*store, 4), (QStringList{QStringLiteral("Cy"), QStringLiteral("Ann"),
                                                   QStringLiteral("Bob"), QStringLiteral("Di")}));
}

TEST_F(FrequentRenters, ANewNameComesFirstAndTheLastDropsOut)
{
    // Five names are stored but the list is four long, so the fifth shows what happens to entries
    // past the limit.
    put({QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy"), QStringLiteral("Di"),
         QStringLiteral("Beyond")});
    EXPECT_TRUE(Loans::AddFrequentRenter(*store, 4, QStringLiteral("Eve")));
    // Di falls out of the fourth place. "Beyond" stays in the fifth, since the update rewrites
    // only the first four.
    EXPECT_EQ(readRenters(*store, 5), (QStringList{QStringLiteral("Eve"), QStringLiteral("Ann"),
                                                   QStringLiteral("Bob"), QStringLiteral("Cy"),
                                                   QStringLiteral("Beyond")}));
}

TEST_F(FrequentRenters, MaxRentersZeroRemembersNothing)
{
    put({QStringLiteral("Ann")});
    ageSettingsFile();
    const QDateTime before = settingsFileTime();
    EXPECT_FALSE(Loans::AddFrequentRenter(*store, 0, QStringLiteral("Eve")));
    EXPECT_EQ(settingsFileTime(), before);
    // A limit of 0 stops the remembering but does not erase what was stored under a larger limit.
    EXPECT_EQ(readRenters(*store, 1), QStringList{QStringLiteral("Ann")});
    // Without remembered names the list still offers a loan to a name typed in by the owner.
    const auto entries = Loans::pickListEntries(QString(), Loans::LoadFrequentRenters(*store, 0));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, QStringLiteral("Loan to custom..."));
}

TEST(FrequentRentersList, UpdateRule)
{
    const QStringList four{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    // No value means there is nothing to store: the name is already first, or, in the next check,
    // the list has no places at all.
    EXPECT_FALSE(Loans::frequentRentersAfter(four, QStringLiteral("A")).has_value());
    EXPECT_FALSE(Loans::frequentRentersAfter(QStringList(), QStringLiteral("A")).has_value());
    // The last name moves to the front and the three before it shift down, so nothing drops out.
    EXPECT_EQ(*Loans::frequentRentersAfter(four, QStringLiteral("D")),
              (QStringList{QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // The length never grows: in a list of one, the new name replaces the old.
    EXPECT_EQ(*Loans::frequentRentersAfter({QStringLiteral("A")}, QStringLiteral("Z")), QStringList{QStringLiteral("Z")});
    // An empty slot is a name like any other for the shift.
    EXPECT_EQ(*Loans::frequentRentersAfter({QStringLiteral("A"), QString(), QString()}, QStringLiteral("Z")),
              (QStringList{QStringLiteral("Z"), QStringLiteral("A"), QString()}));
}

TEST(LoanPickList, EntriesAtHomeAndOnLoan)
{
    // The empty name in the middle stands for an unused place and must not become an entry, so
    // three renters give two loan entries plus the custom one.
    const QStringList renters{QStringLiteral("Ann"), QString(), QStringLiteral("Cy")};
    auto entries = Loans::pickListEntries(QString(), renters);
    // ASSERT, because the entries indexed below must exist.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, QStringLiteral("Loan to Ann"));
    EXPECT_EQ(entries[0].action, Loans::Action::LoanTo);
    // The entry carries the bare name beside its text, so the borrower need not be cut out of
    // "Loan to Ann".
    EXPECT_EQ(entries[0].renter, QStringLiteral("Ann"));
    EXPECT_EQ(entries[1].text, QStringLiteral("Loan to Cy"));
    EXPECT_EQ(entries[2].text, QStringLiteral("Loan to custom..."));
    EXPECT_EQ(entries[2].action, Loans::Action::LoanToCustom);

    // With a borrower set, the renters play no part: only returning and changing the due date are
    // offered.
    entries = Loans::pickListEntries(QStringLiteral("Pat"), renters);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, QStringLiteral("Return from Pat"));
    EXPECT_EQ(entries[0].action, Loans::Action::ReturnFrom);
    EXPECT_EQ(entries[1].text, QStringLiteral("Change due date..."));
    EXPECT_EQ(entries[1].action, Loans::Action::ChangeDueDate);
}

TEST(LoanChange, WritesBorrowerDateAndOnlyAGivenLastBorrower)
{
    CollectionRow row;
    row.setText(Col::LOANED_TO_LAST, QStringLiteral("Old"));
    // No last borrower is given here, so applyChange must leave "Old" in its column. An empty
    // string would be a given value.
    Loans::applyChange(row, Loans::Change{QStringLiteral("Pat"), QDate(2026, 3, 4), std::nullopt});
    EXPECT_EQ(row.text(Col::LOANED_TO), QStringLiteral("Pat"));
    EXPECT_EQ(row.date(Col::LOANED_DUE), QDate(2026, 3, 4));
    EXPECT_EQ(row.text(Col::LOANED_TO_LAST), QStringLiteral("Old"));
    // This change is a return: the borrower is emptied, Pat becomes the last borrower, and the due
    // column takes the new date, the one loanStatus shows after "back".
    Loans::applyChange(row, Loans::Change{QString(), QDate(2026, 3, 9), QStringLiteral("Pat")});
    EXPECT_TRUE(row.isBlank(Col::LOANED_TO));
    EXPECT_EQ(row.text(Col::LOANED_TO_LAST), QStringLiteral("Pat"));
    EXPECT_EQ(row.date(Col::LOANED_DUE), QDate(2026, 3, 9));
}

} // namespace
