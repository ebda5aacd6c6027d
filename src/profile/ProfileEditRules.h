// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// How the profile editor reads what was typed into its boxes.
namespace ProfileEditRules {

// A decimal integer (blanks around it allowed), 0 when the text is not one.
int decimalOrZero(const QString &text);

// "h:m" is h * 60 + m, each part read by decimalOrZero; without a colon the
// whole text is minutes. "2:05" -> 125, "2:" -> 120, ":45" -> 45.
int runningTimeMinutes(const QString &text);

// The value when it fits a 16-bit column; otherwise throws MovaraError
// naming the column and the allowed range.
int fittedToInt16(int value, const QString &column);

// A date box's text: the locale's short date form, with the year in full so
// that the text reads back as the same date. Empty for a blank date.
QString dateBoxText(const QDate &date, const QLocale &locale);

struct DateBox
{
    bool valid = false;  // empty, or a date in the short date form
    QDate date;          // invalid (blank) for an empty box
};
// Reads a date box in the locale's short date form, the year given in full
// or with two digits (those fall within 50 years either side of `today`).
DateBox readDateBox(const QString &text, const QLocale &locale, const QDate &today);

} // namespace ProfileEditRules
