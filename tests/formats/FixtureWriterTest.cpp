// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Each fixture writer against a byte sequence built by hand from the field
// layouts, so that a misreading shared by the fixtures and the readers shows.
#include "FieldStreamBuilder.h"
#include "FormatsTestSupport.h"
#include "ServiceFixtures.h"

#include <QTemporaryDir>

namespace {

using namespace Fixtures;

// Pins the exact bytes that the fixture writers produce. Each fixture struct turns its members
// into a plain field stream through fieldStream(), exchangeFile() wraps such a stream in the
// header and zlib body, and ServiceTree places finished files in the folder layout. Most tests
// compare the uncompressed field stream as hex, with each string literal holding one field or a
// short run of them, so a mismatch can be traced to a field.
TEST(FixtureWriterTest, TheExchangeFileHeaderAndBody)
{
    const QByteArray file = exchangeFile(hex("01020304"));
    // Padding the size to two hex digits and adding three zero bytes gives the little-endian
    // length only while the file is under 256 bytes, as it is with a four-byte body.
    EXPECT_EQ(file.left(4).toHex(), QByteArray::number(qint64(file.size()), 16).rightJustified(2, '0') + "000000");
    EXPECT_EQ(file.mid(4, 20), hex("1200") + QByteArray("Quillmark Software"));
    EXPECT_EQ(file.mid(24, 2).toHex(), QByteArray("78da"));
    EXPECT_EQ(fieldStreamOf(file).toHex(), QByteArray("01020304"));
}

TEST(FixtureWriterTest, RedirectFile)
{
    RedirectFile f{{"http://a/", "http://bc/"}};
    // The count 2, then each address behind its 16-bit length: 9 bytes for the first and 10 (0a)
    // for the second.
    EXPECT_EQ(f.fieldStream().toHex(),
              QByteArray("02000000" "0900" "687474703a2f2f612f" "0a00" "687474703a2f2f62632f"));
}

TEST(FixtureWriterTest, ProfileList)
{
    ProfileList list;
    list.listDate = 0.5;
    list.entries = {{"U1", "T", "1999", 2.0, 6, 1}};
    EXPECT_EQ(list.fieldStream().toHex(), QByteArray("01000000" "01000000" "000000000000e03f"
                                                     "0200" "5531" "0100" "54" "0400" "31393939"
                                                     "0000000000000040" "06000000" "01"));
    // Count and format can be set apart from the entries: the header now claims 5 while the list
    // still holds one, which lets a test build a stream that contradicts itself.
    list.count = 5;
    list.format = 2;
    EXPECT_EQ(list.fieldStream().left(8).toHex(), QByteArray("02000000" "05000000"));
}

TEST(FixtureWriterTest, NameTables)
{
    // The count is of rows, not names: one actor is three strings, and the empty middle one still
    // takes its two length bytes. A director row has two strings and a studio one.
    EXPECT_EQ((ActorTable{{{"A", "", "C"}}}).fieldStream().toHex(), QByteArray("01000000" "010041" "0000" "010043"));
    EXPECT_EQ((DirectorTable{{{"D", "E"}}}).fieldStream().toHex(), QByteArray("01000000" "010044" "010045"));
    EXPECT_EQ((StudioTable{{"S", "T"}}).fieldStream().toHex(), QByteArray("02000000" "010053" "010054"));
}

TEST(FixtureWriterTest, ProfileFile)
{
    ProfileFile p;
    p.upc = "12";
    // The quotes go out as they are, neither doubled nor escaped, so a""b"r stays 6 bytes long.
    p.set(1, "N").set(45, "a\"\"b\"r");
    EXPECT_EQ(p.fieldStream().toHex(), QByteArray("00" "03" "0200" "3132" "0100" "0100" "4e"
                                                  "2d00" "0600" "612222622272" "0000"));
    // Without the end tag the closing 00 00 is missing, and major changes only the first byte; the
    // rest must stay the same.
    p.endTag = false;
    p.major = 1;
    EXPECT_EQ(p.fieldStream().toHex(), QByteArray("01" "03" "0200" "3132" "0100" "0100" "4e"
                                                  "2d00" "0600" "612222622272"));
}

TEST(FixtureWriterTest, ImageBundle)
{
    // Each image is a 32-bit size and its bytes, with no count in front. An empty image keeps its
    // place as a size of zero.
    EXPECT_EQ((ImageBundle{"\xff\xd8", ""}).fieldStream().toHex(), QByteArray("02000000" "ffd8" "00000000"));
}

TEST(FixtureWriterTest, ListingFile)
{
    ListingFile l;
    l.entries = {{"U", "B", "", 3, -1, 1.0, 0.0}};
    EXPECT_EQ(l.fieldStream().toHex(), QByteArray("01000000" "01000000" "010055" "010042" "0000" "03000000" "ffffffff"
                                                  "000000000000f03f" "0000000000000000"));
}

TEST(FixtureWriterTest, TheServiceTreePutsEachFileInItsServerFolder)
{
    QTemporaryDir dir;
    const ServiceTree tree(dir.path() + QLatin1Char('/'));
    tree.writeRedirect({});
    tree.writeProfileList({});
    tree.writeActors({});
    tree.writeDirectors({});
    tree.writeStudios({});
    tree.writeProfile("0123456789", {});
    tree.writeBundle(0, "0123456789", {});
    tree.writeBundle(1, "0123456789", {});
    tree.writeBundle(2, "0123456789", {});
    // 7 is none of the three sizes used above, and its file is expected in Images/Low. The
    // separate name "9" keeps it from being confused with the file of size 0.
    tree.writeBundle(7, "9", {});
    for (const char *file : {"redirect.qms", "Lists/dvds.dod", "Tables/actors.dod", "Tables/directors.dod",
                             "Tables/studios.dod", "Data/0123456789.doi", "Images/Low/0123456789.dos",
                             "Images/Medium/0123456789.dos", "Images/High/0123456789.dos", "Images/Low/9.dos"})
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("AppData/Movara/Beta/") + QLatin1String(file)))) << file;
}

} // namespace
