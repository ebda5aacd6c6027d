// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/CollectionRow.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

// The text form of collection columns inside profile records. Dates travel as
// "M/d/yyyy" and times as "h:mm:ss AP" (e.g. "3/15/2000", "4:05:09 PM"); the
// reader also takes two-digit years (30-99 are 19xx, 00-29 are 20xx) and
// 24-hour times. A blank column is the empty text both ways.
namespace ProfileTextForm {
QString formatDate(const QDate &date);
QString formatTime(const QTime &time);
std::optional<QDate> parseDate(const QString &text);
std::optional<QTime> parseTime(const QString &text);
// Decimal digits with an optional sign; empty when the text is not a number
// that fits in 32 bits.
std::optional<qint32> parseInteger(const QString &text);
// A case-insensitive prefix of "False" is false, else one of "True" is true.
std::optional<bool> parseLogical(const QString &text);

// Throws MovaraError naming the value and the column unless value fits a
// small-integer column.
void requireSmallInteger(qint64 value, Col::Index column);

// The column's value as a profile record carries it.
QString valueText(const CollectionRow &row, Col::Index column);
// Sets the column from its text form. Throws MovaraError naming the value and
// the column when the column rejects the text. CRC takes 0 for text that is
// not a number, and for the empty text.
void setFromText(CollectionRow &row, Col::Index column, const QString &text);
}
