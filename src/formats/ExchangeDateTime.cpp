// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ExchangeDateTime.h"

#include <cmath>

namespace {

// Converts between Qt dates and the day counts of exchange files, where 0 stands for a blank date
// on writing. fromDateTime turns its value into local time and leaves the arithmetic to
// fromDateAndTime; toDateTime builds on split, which undoes that arithmetic.
const QDate Epoch(1899, 12, 30);
constexpr double MsPerDay = 86400000.0;
// 0001-01-01 and 9999-12-31 counted from the epoch.
constexpr double FirstDay = -693593.0;
constexpr double LastDay = 2958465.0;

} // namespace

namespace ExchangeDateTime {

double fromDate(const QDate &date)
{
    return date.isValid() ? double(Epoch.daysTo(date)) : 0.0;
}

double fromDateTime(const QDateTime &when)
{
    if (!when.isValid())
        return 0.0;
    const QDateTime local = when.toLocalTime();
    return fromDateAndTime(local.date(), local.time());
}

double fromDateAndTime(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return 0.0;
    const double days = double(Epoch.daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / MsPerDay : 0.0;
    // The time moves a negative value away from zero: 1899-12-28 18:00 is day -2 with fraction
    // 0.75, giving -2.75.
    return days < 0 ? days - fraction : days + fraction;
}

DateAndTime split(double value)
{
    // The day of slack admits times on the first and last day: -693593.25 is 0001-01-01 06:00. The
    // year test below settles the rest.
    if (!std::isfinite(value) || value < FirstDay - 1 || value > LastDay + 1)
        return DateAndTime();
    double whole = std::trunc(value);
    qint64 ms = qint64(std::llround(std::fabs(value - whole) * MsPerDay));
    if (ms >= qint64(MsPerDay)) {
        // The time of day rounded up to midnight: the next calendar day.
        ms -= qint64(MsPerDay);
        // Also right before the epoch: -1.999999999 rounds to day -1 plus 24 hours, which is day
        // 0.
        whole += 1;
    }
    const QDate date = Epoch.addDays(qint64(whole));
    if (date.year() < 1 || date.year() > 9999)
        return DateAndTime();
    return DateAndTime{date, QTime::fromMSecsSinceStartOfDay(int(ms))};
}

QDateTime toDateTime(double value)
{
    const DateAndTime parts = split(value);
    return parts.isValid() ? QDateTime(parts.date, parts.time, Qt::LocalTime) : QDateTime();
}

} // namespace ExchangeDateTime
