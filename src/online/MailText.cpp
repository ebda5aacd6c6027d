// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MailText.h"

#include <QList>
#include <algorithm>
#include <cstdlib>

namespace MailText {

namespace {

constexpr int EncodedLineLimit = 76;   // RFC 2047
constexpr int PlainLineLimit = 78;     // RFC 5322, recommended
constexpr int BodyLineLimit = 998;     // RFC 5322, octets without CRLF
const QByteArray WordStart("=?UTF-8?B?");
const QByteArray WordEnd("?=");

bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }
bool isPrintableAscii(char32_t c) { return c >= 0x20 && c < 0x7F; }

// True for an empty text as well, since there is no character to object to.
bool plainAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return isPrintableAscii(c.unicode()); });
}

// How many raw bytes one encoded word may carry when it starts after
// `used` characters of its line.
qsizetype wordCapacity(int used)
{
    // For "Subject: " used is 9: 76 - 9 - 12 leaves 55 characters, thirteen whole base64 groups of
    // four, so 39 bytes. The word then ends at column 9 + 12 + 52 = 73.
    const int base64Chars = EncodedLineLimit - used - int(WordStart.size() + WordEnd.size());
    // Dividing before multiplying drops an incomplete group. A header name so long that nothing is
    // left gives 0 instead of a negative capacity.
    return std::max(0, base64Chars / 4 * 3);
}

QByteArray encodedWord(const QByteArray &utf8) { return WordStart + utf8.toBase64() + WordEnd; }

} // namespace

// Works character by character and keeps the length, so a CR LF pair becomes two blanks.
QString sanitiseHeaderText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (isControl(c.unicode()))
            c = QLatin1Char(' ');
    return out;
}

// Fills words greedily, character by character. Cleaning comes first, so that both the plain and
// the encoded form are made from text without line breaks.
QByteArray encodeHeaderText(const QString &text, int nameLength)
{
    const QString clean = sanitiseHeaderText(text);
    const int prefix = nameLength + 2;  // "Name: "
    // A literal "=?" forces encoding even in pure ASCII, because a mail reader could otherwise
    // decode part of the text as an encoded word.
    if (plainAscii(clean) && !clean.contains(QLatin1String("=?")) && prefix + clean.size() <= PlainLineLimit)
        return clean.toLatin1();

    QByteArray out;
    QByteArray word;
    qsizetype capacity = wordCapacity(prefix);
    // Going through UCS-4 joins surrogate pairs, so a character outside the basic plane is
    // converted to UTF-8 whole and cannot be split between two words.
    for (const char32_t c : clean.toUcs4()) {
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        // A word holds whole characters, at least one.
        if (!word.isEmpty() && word.size() + bytes.size() > capacity) {
            // The blank after CRLF marks a continuation line and takes up one column, hence
            // wordCapacity(1), which is 45 bytes. Decoders drop white space between adjacent
            // encoded words, so folding adds no blank to the text.
            out += encodedWord(word) + "\r\n ";
            word.clear();
            capacity = wordCapacity(1);
        }
        word += bytes;
    }
    // The loop writes a word out when the next character does not fit, so the last one is still
    // pending here.
    if (!word.isEmpty())
        out += encodedWord(word);
    return out;
}

bool isPlainMailAddress(const QString &address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    // Requires exactly one "@" that is neither the first nor the last character; an empty address
    // fails too, as indexOf() gives -1.
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || at == address.size() - 1)
        return false;
    static const QString special = QStringLiteral("()<>[],;:\\\"");
    for (const QChar c : address)
        if (!isPrintableAscii(c.unicode()) || c == QLatin1Char(' ') || special.contains(c))
            return false;
    const QString domain = address.mid(at + 1);
    // Refuses an empty label in the domain: ".example", "example." and "a..b" all fail.
    return !domain.startsWith(QLatin1Char('.')) && !domain.endsWith(QLatin1Char('.'))
        && !domain.contains(QLatin1String(".."));
}

