// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MimeMessage.h"

#include <QList>
#include <QUrl>
#include <utility>

namespace MimeMessage {

namespace {

// Bounds the recursion of collect(). The message itself is depth 0, so multiparts at depths 0 to 7
// are opened and one at depth 8 is kept as a single undivided part.
constexpr int MaxDepth = 8;

using Headers = QList<std::pair<QByteArray, QByteArray>>;  // lower-case name, unfolded value

// Splits at the first empty line; lines end with CRLF or LF.
std::pair<QByteArray, QByteArray> splitHead(const QByteArray &raw)
{
    qsizetype at = 0;
    while (at < raw.size()) {
        const qsizetype end = raw.indexOf('\n', at);
        // Without an empty line the whole text counts as head and the body is empty.
        if (end < 0)
            return {raw, QByteArray()};
        const QByteArray line = raw.mid(at, end - at);
        // The empty line belongs to neither half. When it is the very first line the head is
        // empty, which is how a part without headers of its own looks.
        if (line.isEmpty() || line == "\r")
            return {raw.left(at), raw.mid(end + 1)};
        at = end + 1;
    }
    return {raw, QByteArray()};
}

Headers parseHeaders(const QByteArray &head)
{
    Headers headers;
    for (QByteArray line : head.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // A folded line is joined to the header before it with a single blank. With no header yet
        // it goes through the colon test like any other line.
        if ((line.startsWith(' ') || line.startsWith('\t')) && !headers.isEmpty()) {
            headers.last().second += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // Skips lines without a colon and lines with nothing before it, so one bad line does not
        // end the reading of the head.
        if (colon <= 0)
            continue;
        headers.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

// The first of several equal names wins. The name must be given in lower case, as parseHeaders()
// stores it; an absent header reads as empty.
QByteArray header(const Headers &headers, const QByteArray &name)
{
    for (const auto &h : headers)
        if (h.first == name)
            return h.second;
    return QByteArray();
}

QByteArray decodeBase64(const QByteArray &body, bool &damaged)
{
    QByteArray compact;
    compact.reserve(body.size());
    // Line breaks and blanks are taken out beforehand because the strict decoding below would stop
    // at them as errors.
    for (char c : body)
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
            compact += c;
    const QByteArray::FromBase64Result result =
        QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    // After an error nothing of the partly decoded data is kept: the body is empty and the part
    // marked damaged.
    damaged = !result;
    return result ? *result : QByteArray();
}

QByteArray decodeQuotedPrintable(const QByteArray &body)
{
    QByteArray out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c != '=') {
            out += c;
            continue;
        }
        // An "=" at the end of a line joins it to the next, so the "=" and the break, LF or CRLF,
        // are both dropped.
        if (i + 1 < body.size() && body[i + 1] == '\n') {  // soft break
            i += 1;
        } else if (i + 2 < body.size() && body[i + 1] == '\r' && body[i + 2] == '\n') {
            i += 2;
        } else if (i + 2 < body.size()) {
            bool ok = false;
            const int value = body.mid(i + 1, 2).toInt(&ok, 16);
            // "=3D" gives "=". When the two characters are not hexadecimal the "=" is copied
            // literally and the loop takes the following characters as ordinary text.
            if (ok) {
                out += char(value);
                i += 2;
            } else {
                out += c;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// The parts of a multipart body between its boundary lines.
QList<QByteArray> splitMultipart(const QByteArray &body, const QByteArray &boundary)
{
    QList<QByteArray> parts;
    const QByteArray dash = "--" + boundary;
    // Negative until the first boundary line, so any text before that line is not taken for a
    // part.
    qsizetype partStart = -1;
    qsizetype at = 0;
    // The bound includes body.size() because a last line without a line break sets end to the
    // size; at then becomes size + 1 and the loop ends.
    while (at <= body.size()) {
        qsizetype end = body.indexOf('\n', at);
        if (end < 0)
            end = body.size();
        QByteArray line = body.mid(at, end - at);
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        // Comparing the trimmed line accepts blanks after the boundary. The form with two more
        // dashes closes the multipart, and text after it is ignored.
        if (trimmed == dash || trimmed == dash + "--") {
            if (partStart >= 0) {
                // The line break before a boundary belongs to the boundary.
                qsizetype partEnd = at;
                // Steps back over LF and then CR, so "text\r\n" before the boundary gives "text".
                // The comparison with partStart keeps an empty part from reaching back into its
                // own boundary line.
                if (partEnd > partStart && body[partEnd - 1] == '\n')
                    --partEnd;
                if (partEnd > partStart && body[partEnd - 1] == '\r')
                    --partEnd;
                // A part is added when the boundary line after it is found, so one that the body
                // breaks off in is left out.
                parts << body.mid(partStart, partEnd - partStart);
            }
            if (trimmed != dash)
                break;
            partStart = end + 1;
        }
        at = end + 1;
    }
    return parts;
}

// Appends the leaves depth first, which keeps message order. A multipart that is opened adds no
// part for itself; one without a usable boundary, or nested too deeply, falls through and becomes
// a leaf with its body unsplit.
void collect(const QByteArray &entity, int depth, std::vector<Part> &parts)
{
    const auto [head, body] = splitHead(entity);
    const Headers headers = parseHeaders(head);
    const HeaderValue type = parseHeaderValue(header(headers, "content-type"));
    if (type.value.startsWith("multipart/") && depth < MaxDepth) {
        const std::optional<QString> boundary = type.parameter("boundary");
        if (boundary && !boundary->isEmpty()) {
            for (const QByteArray &inner : splitMultipart(body, boundary->toLatin1()))
                collect(inner, depth + 1, parts);
            return;
        }
    }
    Part part;
    part.contentType = type.value.isEmpty() ? QByteArray("text/plain") : type.value;
    const HeaderValue disposition = parseHeaderValue(header(headers, "content-disposition"));
    part.disposition = disposition.value;
    // The disposition's filename has precedence over the type's name; with neither, the file name
    // is empty.
    part.fileName = disposition.parameter("filename").value_or(type.parameter("name").value_or(QString()));
    const QByteArray encoding = header(headers, "content-transfer-encoding").trimmed().toLower();
    if (encoding == "base64")
        part.body = decodeBase64(body, part.damaged);
    else if (encoding == "quoted-printable")
        part.body = decodeQuotedPrintable(body);
    else
        part.body = body;
    parts.push_back(std::move(part));
}

// One parameter value: a quoted string (with its escapes) or a token.
QByteArray takeValue(const QByteArray &text, qsizetype &at)
{
    QByteArray value;
    // Inside quotes a semicolon is part of the value, so "a;b.doi" stays whole; a backslash makes
    // the next character literal.
    if (at < text.size() && text[at] == '"') {
        for (++at; at < text.size() && text[at] != '"'; ++at) {
            if (text[at] == '\\' && at + 1 < text.size())
                ++at;
            value += text[at];
        }
        // Steps over the closing quote. If that quote is absent, at ends one past the size, so
        // callers must compare with < and not test for equality.
        ++at;
        return value;
    }
    while (at < text.size() && text[at] != ';')
        value += text[at++];
    return value.trimmed();
}

} // namespace

// Scans rest from the start at every call. The name must be given in lower case, since keys are
// lowered before comparison; of repeated keys the last one counts.
std::optional<QString> HeaderValue::parameter(const QByteArray &name) const
{
    qsizetype at = 0;
    std::optional<QString> extended;
    std::optional<QString> plain;
    while (at < rest.size()) {
        while (at < rest.size() && (rest[at] == ';' || rest[at] == ' ' || rest[at] == '\t'))
            ++at;
        const qsizetype eq = rest.indexOf('=', at);
        if (eq < 0)
            break;
        const QByteArray key = rest.mid(at, eq - at).trimmed().toLower();
        at = eq + 1;
        while (at < rest.size() && (rest[at] == ' ' || rest[at] == '\t'))
            ++at;
        const QByteArray value = takeValue(rest, at);
        if (key == name)
            plain = QString::fromUtf8(value);
        else if (key == name + '*') {
            // charset'language'percent-encoded (RFC 2231)
            const qsizetype second = value.indexOf('\'', value.indexOf('\'') + 1);
            // Cuts off everything up to the second apostrophe: utf-8'en'a%20b.doi gives "a b.doi".
            // Without two apostrophes the whole value is percent-decoded.
            extended = QString::fromUtf8(QByteArray::fromPercentEncoding(second >= 0 ? value.mid(second + 1) : value));
        }
    }
    // The extended form wins over the plain one whichever comes first in the header.
    return extended ? extended : plain;
}

HeaderValue parseHeaderValue(const QByteArray &text)
{
    HeaderValue h;
    const qsizetype semicolon = text.indexOf(';');
    h.value = (semicolon < 0 ? text : text.left(semicolon)).trimmed().toLower();
    // Kept in its original case, unlike the value, because multipart boundaries and file names are
    // case-sensitive.
    h.rest = semicolon < 0 ? QByteArray() : text.mid(semicolon + 1);
    return h;
}

// The result can be empty: a multipart in which no part was completed by a boundary line yields
// nothing.
std::vector<Part> parse(const QByteArray &raw)
{
    std::vector<Part> parts;
    collect(raw, 0, parts);
    return parts;
}

} // namespace MimeMessage
