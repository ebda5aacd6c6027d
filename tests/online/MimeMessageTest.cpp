// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "online/MimeMessage.h"

#include <gtest/gtest.h>

namespace {

// Expects text with bare LF; a CRLF in it would grow to CR CR LF. The argument is a copy, so the
// caller's constant isn't changed.
QByteArray crlf(QByteArray text) { return text.replace("\n", "\r\n"); }

// Two multipart levels with four leaf parts. The inner boundary holds a blank and so needs its
// quotes; preamble and epilogue stand outside the boundaries and must not show up as parts. The
// last file name is on a folded header line.
const QByteArray Nested = "Subject: x\n"
                          "Content-Type: multipart/mixed; boundary=outer\n\n"
                          "preamble\n--outer\n"
                          "Content-Type: multipart/alternative; boundary=\"in ner\"\n\n"
                          "--in ner\nContent-Type: text/plain\n\nplain\n"
                          "--in ner\nContent-Type: text/html\nContent-Transfer-Encoding: quoted-printable\n\n<p>a=3Db=\nc</p>\n"
                          "--in ner--\n"
                          "--outer\nContent-Type: application/octet-stream; name=\"by-type.ddf\"\n"
                          "Content-Transfer-Encoding: base64\n\nQUJD\nREVG\n"
                          "--outer\nContent-Disposition: attachment;\n filename*=utf-8''Zo%C3%AB.ddf\n\nraw\n"
                          "--outer--\nepilogue\n";

TEST(MimeMessageTest, NestedPartsTransferEncodingsAndFileNamesAreUndone)
{
    for (const QByteArray &raw : {Nested, crlf(Nested)}) {
        const std::vector<MimeMessage::Part> parts = MimeMessage::parse(raw);
        // The two multipart containers are not counted, just their leaves. ASSERT ends the test
        // here, as the lines below index the vector.
        ASSERT_EQ(parts.size(), 4u);
        EXPECT_EQ(parts[0].body, QByteArray("plain"));
        EXPECT_FALSE(parts[0].isAttachment());
        EXPECT_EQ(parts[1].contentType, QByteArray("text/html"));
        // In quoted-printable "=3D" is an equals sign and "=" at a line end joins the lines, so
        // "a=3Db=" and "c" give "a=bc".
        EXPECT_EQ(parts[1].body, QByteArray("<p>a=bc</p>"));
        EXPECT_EQ(parts[2].fileName, QStringLiteral("by-type.ddf"));
        // "QUJD" is ABC and "REVG" is DEF; the line break between them is skipped and is no
        // damage.
        EXPECT_EQ(parts[2].body, QByteArray("ABCDEF"));
        // This part has no Content-Disposition; it counts as an attachment all the same.
        EXPECT_TRUE(parts[2].isAttachment());
        EXPECT_EQ(parts[3].fileName, QStringLiteral(u"Zoë.ddf"));
        EXPECT_EQ(parts[3].body, QByteArray("raw"));
    }
}

TEST(MimeMessageTest, AMessageWithoutMimeIsOneTextPartAndBadBase64IsMarkedDamaged)
{
    std::vector<MimeMessage::Part> parts = MimeMessage::parse("Subject: hello\r\n\r\nJust text.\r\n");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].contentType, QByteArray("text/plain"));
    EXPECT_FALSE(parts[0].isAttachment());

    // '*' is outside the base64 alphabet. The part is still returned, with `damaged` set, and the
    // encoding name is understood in capitals.
    parts = MimeMessage::parse("Content-Type: application/octet-stream\nContent-Disposition: attachment\n"
                               "Content-Transfer-Encoding: BASE64\n\nQU*J\n");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].isAttachment());
    EXPECT_TRUE(parts[0].damaged);
}

} // namespace
