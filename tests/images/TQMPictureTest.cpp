// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "images/JpegEncoder.h"
#include "TempHome.h"
#include "TestPictures.h"
#include "images/JpegDecoder.h"
#include "images/JpegQuality.h"
#include "images/TQMPicture.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Kind = TQMPicture::Kind;

// Loads files of several kinds into TQMPicture and checks the kind, size, depth, quality and
// pixels it then reports. The extension chooses the decoder, and a load that fails must also empty
// a picture that was there before. JPEG settings can be changed after loading and make the picture
// decode again. Parameterised suites built on the same fixture run through JPEG qualities and
// bitmap depths, and two tests call the quality estimate and the JPEG decoder directly.
class TQMPictureTest : public ::testing::Test
{
protected:
    TempHome home;
    QString file(const char *name) const { return home.file(QString::fromLatin1(name)); }
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class JpegQualityTest : public TQMPictureTest, public ::testing::WithParamInterface<int>
{};

TEST_P(JpegQualityTest, EstimateGivesBackTheWritersQuality)
{
    const QString path = file("q.jpg");
    TestPictures::writeJpeg(path, TestPictures::cover(120, 90, QColor(30, 120, 200)), GetParam());
    TQMPicture picture;
    ASSERT_TRUE(picture.loadFromFile(path));
    EXPECT_EQ(picture.kind(), Kind::Jpeg);
    // The estimate has to hit the quality exactly, not just come close. It is worked out from the
    // quantisation tables, as the file stores no quality number.
    EXPECT_EQ(picture.jpegQuality(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Qualities, JpegQualityTest, ::testing::Values(75, 10, 50, 90, 100));

TEST(JpegQualityEstimate, NearestQualityForTablesNoWriterScaledAndNoneWithoutTables)
{
    JpegQuantTables tables;
    // No slot holds a table yet, and 0 stands for no quality known.
    EXPECT_EQ(estimateJpegQuality(tables), 0);
    std::array<uint16_t, 64> flat{};
    flat.fill(2);
    // Only slot 0 is filled, so the estimate must manage without the others. libjpeg scales its
    // standard tables by 200 - 2q percent in this range: at quality 95 an entry of 16 becomes (16
    // x 10 + 50) / 100 = 2, which is why a table of twos belongs near the top.
    tables[0] = flat;
    // All-2 tables lie nearest the top qualities, not at a low one.
    EXPECT_GE(estimateJpegQuality(tables), 95);
}

TEST_F(TQMPictureTest, GreyJpegIsReportedGreyAndEightBit)
{
    const QString path = file("grey.jpg");
    TestPictures::writeJpeg(path, TestPictures::cover(80, 60, QColor(128, 128, 128)).convertToFormat(QImage::Format_Grayscale8));
    TQMPicture picture;
    ASSERT_TRUE(picture.loadFromFile(path));
    EXPECT_TRUE(picture.jpegGrey());
    EXPECT_EQ(picture.bitsPerPixel(), 8);

    const QString colour = file("colour.jpg");
    TestPictures::writeJpeg(colour, TestPictures::cover(80, 60, QColor(200, 20, 20)));
    // The same object is used again, so the grey flag and the depth of 8 from the first file must
    // not carry over.
    ASSERT_TRUE(picture.loadFromFile(colour));
    EXPECT_FALSE(picture.jpegGrey());
    EXPECT_EQ(picture.bitsPerPixel(), 24);
}

TEST_F(TQMPictureTest, ACmykCoverLoadsAsColour)
{
    const QString path = file("0123456789f.jpg");
    TestPictures::writeBytes(path, encodeCmykJpeg(TestPictures::cover(80, 60, QColor(200, 20, 20)), CmykJpegForm::AdobeYcck));
    TQMPicture picture;
    ASSERT_TRUE(picture.loadFromFile(path));
    EXPECT_EQ(picture.kind(), Kind::Jpeg);
    EXPECT_FALSE(picture.jpegGrey());
    // The four-component file is decoded to RGB and reported as ordinary 24-bit colour.
    EXPECT_EQ(picture.bitsPerPixel(), 24);
    // The wide tolerance allows for the trip through CMYK on top of the JPEG loss.
    EXPECT_TRUE(TestPictures::near(picture.image().pixelColor(40, 30), QColor(200, 20, 20), 40));
}

TEST_F(TQMPictureTest, JpegSettingsDecodeAgain)
{
    const QString path = file("c.jpg");
    TestPictures::writeJpeg(path, TestPictures::cover(64, 48, QColor(200, 40, 40)));
    TQMPicture picture;
    ASSERT_TRUE(picture.loadFromFile(path));
    TQMPicture::JpegSettings settings;
    settings.performance = TQMPicture::JpegPerformance::BestSpeed;
    settings.pixelFormat = TQMPicture::JpegPixelFormat::Colour8;
    // Takes effect on the picture already held, with no second loadFromFile.
    picture.setJpegSettings(settings);
    EXPECT_EQ(picture.image().format(), QImage::Format_Indexed8);
    EXPECT_LE(picture.image().colorCount(), JpegEightBitColours);
    EXPECT_EQ(picture.bitsPerPixel(), 8);
    EXPECT_TRUE(TestPictures::near(picture.image().pixelColor(32, 24), QColor(200, 40, 40), 40));

    // Colour24 is set back first, so the one-channel result below comes from the grey flag alone;
    // that flag outweighs the colour format.
    settings.pixelFormat = TQMPicture::JpegPixelFormat::Colour24;
    settings.grayscale = true;
    picture.setJpegSettings(settings);
    EXPECT_TRUE(picture.jpegGrey());
    EXPECT_EQ(picture.image().format(), QImage::Format_Grayscale8);
}

// Makes 64 x 32 = 2048 different colours, since red steps by 4 per column and green by 8 per row.
// That is more than a 256-entry palette can hold, so an indexed copy needs a large palette.
QImage manyColours()
{
    QImage image(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 8, 100));
    return image;
}

// One bitmap file, built when its test runs, and the depth the picture should report for it.
struct BitmapCase
{
    const char *what;
    std::function<QByteArray()> file;
    int bits;
};

class BitmapDepthTest : public TQMPictureTest, public ::testing::WithParamInterface<BitmapCase>
{};

TEST_P(BitmapDepthTest, BitmapDepthComesFromTheFile)
{
    const QString path = file("pic.bmp");
    TestPictures::writeBytes(path, GetParam().file());
    TQMPicture picture;
    ASSERT_TRUE(picture.loadFromFile(path)) << GetParam().what;
    EXPECT_EQ(picture.kind(), Kind::Bitmap);
    EXPECT_FALSE(picture.size().isEmpty());
    EXPECT_EQ(picture.bitsPerPixel(), GetParam().bits) << GetParam().what;
    // Quality belongs to JPEG files, so a bitmap reports 0.
    EXPECT_EQ(picture.jpegQuality(), 0);
}

// The 8-bit and 4-bit cases both pass Indexed8 images. Qt's BMP writer stores a palette of up to
// 16 colours in 4 bits, so the plain cover gives 4 and the many-coloured picture gives 8.
// Uncompressed 16-bit pixels use five bits per channel and count as 15; the extra argument makes
// the file that counts as 16.
INSTANTIATE_TEST_SUITE_P(
    Depths, BitmapDepthTest,
    ::testing::Values(
        BitmapCase{"24-bit", [] { return TestPictures::encoded(manyColours(), "bmp"); }, 24},
        BitmapCase{"8-bit", [] { return TestPictures::encoded(manyColours().convertToFormat(QImage::Format_Indexed8), "bmp"); }, 8},
        BitmapCase{"4-bit", [] { return TestPictures::encoded(TestPictures::cover(40, 30, Qt::green).convertToFormat(QImage::Format_Indexed8), "bmp"); }, 4},
        BitmapCase{"1-bit", [] { return TestPictures::encoded(manyColours().convertToFormat(QImage::Format_Mono), "bmp"); }, 1},
        BitmapCase{"15-bit", [] { return Fixtures::bitmapFile(20, 10, 16); }, 15},
        BitmapCase{"16-bit", [] { return Fixtures::bitmapFile(20, 10, 16, true); }, 16},
        BitmapCase{"32-bit", [] { return Fixtures::bitmapFile(20, 10, 32); }, 32}));

TEST_F(TQMPictureTest, IconsAndGifsLoadThroughTheirReadersWithNoDepth)
{
    const QImage image = TestPictures::cover(32, 32, QColor(250, 200, 0));
    TestPictures::write(file("a.ico"), image, "ico");
    TestPictures::writeBytes(file("a.gif"), Fixtures::gifFile(image));
    for (const char *name : {"a.ico", "a.gif"}) {
        TQMPicture picture;
        ASSERT_TRUE(picture.loadFromFile(file(name))) << name;
        EXPECT_EQ(picture.size(), QSize(32, 32)) << name;
        // These kinds load and show their pixels but report no depth, which reads as 0.
        EXPECT_EQ(picture.bitsPerPixel(), 0) << name;
        EXPECT_TRUE(TestPictures::near(picture.image().pixelColor(16, 16), QColor(250, 200, 0), 8)) << name;
    }
}

TEST_F(TQMPictureTest, TheExtensionChoosesTheDecoderAndFailuresLeaveItEmpty)
{
    const QImage image = TestPictures::cover(32, 32, QColor(0, 0, 250));
    TestPictures::writeJpeg(file("real.jpg"), image);
    // The copies hold a valid JPEG under the wrong extension. They must fail, because the decoder
    // is picked by name and the content is not tried with another one.
    QFile::copy(file("real.jpg"), file("jpeg-named.bmp"));
    QFile::copy(file("real.jpg"), file("jpeg-named.png"));
    QFile garbage(file("garbage.jpg"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is no picture");
    garbage.close();

    QFile::copy(garbage.fileName(), file("garbage.wmf"));
    // The same helper makes a metafile that loads under the .wmf name in the next test; under .emf
    // it is refused.
    TestPictures::writeBytes(file("picture.emf"), Fixtures::solidMetafile(40, 20, Qt::red));
    for (const char *name : {"jpeg-named.bmp", "jpeg-named.png", "garbage.jpg", "missing.jpg", "garbage.wmf",
                             "picture.emf"}) {
        TQMPicture picture;
        // Fills the picture first, so the checks below show that a failed load clears the old
        // kind, depth and pixels.
        picture.loadFromFile(file("real.jpg"));
        EXPECT_FALSE(picture.loadFromFile(file(name))) << name;
        EXPECT_TRUE(picture.isEmpty()) << name;
        EXPECT_EQ(picture.kind(), Kind::Empty) << name;
        EXPECT_EQ(picture.bitsPerPixel(), 0) << name;
    }
}

TEST_F(TQMPictureTest, WindowsMetafilesAreRendered)
{
    const QString path = file("logo.wmf");
    TestPictures::writeBytes(path, Fixtures::solidMetafile(120, 60, QColor(20, 160, 40)));
    TQMPicture picture;
    ASSERT_TRUE(picture.loadFromFile(path));
    EXPECT_EQ(picture.kind(), Kind::Metafile);
    // The size comes from the metafile itself, and drawing it at that size gives an image whose
    // centre can be read like any other.
    EXPECT_EQ(picture.size(), QSize(120, 60));
    EXPECT_EQ(picture.bitsPerPixel(), 0);
    EXPECT_TRUE(TestPictures::near(picture.image().pixelColor(60, 30), QColor(20, 160, 40), 4))
        << picture.image().pixelColor(60, 30).name().toStdString();
}

TEST_F(TQMPictureTest, AJpegClaimingAHugeSizeIsRefusedBeforeDecoding)
{
    const QString path = file("huge.jpg");
    TestPictures::writeJpeg(path, TestPictures::cover(16, 16, QColor(1, 2, 3)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // The frame header: FF C0, length, precision, height, width.
    const qsizetype sof = bytes.indexOf(QByteArray("\xff\xc0", 2));
    // indexOf returns -1 when the marker is missing, and the writes below would then land on
    // unrelated bytes.
    ASSERT_GT(sof, 0);
    // 61440 x 61440: within libjpeg's limits, far beyond ours.
    for (int i : {5, 7})
        bytes[sof + i] = char(0xf0);
    // Both sizes are stored high byte first, so F0 00 reads as 240 x 256 = 61440. Height sits at
    // offsets 5 and 6 from the marker and width at 7 and 8.
    for (int i : {6, 8})
        bytes[sof + i] = char(0x00);
    // At four bytes a pixel this picture would take about 15 GB, so the refusal has to come from
    // the header, before any pixel buffer is allocated.
    const JpegDecoded decoded = decodeJpeg(bytes);
    EXPECT_TRUE(decoded.image.isNull());
    EXPECT_EQ(decoded.error, QStringLiteral("The picture is too large."));
}

} // namespace
