// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "ScriptedSeam.h"
#include "database/CatalogueBackups.h"
#include "database/TDataMod.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QDate FirstDay(2026, 11, 1);
const int Hours[] = {9, 21};

QString stamp(const QDate &day, int hour) { return QDateTime(day, QTime(hour, 0)).toString(QStringLiteral("MM-dd HH")); }

// What is left after a simulated run of `days` days, two backups a day
// (at 9 and 21 o'clock), described the way a person would count it.
struct RotationCase
{
    const char *name;
    BackupPolicy policy;
    int days;
    std::function<QStringList(const QDate &lastDay)> expected;
};

void PrintTo(const RotationCase &c, std::ostream *os) { *os << c.name; }

// Every backup of the days from `from` to `to`, newest first.
QStringList allOf(const QDate &from, const QDate &to)
{
    QStringList s;
    for (QDate d = to; d >= from; d = d.addDays(-1))
        for (int h = int(std::size(Hours)) - 1; h >= 0; --h)
            s << stamp(d, Hours[h]);
    return s;
}

// The evening backup of each day from `from` to `to`, newest first.
QStringList eveningsOf(const QDate &from, const QDate &to)
{
    QStringList s;
    for (QDate d = to; d >= from; d = d.addDays(-1))
        s << stamp(d, 21);
    return s;
}

class BackupRotationTest : public ::testing::TestWithParam<RotationCase>
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
};

TEST_P(BackupRotationTest, KeepsTheNewestAndTheNewestOfEachRecentDay)
{
    const RotationCase &c = GetParam();
    CatalogueBackups backups(db.home().folders(), c.policy, QString());
    const QDate lastDay = FirstDay.addDays(c.days - 1);
    for (QDate day = FirstDay; day <= lastDay; day = day.addDays(1))
        for (const int hour : Hours) {
            seam.clock().set(QDateTime(day, QTime(hour, 0)));
            backups.take(db.dataMod(), BackupTrigger::ByHand);
        }
    QStringList kept;
    for (const BackupEntry &e : backups.list())
        kept << e.taken.toString(QStringLiteral("MM-dd HH"));
    EXPECT_EQ(kept, c.expected(lastDay));
}

INSTANTIATE_TEST_SUITE_P(
    SimulatedMonth, BackupRotationTest,
    ::testing::Values(
        // Day 40: the newest ten are those of days 36 to 40; besides them the
        // evenings of days 11 to 35.
        RotationCase{"TenAndThirtyDaysAfterFortyDays", BackupPolicy{10, 30, false}, 40,
                     [](const QDate &last) {
                         return allOf(last.addDays(-4), last) + eveningsOf(last.addDays(-29), last.addDays(-5));
                     }},
        // Day 15: all fifteen days are recent ones.
        RotationCase{"TenAndThirtyDaysAfterFifteenDays", BackupPolicy{10, 30, false}, 15,
                     [](const QDate &last) {
                         return allOf(last.addDays(-4), last) + eveningsOf(FirstDay, last.addDays(-5));
                     }},
        RotationCase{"TwoAndThreeDays", BackupPolicy{2, 3, false}, 6,
                     [](const QDate &last) { return allOf(last, last) + eveningsOf(last.addDays(-2), last.addDays(-1)); }},
        RotationCase{"NoDaysKeepsOnlyTheNewest", BackupPolicy{3, 0, false}, 3,
                     [](const QDate &last) { return allOf(last, last) + QStringList{stamp(last.addDays(-1), 21)}; }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
