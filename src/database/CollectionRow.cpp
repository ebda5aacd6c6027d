// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CollectionRow.h"

namespace {

// Holds one collection row as a variant per column and converts each value between its typed form
// and the form the store keeps. The kind given by Col::def decides the conversion: text and memo
// columns hold a string and are blank when it is empty, while the others are blank when their
// variant is null. setFromStore and storeValue are the two directions and share the date and time
// formats.
bool isTextKind(ColumnKind k) { return k == ColumnKind::Text || k == ColumnKind::Memo; }

const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm:ss");

} // namespace

CollectionRow::CollectionRow() : m_values(Col::Count)
{
    // Columns of the other kinds keep the null variant they start with, which means blank.
    for (int c = 0; c < Col::Count; ++c)
        if (isTextKind(Col::def(Col::Index(c)).kind))
            m_values[c] = QString();
}

// A stored 0 is not blank. integer() returns 0 for both cases, so this is the way to tell them
// apart.
bool CollectionRow::isBlank(Col::Index c) const
{
    const QVariant &v = m_values[c];
    if (isTextKind(Col::def(c).kind))
        return v.toString().isEmpty();
    return v.isNull();
}

QString CollectionRow::text(Col::Index c) const { return m_values[c].toString(); }

int CollectionRow::integer(Col::Index c) const { return m_values[c].isNull() ? 0 : m_values[c].toInt(); }

bool CollectionRow::boolean(Col::Index c) const { return integer(c) != 0; }

QDate CollectionRow::date(Col::Index c) const
{
    return m_values[c].isNull() ? QDate() : m_values[c].toDate();
}

QTime CollectionRow::time(Col::Index c) const
{
    return m_values[c].isNull() ? QTime() : m_values[c].toTime();
}

void CollectionRow::setText(Col::Index c, const QString &value)
{
    // Text is cut to the column's width on the way in, and a null string becomes an empty one.
    m_values[c] = cutToWidth(value.isNull() ? QStringLiteral("") : value, Col::def(c).width);
}

void CollectionRow::setInteger(Col::Index c, int value) { m_values[c] = value; }

void CollectionRow::setBoolean(Col::Index c, bool value) { m_values[c] = value ? 1 : 0; }

void CollectionRow::setDate(Col::Index c, const QDate &value)
{
    m_values[c] = value.isValid() ? QVariant(value) : QVariant();
}

void CollectionRow::setTime(Col::Index c, const QTime &value)
{
    // Drops the milliseconds, which TimeFormat does not write: 13:45:07.250 is held as 13:45:07,
    // the same value a reload gives.
    m_values[c] = value.isValid() ? QVariant(QTime(value.hour(), value.minute(), value.second()))
                                  : QVariant();
}

void CollectionRow::setBlank(Col::Index c)
{
    m_values[c] = isTextKind(Col::def(c).kind) ? QVariant(QStringLiteral("")) : QVariant();
}

QVariant CollectionRow::storeValue(Col::Index c) const
{
    const QVariant &v = m_values[c];
    switch (Col::def(c).kind) {
    case ColumnKind::Text:
    // A new row holds null strings, which Qt would bind as NULL; an empty string is handed over
    // instead.
    case ColumnKind::Memo:
        // A text read from the store may be longer than its column.
        return v.toString().isNull() ? QStringLiteral("") : cutToWidth(v.toString(), Col::def(c).width);
    case ColumnKind::Date:
        return v.isNull() ? QVariant() : storedDate(v.toDate());
    case ColumnKind::Time:
        return v.isNull() ? QVariant() : QVariant(v.toTime().toString(TimeFormat));
    case ColumnKind::Int16:
    case ColumnKind::Int32:
    case ColumnKind::Boolean:
        // Booleans travel as the 0 or 1 that setBoolean put in; a blank stays null and does not
        // turn into 0.
        return v.isNull() ? QVariant() : QVariant(v.toInt());
    }
    return QVariant();
}

void CollectionRow::setFromStore(Col::Index c, const QVariant &value)
{
    switch (Col::def(c).kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo:
        // Kept at full length, unlike in setText; the cut happens in storeValue.
        m_values[c] = value.isNull() ? QStringLiteral("") : value.toString();
        return;
    case ColumnKind::Date:
        // Text that does not fit the format parses to an invalid date, which setDate turns into a
        // blank.
        setDate(c, value.isNull() ? QDate() : QDate::fromString(value.toString(), DateFormat));
        return;
    case ColumnKind::Time:
        setTime(c, value.isNull() ? QTime() : QTime::fromString(value.toString(), TimeFormat));
        return;
    case ColumnKind::Int16:
    case ColumnKind::Int32:
    case ColumnKind::Boolean: {
        bool ok = false;
        const int v = value.toInt(&ok);
        // A value that is no number becomes blank, not 0.
        m_values[c] = (value.isNull() || !ok) ? QVariant() : QVariant(v);
        return;
    }
    }
}

QDate CollectionRow::dateFromStoredText(QByteArrayView utf8)
{
    // The form this program writes, without the general parser.
    const auto digits = [&](qsizetype from, qsizetype count, int &value) {
        // Builds the number digit by digit: "2024" goes through 2, 20, 202 and 2024. The caller's
        // size test keeps the index in range.
        value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            if (utf8[i] < '0' || utf8[i] > '9')
                return false;
            value = value * 10 + (utf8[i] - '0');
        }
        return true;
    };
    int year = 0;
    int month = 0;
    int day = 0;
    // The size is tested first, as the rest index into the text. "2024-05-01" has its dashes at 4
    // and 7 and gives 2024, 5 and 1. Digits that form no real date, such as month 13, give an
    // invalid QDate.
    if (utf8.size() == 10 && utf8[4] == '-' && utf8[7] == '-' && digits(0, 4, year) && digits(5, 2, month)
        && digits(8, 2, day))
        return QDate(year, month, day);
    // Any other shape is left to Qt's parser, which returns an invalid date when the text does not
    // fit.
    return QDate::fromString(QString::fromUtf8(utf8), DateFormat);
}

// An invalid date becomes a null variant, so a blank date is stored as no value and not as empty
// text.
QVariant CollectionRow::storedDate(const QDate &date)
{
    return date.isValid() ? QVariant(date.toString(DateFormat)) : QVariant();
}
