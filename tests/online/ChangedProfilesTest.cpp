// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "database/TDataMod.h"
#include "online/ChangedProfiles.h"
#include "profile/ProfileLock.h"

#include <gtest/gtest.h>

namespace {

// Checks which owned profiles count as changed online. The parameterized part feeds pairs of date
// and time stamps straight to the comparison; the rest puts rows into a real catalogue and its
// online list and reads the result of the search. Both share one day and noon as the base, so a
// case differs from it by the offset it is about.
const QDate Day(2005, 6, 1);
const QTime Noon(12, 0, 0);

// A default QDate or QTime stands for a blank stamp. The name also becomes part of the test's
// name, so it must be unique and hold letters and digits only.
struct StampCase
{
    const char *name;
    QDate onlineDate;
    QTime onlineTime;
    QDate localDate;
    QTime localTime;
    bool newer;
};
// GoogleTest finds this by its name and prints the case by it, not as raw bytes.
void PrintTo(const StampCase &c, std::ostream *os) { *os << c.name; }

class StampTest : public ::testing::TestWithParam<StampCase>
{
};

TEST_P(StampTest, IsNewerOnlyByMoreThanOneMinute)
{
    const StampCase &c = GetParam();
    EXPECT_EQ(ChangedProfiles::isNewer(c.onlineDate, c.onlineTime, c.localDate, c.localTime), c.newer);
}

// The limit is exclusive: 60 seconds is not newer, 61 is. From 23:59:30 to 00:00:30 of the next
// day is again 60 seconds, so the date has to be part of the sum. A blank local stamp makes the
// online one newer, a blank online stamp does not.
INSTANTIATE_TEST_SUITE_P(
    Stamps, StampTest,
    ::testing::Values(StampCase{"ExactlyOneMinute", Day, QTime(12, 1, 0), Day, Noon, false},
                      StampCase{"OneMinuteOneSecond", Day, QTime(12, 1, 1), Day, Noon, true},
                      StampCase{"Same", Day, Noon, Day, Noon, false},
                      StampCase{"Older", Day, Noon, Day.addDays(1), Noon, false},
                      StampCase{"NextDayEarlierHour", Day.addDays(1), QTime(1, 0), Day, QTime(23, 0), true},
                      StampCase{"AcrossMidnightByOneMinute", Day.addDays(1), QTime(0, 0, 30), Day, QTime(23, 59, 30),
                                false},
                      StampCase{"LocalBlank", Day, Noon, QDate(), QTime(), true},
                      StampCase{"OnlineBlank", QDate(), QTime(), Day, Noon, false},
                      StampCase{"LocalTimeBlank", Day, QTime(0, 1, 1), Day, QTime(), true}),
    [](const auto &info) { return std::string(info.param.name); });

class ChangedProfilesTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    // Refers into `db`, so it has to be declared after it.
    TDataMod &dm = db.dataMod();

    // Stamped with the shared day and locked unless the test says otherwise.
    void own(const char *upc, const char *name, const QTime &localTime, qint32 crc = ProfileLock::LockedMark)
    {
        CollectionRow row = CatalogueFixture::title(QLatin1String(upc), QLatin1String(name));
        row.setDate(Col::TIMESTAMP_D, Day);
        row.setTime(Col::TIMESTAMP_T, localTime);
        row.setInteger(Col::CRC, crc);
        dm.insertCollection(row);
    }
    void offer(const char *upc, const QTime &onlineTime)
    {
        dm.insertOnlineList(OnlineListRow{QLatin1String(upc), QStringLiteral("Listed"), 0, Day, onlineTime});
    }
    // Joins UPC and name, as in "0000000001=Alpha". The offered rows are all called "Listed", so
    // the name proves that the title comes from the collection.
    QStringList changedUpcs()
    {
        QStringList upcs;
        for (const ChangedProfiles::Changed &c : ChangedProfiles::find(dm))
            upcs << c.upc + QLatin1Char('=') + c.name;
        return upcs;
    }
};

TEST_F(ChangedProfilesTest, TakesNewerProfilesInTitleOrderAndPassesOverTheOthers)
{
    // Echo goes in before Alpha, so the expected order cannot be that of insertion.
    own("0000000005", "Echo", Noon);
    offer("0000000005", QTime(13, 0));
    own("0000000001", "Alpha", Noon);
    offer("0000000001", QTime(12, 1, 1));
    own("0000000002", "Bravo", Noon);
    offer("0000000002", QTime(12, 1, 0));            // exactly one minute: unchanged
    own("0000000003", "Charlie", Noon);               // not in the online list
    own("0000000004", "Delta", Noon, ProfileLock::UnlockedMark);
    offer("0000000004", QTime(18, 0));                // unlocked by the owner
    own("0000000006", "Foxtrot", Noon, 0);
    offer("0000000006", QTime(18, 0));                // typed in, then listed: still offered

    EXPECT_EQ(changedUpcs(),
              (QStringList{"0000000001=Alpha", "0000000005=Echo", "0000000006=Foxtrot"}));
}

TEST_F(ChangedProfilesTest, TheOnlineFilterOfTheListDialogDoesNotHideRows)
{
    own("0000000001", "Alpha", Noon);
    offer("0000000001", QTime(14, 0));
    // The filter matches no title; a search that went through the filtered list would find
    // nothing.
    dm.setOnlineListFilter(QStringLiteral("nothing like it"));
    EXPECT_EQ(changedUpcs(), QStringList{"0000000001=Alpha"});
}

TEST_F(ChangedProfilesTest, AnEmptyCollectionHasNothingChanged)
{
    offer("0000000001", QTime(14, 0));
    EXPECT_TRUE(ChangedProfiles::find(dm).empty());
}

} // namespace
