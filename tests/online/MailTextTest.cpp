// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "online/MailText.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using namespace MailText;

// Decodes a header value made of RFC 2047 "B" words of UTF-8 (or plain text).
QString decodeHeader(const QByteArray &value)
{
    // A value without the encoded-word prefix is taken as it stands. This is unambiguous because
    // plain text that itself begins with "=?" is expected to come back encoded, as the
    // AsciiThatLooksEncodedIsEncoded case demands.
    if (!value.startsWith("=?"))
        return QString::fromLatin1(value);
    QByteArray utf8;
    // A folded value has CRLF and a blank between its words, so splitting at LF leaves a CR behind
    // one word and a blank before the next. trimmed() takes both off.
    for (const QByteArray &line : value.split('\n')) {
        const QByteArray word = line.trimmed();
        EXPECT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.constData();
        // The 10 skips "=?UTF-8?B?" and the 12 adds the closing "?=". For "=?UTF-8?B?SGk=?=", 16
        // bytes long, this takes 4 bytes from position 10, "SGk=", which decodes to "Hi".
        const QByteArray bytes = QByteArray::fromBase64(word.mid(10, word.size() - 12));
        // Each word holds whole characters.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << word.constData();
        utf8 += bytes;
    }
    return QString::fromUtf8(utf8);
}

// One text for encodeHeaderText with the outcome expected of it. The cases cover what forces
// encoding (non-ASCII, a look-alike prefix, excess length) and what is merely replaced by blanks.
struct HeaderCase
{
    const char *name;
    QString text;
    // Also picks the line limit in the test: 76 bytes when encoded, 78 when plain.
    bool encoded;
    QString decoded;  // what a reader gets back
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HeaderCase. Without it a failure would print the raw bytes of the struct instead of the case
// name.
void PrintTo(const HeaderCase &c, std::ostream *os) { *os << c.name; }

class HeaderText : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderText, IsOneSafeHeaderThatDecodesToTheCleanText)
{
    const HeaderCase &c = GetParam();
    // The second argument is the length of the header name. The first line has that much less
    // room, which the length check below accounts for.
    const QByteArray value = encodeHeaderText(c.text, 7);  // "Subject"
    EXPECT_EQ(value.startsWith("=?UTF-8?B?"), c.encoded) << value.constData();
    EXPECT_EQ(decodeHeader(value), c.decoded);
    // No line break except a fold (CRLF and a blank), no NUL, nothing beyond ASCII.
    EXPECT_EQ(value.count('\r'), value.count("\r\n "));
    // Comparing counts catches a lone CR or LF as well as a break with no blank after it; either
    // would end the header early.
    EXPECT_EQ(value.count('\n'), value.count("\r\n "));
    for (char ch : value)
        EXPECT_TRUE(ch == '\r' || ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << int(ch);
    // Every line fits, "Subject: " standing before the first.
    const QList<QByteArray> lines = value.split('\n');
    // A long value may fold, so the limit is checked line by line and not on the whole value.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // split('\n') leaves the CR of the fold on the line, and it doesn't count towards the
        // length.
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        // The 9 is "Subject" plus a colon and a blank. Ninety plain letters would make a first
        // line of 99 bytes, over 78, which is why that case must come encoded and folded.
        EXPECT_LE(line.size() + (i == 0 ? 9 : 0), c.encoded ? 76 : 78) << line.constData();
    }
}

