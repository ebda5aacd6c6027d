// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "formats/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252Test, EveryByteReadsBackAsItself)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(Windows1252::encode(Windows1252::decode(all)), all);
}

TEST(Windows1252Test, TheTypographicRangeMapsToItsCharacters)
{
    EXPECT_EQ(Windows1252::decode(QByteArray("\x80\x93\x94\x99\x9F", 5)), QStringLiteral(u"€“”™Ÿ"));
    EXPECT_EQ(Windows1252::encode(QStringLiteral(u"€ “quoted” ™")), QByteArray("\x80 \x93quoted\x94 \x99"));
    EXPECT_EQ(Windows1252::decode(QByteArray("\xE9t\xE9", 3)), QStringLiteral(u"été"));
}

TEST(Windows1252Test, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    // Cyrillic, CJK, a character beyond the BMP (a surrogate pair), a C1 control with no byte.
    EXPECT_EQ(Windows1252::encode(QStringLiteral(u"Жx日") + QString::fromUcs4(U"\U0001F600") + QChar(0x80)),
              QByteArray("?x???"));
}

} // namespace
