// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileEditRules.h"

#include "base/MovaraError.h"

#include <climits>
#include <limits>

namespace ProfileEditRules {

namespace {

// The short date form with the year in four digits.
QString fullYearFormat(const QLocale &locale)
{
    // "M/d/yy" becomes "M/d/yyyy". The test for "yyyy" comes first because replacing each "yy"
    // inside it would double the year to eight letters.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString twoDigitYearFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // "dd.MM.yyyy" becomes "dd.MM.yy"; a form that already has two digits holds no "yyyy" and
    // stays as it is.
    format.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    return format;
}

} // namespace

int decimalOrZero(const QString &text)
{
    bool ok = false;
    // toInt also fails on a number beyond the int range, so such text counts as 0 just like
    // letters do.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

int runningTimeMinutes(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return decimalOrZero(text);
    // The sum is made in 64 bits because the hours alone can pass the int range: "40000000:0" is
    // 2400000000 minutes and gives 0. The minutes part isn't held below 60, so "1:75" is 135.
    const qint64 minutes = qint64(decimalOrZero(text.left(colon))) * 60 + decimalOrZero(text.mid(colon + 1));
    // Beyond the integer range the text is no number of minutes at all.
    return (minutes > INT_MAX || minutes < INT_MIN) ? 0 : int(minutes);
}

int fittedToInt16(int value, const QString &column)
{
    constexpr int low = std::numeric_limits<qint16>::min();
    constexpr int high = std::numeric_limits<qint16>::max();
    // The test is made on the full int, before any narrowing: 32767 passes and 32768 throws.
    if (value < low || value > high)
        throw MovaraError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4.")
                              .arg(value)
                              .arg(column)
                              .arg(low)
                              .arg(high));
    return value;
}

QString dateBoxText(const QDate &date, const QLocale &locale)
{
    return date.isValid() ? locale.toString(date, fullYearFormat(locale)) : QString();
}

DateBox readDateBox(const QString &text, const QLocale &locale, const QDate &today)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return DateBox{true, QDate()};
    // The four-digit form is tried first, so a year given in full is taken as typed and skips the
    // century choice below.
    const QDate full = locale.toDate(trimmed, fullYearFormat(locale));
    if (full.isValid())
        return DateBox{true, full};
    const QDate shortYear = locale.toDate(trimmed, twoDigitYearFormat(locale));
    if (!shortYear.isValid())
        return DateBox{};
    // Qt reads two digits as 19xx; the century is the one nearest today.
    const int first = today.year() - 50;
    // With today in 2024, first is 1974. A typed 80 gives 1900 + 80 = 1980 and stays; 30 gives
    // 1930, which lies before 1974, and moves to 2030. The window is thus 1974 to 2073.
    int year = first - first % 100 + shortYear.year() % 100;
    if (year < first)
        year += 100;
    const QDate date(year, shortYear.month(), shortYear.day());
    return date.isValid() ? DateBox{true, date} : DateBox{};
}

} // namespace ProfileEditRules
