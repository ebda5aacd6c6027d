// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// How the texts of an outgoing mail are made safe and put on the wire. Values
// taken from data (a DVD's title, typed notes, settings) never end a header
// line early and never reach the SMTP dialogue as commands.
namespace MailText {

// CR, LF, NUL and every other control character (C0 and DEL) become a blank.
QString sanitiseHeaderText(const QString &text);

// A header value made from text: sanitised, then sent as it is when it is
// printable ASCII that no decoder would take for an encoded word and that fits
// a 76-character line after a name of nameLength characters plus ": ";
// otherwise as RFC 2047 "B" encoded words of UTF-8, each whole characters,
// folded one word to a line.
QByteArray encodeHeaderText(const QString &text, int nameLength);

// An address that can go into MAIL FROM, RCPT TO and an address header as
// it is: local part "@" domain, printable ASCII, no blank, no brackets,
// quotes, commas or other address syntax.
bool isPlainMailAddress(const QString &address);

// An address header's mailbox: the display name (sanitised; bare when it is
// plain words, quoted when it holds address syntax, encoded words when it is
// not ASCII) followed by the address in angle brackets; the brackets alone
// when the name is empty. The address must be plain (isPlainMailAddress).
QByteArray mailbox(const QString &displayName, const QString &address, int nameLength);

// The Date header's value for a local time: "Tue, 15 Mar 2005 16:05:09 +0100",
// English names whatever the locale.
QByteArray dateValue(const QDateTime &when);

// The identity for the EHLO/HELO greeting: the printable ASCII characters of
// the text without blanks; the rest is dropped.
QString greetingIdentity(const QString &userId);

// The file name an attachment announces: blanks, quotes, backslashes, path
// separators and characters outside printable ASCII become "_".
QString attachmentName(const QString &fileName);

// A plain-text body ready for its MIME part. Line breaks of any kind become
// CRLF. Printable ASCII with lines of at most 998 bytes goes as us-ascii,
// 7bit; anything else as UTF-8 (or us-ascii when it is ASCII), base64.
struct PlainBody
{
    QByteArray data;
    QByteArray contentType;        // "text/plain; charset=..."
    QByteArray transferEncoding;   // "7bit" or "base64"
};
PlainBody plainBody(const QString &text);

} // namespace MailText
