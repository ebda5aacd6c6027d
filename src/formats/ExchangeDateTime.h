// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDate>
#include <QDateTime>

// Date-time fields of exchange files: days since 1899-12-30 00:00 local time;
// the integral part counts days, the fraction is the time of day. Before the
// epoch the time of day is still counted forward (-1.25 is 1899-12-29 06:00).
namespace ExchangeDateTime {
double fromDateTime(const QDateTime &when);  // an invalid QDateTime gives 0
double fromDate(const QDate &date);          // an invalid QDate gives 0
// A calendar date and a time of day as they are, with no time-zone work (the
// inverse of split): an invalid date gives 0, an invalid time counts as 00:00.
double fromDateAndTime(const QDate &date, const QTime &time);
// The calendar date and the time of day of a value, with no time-zone work
// (the value is local time already). Both are invalid for a value that is no
// date (NaN, infinite, or outside the years 1 to 9999). Times are rounded to
// the millisecond.
struct DateAndTime
{
    QDate date;
    QTime time;
    bool isValid() const { return date.isValid(); }
};
DateAndTime split(double days);
// The same as a local QDateTime; invalid for a value that is no date.
QDateTime toDateTime(double days);
}