QByteArray mailbox(const QString &displayName, const QString &address, int nameLength)
{
    const QByteArray angle = '<' + address.toLatin1() + '>';
    const QString name = sanitiseHeaderText(displayName).trimmed();
    if (name.isEmpty())
        return angle;
    // Tested before quoting, since encoded words may not stand inside a quoted string.
    if (!plainAscii(name) || name.contains(QLatin1String("=?")))
        return encodeHeaderText(name, nameLength) + ' ' + angle;
    // A dot counts as address syntax here, so "Vol. 2" is sent in quotes while "Volume 2" is sent
    // bare.
    static const QString special = QStringLiteral("()<>[]:;@\\,.\"");
    if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return special.contains(c); }))
        return name.toLatin1() + ' ' + angle;
    QString quoted = name;
    // Backslashes are doubled first; the other way round, the ones put before quotes would be
    // doubled too. The name a"b\c becomes a\"b\\c.
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + quoted.toLatin1() + "\" " + angle;
}

// Needs a valid date, because dayOfWeek() and month() count from 1 and are used, less one, as
// table indexes. The tables keep the names English where a locale's own would differ.
QByteArray dateValue(const QDateTime &when)
{
    static const char *const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = when.date();
    const QTime t = when.time();
    const int offsetMinutes = when.offsetFromUtc() / 60;
    // The sign is written separately, so hours and minutes are split from the absolute value: an
    // offset of -210 minutes becomes "-0330".
    const int absolute = std::abs(offsetMinutes);
    return QStringLiteral("%1, %2 %3 %4 %5 %6%7%8")
        .arg(QLatin1String(days[d.dayOfWeek() - 1]))
        .arg(d.day())
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.toString(QStringLiteral("HH:mm:ss")))
        .arg(offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(absolute / 60, 2, 10, QLatin1Char('0'))
        .arg(absolute % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

// The result is empty when no character of the text qualifies.
QString greetingIdentity(const QString &userId)
{
    QString out;
    for (const QChar c : userId)
        if (isPrintableAscii(c.unicode()) && c != QLatin1Char(' '))
            out += c;
    return out;
}

QString attachmentName(const QString &fileName)
{
    static const QString replaced = QStringLiteral(" \"\\/;");
    QString out;
    // Walking whole code points gives one "_" for a character that takes two QChars. The ASCII
    // test comes first, so the QChar made from c holds it completely. "Disc 1/2.doi" becomes
    // "Disc_1_2.doi".
    for (const char32_t c : fileName.toUcs4())
        out += isPrintableAscii(c) && !replaced.contains(QChar(c)) ? QChar(c) : QLatin1Char('_');
    return out.isEmpty() ? QStringLiteral("attachment") : out;
}

PlainBody plainBody(const QString &text)
{
    QString unified = text;
    // CRLF pairs must go before single CRs; otherwise each pair would turn into two line breaks.
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = unified.split(QLatin1Char('\n'));

    // Two separate questions: ascii picks the charset, sevenBit the transfer encoding. Text with
    // an ASCII control character other than tab, or with a 1000-character line, goes as us-ascii
    // but base64.
    bool ascii = true;
    bool sevenBit = true;
    for (const QString &line : lines) {
        for (const QChar c : line) {
            if (c.unicode() >= 0x80)
                ascii = false;
            if (!isPrintableAscii(c.unicode()) && c != QLatin1Char('\t'))
                sevenBit = false;
        }
        // size() counts UTF-16 units, which equal octets for ASCII; a line with anything else has
        // already cleared sevenBit.
        if (line.size() > BodyLineLimit)
            sevenBit = false;
    }
    const QString wire = lines.join(QLatin1String("\r\n"));
    const QByteArray charset = ascii ? QByteArray("us-ascii") : QByteArray("utf-8");
    if (sevenBit)
        return PlainBody{wire.toLatin1(), "text/plain; charset=" + charset, "7bit"};
    // The data is returned as it is, not base64 text; transferEncoding just names the encoding
    // that belongs to it.
    return PlainBody{ascii ? wire.toLatin1() : wire.toUtf8(), "text/plain; charset=" + charset, "base64"};
}

} // namespace MailText
