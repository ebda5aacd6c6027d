// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileTextForm.h"

#include "base/MovaraError.h"

#include <QRegularExpression>
#include <limits>

namespace {

// Turns collection column values into the text that profile records carry, and turns such text
// back into values. valueText() and setFromText() pick the conversion by the column's kind and
// leave the work to the format and parse functions. The parse functions report bad text with an
// empty optional, which setFromText() turns into a MovaraError. Int32 columns differ: there,
// unreadable text becomes 0.
std::optional<int> number(const QString &digits)
{
    bool ok = false;
    const int v = digits.toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Builds the error without throwing it, so the throw stays visible at the call. The three texts go
// into one arg() call, which fills the places in a single pass; a "%2" inside the rejected text is
// therefore left as it is.
MovaraError rejected(const QString &text, Col::Index column, const char *what)
{
    return MovaraError(QStringLiteral("'%1' is not a valid %2 for field '%3'.")
                           .arg(text, QString::fromLatin1(what), Col::name(column)));
}

} // namespace

namespace ProfileTextForm {

QString formatDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    // Only the year is padded. Year 5 becomes "0005", whose four digits keep parseDate() from
    // taking it for 2005.
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString formatTime(const QTime &time)
{
    if (!time.isValid())
        return QString();
    // Hours 0 and 12 both leave remainder 0 and must show as 12: 00:05:00 gives "12:05:00 AM",
    // 16:05:09 gives "4:05:09 PM".
    const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h12)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

std::optional<QDate> parseDate(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{1,4})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The pattern allows one to four ASCII digits per group, so number() has a value for each of
    // the three captures.
    const int month = *number(m.captured(1));
    const int day = *number(m.captured(2));
    int year = *number(m.captured(3));
    // The count of digits decides, not the value: "99" means 1999, but "099" stays year 99.
    if (m.capturedLength(3) <= 2)
        year += year >= 30 ? 1900 : 2000;
    // The pattern checks digits only. QDate finds the impossible dates, such as 2/30/2001 or one
    // in year 0.
    const QDate date(year, month, day);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QTime> parseTime(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?\\s*(?:([AaPp])[Mm]?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int hour = *number(m.captured(1));
    const int minute = *number(m.captured(2));
    const int second = m.capturedLength(3) ? *number(m.captured(3)) : 0;
    if (m.capturedLength(4)) {
        // With an AM or PM mark the hour is on the 12-hour clock, so "0:30 AM" and "13:00 PM" are
        // refused, while "0:30" and "13:00" without a mark are read as 24-hour times.
        if (hour < 1 || hour > 12)
            return std::nullopt;
        const bool pm = m.captured(4).compare(QStringLiteral("p"), Qt::CaseInsensitive) == 0;
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and
        // 4 PM is 16.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second);
}

std::optional<qint32> parseInteger(const QString &text)
{
    // By hand: this runs for every entry of the service's profile list.
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i).isSpace())
        ++i;
    while (end > i && text.at(end - 1).isSpace())
        --end;
    bool negative = false;
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        negative = text.at(i++) == QLatin1Char('-');
    // Nothing is left after the blanks and the sign: the text was empty, blank or a lone "+" or
    // "-".
    if (i == end)
        return std::nullopt;
    qint64 value = 0;
    for (; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // One more than the largest qint32 is let through so that "-2147483648" can be read.
        // Testing after each digit also keeps a long run of digits from overflowing the 64-bit
        // value.
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Now that the sign is known, 2147483648 without a minus is refused.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

std::optional<bool> parseLogical(const QString &text)
{
    // The text has to be the prefix, so "f" and "Fal" are false but "Falsey" is neither value. The
    // empty text is a prefix too and gives false; setFromText() has set the column blank before it
    // gets that far.
    if (QStringLiteral("False").startsWith(text, Qt::CaseInsensitive))
        return false;
    if (QStringLiteral("True").startsWith(text, Qt::CaseInsensitive))
        return true;
    return std::nullopt;
}

void requireSmallInteger(qint64 value, Col::Index column)
{
    if (value < -32768 || value > 32767)
        throw MovaraError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is -32768 to 32767.")
                              .arg(value)
                              .arg(Col::name(column)));
}

QString valueText(const CollectionRow &row, Col::Index column)
{
    // Tested before the kind, so a blank number or logical column gives the empty text and not "0"
    // or "False".
    if (row.isBlank(column))
        return QString();
    switch (Col::def(column).kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo:
        return row.text(column);
    case ColumnKind::Int16:
    case ColumnKind::Int32:
        return QString::number(row.integer(column));
    case ColumnKind::Boolean:
        return row.boolean(column) ? QStringLiteral("True") : QStringLiteral("False");
    case ColumnKind::Date:
        return formatDate(row.date(column));
    case ColumnKind::Time:
        return formatTime(row.time(column));
    }
    return QString();
}

void setFromText(CollectionRow &row, Col::Index column, const QString &text)
{
    const ColumnKind kind = Col::def(column).kind;
    // Comes before the test for empty text, so a column of this kind is never set blank here. A
    // blank one written by valueText() as "" comes back as 0.
    if (kind == ColumnKind::Int32) {
        row.setInteger(column, parseInteger(text).value_or(0));
        return;
    }
    if (text.isEmpty()) {
        row.setBlank(column);
        return;
    }
    switch (kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo:
        row.setText(column, text);
        return;
    case ColumnKind::Int16: {
        const std::optional<qint32> v = parseInteger(text);
        if (!v)
            throw rejected(text, column, "integer value");
        // parseInteger() accepts the full 32 bits, so 40000 gets this far and is refused here,
        // before the row is changed.
        requireSmallInteger(*v, column);
        row.setInteger(column, *v);
        return;
    }
    case ColumnKind::Boolean: {
        const std::optional<bool> v = parseLogical(text);
        if (!v)
            throw rejected(text, column, "boolean value");
        row.setBoolean(column, *v);
        return;
    }
    case ColumnKind::Date: {
        const std::optional<QDate> v = parseDate(text);
        if (!v)
            throw rejected(text, column, "date");
        row.setDate(column, *v);
        return;
    }
    case ColumnKind::Time: {
        const std::optional<QTime> v = parseTime(text);
        if (!v)
            throw rejected(text, column, "time");
        row.setTime(column, *v);
        return;
    }
    // Handled at the top; the case is here so that the switch names each kind.
    case ColumnKind::Int32:
        return;
    }
}

} // namespace ProfileTextForm