// CR and LF each turn into a blank of their own, hence two blanks after "Die Hard". The control
// character case passes its length, 7, so that the NUL doesn't end the string, and splits the
// literal so that "D" isn't read as part of the hex escape. The CJK text is 40 characters of 3
// bytes, 120 bytes or 160 in base64, so it has to fold.
INSTANTIATE_TEST_SUITE_P(
    MailText, HeaderText,
    ::testing::Values(
        HeaderCase{"Ascii", QStringLiteral("Alien"), false, QStringLiteral("Alien")},
        HeaderCase{"LineBreaksBecomeBlanks", QStringLiteral("Die Hard\r\nBcc: victim@example.com"), false,
                   QStringLiteral("Die Hard  Bcc: victim@example.com")},
        HeaderCase{"NulAndOtherControlsBecomeBlanks", QString::fromLatin1("A\0B\tC\x7f" "D", 7), false,
                   QStringLiteral("A B C D")},
        HeaderCase{"Accents", QStringLiteral("Am\u00e9lie"), true, QStringLiteral("Am\u00e9lie")},
        HeaderCase{"AccentsAndALineBreak", QStringLiteral("Am\u00e9lie\nBcc: x@y"), true,
                   QStringLiteral("Am\u00e9lie Bcc: x@y")},
        HeaderCase{"LongCjkFoldsOnWholeCharacters",
                   QStringLiteral("\u81e5\u864e\u85cf\u9f8d").repeated(10), true,
                   QStringLiteral("\u81e5\u864e\u85cf\u9f8d").repeated(10)},
        HeaderCase{"CharactersBeyondTheBasicPlane", QStringLiteral("Emoji \U0001F3AC").repeated(6), true,
                   QStringLiteral("Emoji \U0001F3AC").repeated(6)},
        HeaderCase{"AsciiThatLooksEncodedIsEncoded", QStringLiteral("=?UTF-8?B?SGk=?="), true,
                   QStringLiteral("=?UTF-8?B?SGk=?=")},
        HeaderCase{"AsciiTooLongForALineIsEncoded", QString(90, QLatin1Char('x')), true, QString(90, QLatin1Char('x'))},
        HeaderCase{"Empty", QString(), false, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

// An address and whether isPlainMailAddress should accept it as a bare local@domain without
// display name, brackets or lists.
struct AddressCase
{
    const char *name;
    QString address;
    bool plain;
};

void PrintTo(const AddressCase &c, std::ostream *os) { *os << c.name; }

class Address : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(Address, IsPlainOnlyWithoutAddressSyntax) { EXPECT_EQ(isPlainMailAddress(GetParam().address), GetParam().plain); }

// The refused cases are mostly strings that would change the meaning of a mail command or header:
// a line break starts a new line, a comma a second recipient, and angle brackets close the
// address. The NUL case passes a length so that the text behind the NUL takes part.
INSTANTIATE_TEST_SUITE_P(
    MailText, Address,
    ::testing::Values(AddressCase{"Ordinary", QStringLiteral("contributions@quillmarksoftware.com"), true},
                      AddressCase{"Plus", QStringLiteral("movara+dvd@service.example"), true},
                      AddressCase{"IpDomain", QStringLiteral("me@127.0.0.1"), true},
                      AddressCase{"Empty", QString(), false},
                      AddressCase{"NoAt", QStringLiteral("contributions"), false},
                      AddressCase{"TwoAts", QStringLiteral("a@b@c"), false},
                      AddressCase{"NoLocal", QStringLiteral("@example.com"), false},
                      AddressCase{"NoDomain", QStringLiteral("me@"), false},
                      AddressCase{"LineBreak", QStringLiteral("me@x.example\r\nRCPT TO:<y@z>"), false},
                      AddressCase{"Nul", QString::fromLatin1("me@x\0y", 7), false},
                      AddressCase{"Blank", QStringLiteral("me @x.example"), false},
                      AddressCase{"Brackets", QStringLiteral("<me@x.example>"), false},
                      AddressCase{"Comma", QStringLiteral("a@x.example,b@y.example"), false},
                      AddressCase{"NonAscii", QStringLiteral("m\u00e9@x.example"), false},
                      AddressCase{"DotAtTheEnd", QStringLiteral("me@example."), false},
                      AddressCase{"DoubleDot", QStringLiteral("me@example..com"), false}),
    [](const auto &info) { return std::string(info.param.name); });

// Offsets are given to QTimeZone in seconds, so 3600 must read +0100. The expected texts also fix
// that the day has no leading zero ("5 Dec") while the time has.
TEST(MailText, DatesAreInEnglishWithTheLocalOffset)
{
    const QDateTime plus(QDate(2005, 3, 15), QTime(16, 5, 9), QTimeZone(3600));
    EXPECT_EQ(dateValue(plus), QByteArray("Tue, 15 Mar 2005 16:05:09 +0100"));
    // Nine and a half hours west is -34200 seconds. A half hour offset shows that the minutes are
    // written as 30 and carry the sign of the whole, -0930.
    const QDateTime minus(QDate(1999, 12, 5), QTime(0, 0, 0), QTimeZone(-(9 * 3600 + 30 * 60)));
    EXPECT_EQ(dateValue(minus), QByteArray("Sun, 5 Dec 1999 00:00:00 -0930"));
    // UTC is written as a numeric +0000 and not as a zone name; the date is a leap day.
    const QDateTime utc(QDate(2024, 2, 29), QTime(23, 59, 59), QTimeZone::utc());
    EXPECT_EQ(dateValue(utc), QByteArray("Thu, 29 Feb 2024 23:59:59 +0000"));
}

TEST(MailText, TheGreetingKeepsPrintableAsciiWithoutBlanks)
{
    EXPECT_EQ(greetingIdentity(QStringLiteral("jsmith")), QStringLiteral("jsmith"));
    // Blanks and line breaks are dropped, not replaced, so the result is one word on one line.
    // Other printable characters such as ':' and '<' stay.
    EXPECT_EQ(greetingIdentity(QStringLiteral(" j smith\r\nMAIL FROM:<x>")), QStringLiteral("jsmithMAILFROM:<x>"));
    EXPECT_EQ(greetingIdentity(QStringLiteral("j\u00f6rg")), QStringLiteral("jrg"));
    EXPECT_EQ(greetingIdentity(QString()), QString());
}

TEST(MailText, AttachmentNamesLoseQuotesSeparatorsAndNonAscii)
{
    EXPECT_EQ(attachmentName(QStringLiteral("0123456789.ddf")), QStringLiteral("0123456789.ddf"));
    // Replacement is one for one: the quote, backslash, slash, semicolon, blank and é give six
    // underscores, and the name keeps its length and its extension.
    EXPECT_EQ(attachmentName(QStringLiteral("a\"b\\c/d;e f\u00e9.ddf")), QStringLiteral("a_b_c_d_e_f_.ddf"));
    EXPECT_EQ(attachmentName(QStringLiteral("x\r\ny")), QStringLiteral("x__y"));
    // An empty name gets a fixed one, so an attachment has a name in any case.
    EXPECT_EQ(attachmentName(QString()), QStringLiteral("attachment"));
}

TEST(MailText, MailboxesQuoteOrEncodeTheirDisplayName)
{
    const QString address = QStringLiteral("movara@quillmarksoftware.com");
    EXPECT_EQ(mailbox(QStringLiteral("Movara"), address, 4), QByteArray("Movara <movara@quillmarksoftware.com>"));
    EXPECT_EQ(mailbox(QString(), address, 4), QByteArray("<movara@quillmarksoftware.com>"));
    // A comma in a bare display name would separate two mailboxes, so the name is put in quotes
    // and its own quotes get a backslash.
    EXPECT_EQ(mailbox(QStringLiteral("Doe, \"J\""), address, 4),
              QByteArray("\"Doe, \\\"J\\\"\" <movara@quillmarksoftware.com>"));
    // Quotes can't carry non-ASCII, so the whole name becomes one encoded word. CR and LF have
    // turned into two blanks before the encoding, and the address stays outside the word.
    EXPECT_EQ(mailbox(QStringLiteral("Zo\u00eb\r\nBcc: x@y"), address, 4),
              "=?UTF-8?B?" + QStringLiteral("Zo\u00eb  Bcc: x@y").toUtf8().toBase64() + "?= <movara@quillmarksoftware.com>");
}

// A text with the body, content type and transfer encoding that plainBody should choose for it.
struct BodyCase
{
    const char *name;
    QString text;
    // The bytes before any transfer encoding: in the base64 cases too this is the readable text
    // with CRLF line ends, and `encoding` just names what is to be applied to it.
    QByteArray data;
    QByteArray contentType;
    QByteArray encoding;
};

void PrintTo(const BodyCase &c, std::ostream *os) { *os << c.name; }

class Body : public ::testing::TestWithParam<BodyCase>
{
};

TEST_P(Body, GoesAsSevenBitAsciiWhenItCanAndAsBase64Otherwise)
{
    const PlainBody body = plainBody(GetParam().text);
    EXPECT_EQ(body.data, GetParam().data);
    EXPECT_EQ(body.contentType, GetParam().contentType);
    EXPECT_EQ(body.transferEncoding, GetParam().encoding);
}

// LF, CRLF and a lone CR all become CRLF. The pair of 998 and 999 letters marks the border: 998
// bytes is the longest line allowed in mail, and one more needs base64 though the text is ASCII. A
// tab passes as 7bit while a bell doesn't. A line holding a single dot is left alone here.
INSTANTIATE_TEST_SUITE_P(
    MailText, Body,
    ::testing::Values(
        BodyCase{"AsciiWithEveryKindOfLineBreak", QStringLiteral("one\ntwo\r\nthree\rfour\tend"),
                 "one\r\ntwo\r\nthree\r\nfour\tend", "text/plain; charset=us-ascii", "7bit"},
        BodyCase{"Empty", QString(), "", "text/plain; charset=us-ascii", "7bit"},
        BodyCase{"ADotLineStaysForTheClientToEscape", QStringLiteral("a\n.\nb"), "a\r\n.\r\nb",
                 "text/plain; charset=us-ascii", "7bit"},
        BodyCase{"NonAscii", QStringLiteral("Sch\u00f6n\nok"), QByteArray("Sch\xc3\xb6n\r\nok"),
                 "text/plain; charset=utf-8", "base64"},
        BodyCase{"ALineOver998Bytes", QString(999, QLatin1Char('x')), QByteArray(999, 'x'),
                 "text/plain; charset=us-ascii", "base64"},
        BodyCase{"ALineOf998Bytes", QString(998, QLatin1Char('x')), QByteArray(998, 'x'),
                 "text/plain; charset=us-ascii", "7bit"},
        BodyCase{"AControlCharacter", QStringLiteral("bell\x07"), "bell\x07", "text/plain; charset=us-ascii",
                 "base64"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
