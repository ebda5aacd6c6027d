// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "formats/ExchangeDateTime.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks the conversion between QDateTime and a count of days held in a double. A table of day
// counts runs both ways in local time, and three plain tests cover blank input, rounding and
// values too large or not finite.
struct DayCase
{
    double days;
    QDate date;
    QTime time;
};

class ExchangeDateTimeTest : public ::testing::TestWithParam<DayCase>
{
};

TEST_P(ExchangeDateTimeTest, DaysSinceTheEpochInLocalTimeBothWays)
{
    const DayCase c = GetParam();
    const QDateTime local(c.date, c.time, Qt::LocalTime);
    EXPECT_DOUBLE_EQ(ExchangeDateTime::fromDateTime(local), c.days);
    EXPECT_EQ(ExchangeDateTime::toDateTime(c.days), local);
}

// Below zero the whole part counts back while the fraction still counts forward from midnight:
// -1.25 is one day back, 12-29, then a quarter day on, 06:00, and not 12-28 at 18:00.
INSTANTIATE_TEST_SUITE_P(
    Days, ExchangeDateTimeTest,
    ::testing::Values(DayCase{0.0, QDate(1899, 12, 30), QTime(0, 0)},
                      DayCase{0.5, QDate(1899, 12, 30), QTime(12, 0)},
                      DayCase{36526.0, QDate(2000, 1, 1), QTime(0, 0)},
                      DayCase{36526.75, QDate(2000, 1, 1), QTime(18, 0)},
                      DayCase{-1.25, QDate(1899, 12, 29), QTime(6, 0)},
                      DayCase{2.0, QDate(1900, 1, 1), QTime(0, 0)}));

TEST(ExchangeDateTimeRules, DatesAreWholeDaysAndBlankIsZero)
{
    // 36526 is 2000-01-01, and 74 days on (30 in January, 29 in February, 15 in March) is 36600.
    EXPECT_EQ(ExchangeDateTime::fromDate(QDate(2000, 3, 15)), 36600.0);
    EXPECT_EQ(ExchangeDateTime::fromDate(QDate()), 0.0);
    EXPECT_EQ(ExchangeDateTime::fromDateTime(QDateTime()), 0.0);
}

TEST(ExchangeDateTimeRules, TimesRoundToTheMillisecondAndNearMidnightGoesToTheNextDay)
{
    const QDateTime t = ExchangeDateTime::toDateTime(36526.0 + (4 * 3600 + 5 * 60 + 9.5) / 86400.0);
    EXPECT_EQ(t, QDateTime(QDate(2000, 1, 1), QTime(4, 5, 9, 500), Qt::LocalTime));
    // This is about 9 microseconds short of midnight, so the rounded time is 24:00 and has to
    // carry into the date.
    EXPECT_EQ(ExchangeDateTime::toDateTime(36526.9999999999), QDateTime(QDate(2000, 1, 2), QTime(0, 0), Qt::LocalTime));
}

TEST(ExchangeDateTimeRules, ValuesThatAreNoDateGiveAnInvalidDateTime)
{
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e12, -1e12})
        EXPECT_FALSE(ExchangeDateTime::toDateTime(v).isValid()) << v;
    EXPECT_TRUE(ExchangeDateTime::toDateTime(2958465.5).isValid());  // 9999-12-31
}

} // namespace
