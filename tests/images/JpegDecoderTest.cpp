// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "images/JpegEncoder.h"
#include "images/JpegDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Feeds decodeJpeg with streams built from small pictures and checks size, format, component count
// and colour. Most tests share one picture that is red on the left and blue on the right, so two
// probe points show whether the channels came out right. Three-component files and four CMYK forms
// go through both quality presets, a grey decode and the shared 8-bit checks. Foreign data must
// give a null image with a reason, while a truncated stream must still give a full-size picture.
QByteArray jpegOf(const QImage &image, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

QImage sample()
{
    QImage image(64, 48, QImage::Format_RGB32);
    QPainter p(&image);
    // The two rectangles cover all 64 columns, which matters because a new QImage starts with
    // undefined pixels. The seam at x = 32 lies 24 pixels from both probe columns, 8 and 56, so
    // blur around it cannot reach them.
    p.fillRect(0, 0, 32, 48, QColor(220, 30, 30));
    p.fillRect(32, 0, 32, 48, QColor(30, 30, 220));
    return image;
}

TEST(JpegDecoderTest, DecodesColourWithEitherTransform)
{
    const QByteArray bytes = jpegOf(sample());
    for (const auto &options : {JpegDecodeOptions::bestQuality(), JpegDecodeOptions::bestSpeed()}) {
        const JpegDecoded d = decodeJpeg(bytes, options);
        ASSERT_FALSE(d.image.isNull()) << d.error.toStdString();
        EXPECT_EQ(d.image.size(), QSize(64, 48));
        EXPECT_EQ(d.components, 3);
        const QColor left = d.image.pixelColor(8, 24);
        const QColor right = d.image.pixelColor(56, 24);
        // The limits are loose because JPEG is lossy: red goes in as 220 and must stay above 180,
        // blue goes in as 30 and must stay below 80.
        EXPECT_GT(left.red(), 180);
        EXPECT_LT(left.blue(), 80);
        EXPECT_GT(right.blue(), 180);
        EXPECT_TRUE(d.quantTables[0].has_value());
    }
}

// Every dither of the 8-bit output keeps the sample's red and blue, in at most 236 colours.
void expectEightBitOutputs(const QByteArray &bytes)
{
    for (auto dither : {JpegDecodeOptions::Dither::ErrorDiffusion, JpegDecodeOptions::Dither::Ordered,
                        JpegDecodeOptions::Dither::None}) {
        JpegDecodeOptions eight;
        eight.eightBit = true;
        eight.dither = dither;
        const QImage image = decodeJpeg(bytes, eight).image;
        // A failed ASSERT leaves only this helper, which has to return void for that; the calling
        // test carries on. Stopping here keeps the palette checks below from running on an image
        // without a palette.
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_LE(image.colorCount(), JpegEightBitColours);
        // pixel() looks the index up in the colour table, so this compares real colours and not
        // palette positions.
        EXPECT_GT(QColor(image.pixel(8, 24)).red(), 150);
        EXPECT_GT(QColor(image.pixel(56, 24)).blue(), 150);
    }
}

TEST(JpegDecoderTest, GreyAndEightBitOutputs)
{
    const QByteArray bytes = jpegOf(sample());
    JpegDecodeOptions grey;
    grey.grayscale = true;
    EXPECT_EQ(decodeJpeg(bytes, grey).image.format(), QImage::Format_Grayscale8);
    expectEightBitOutputs(bytes);
}

TEST(JpegDecoderTest, ForeignDataGivesAnEmptyPictureAndAReason)
{
    // The third input is a start-of-image marker followed by the first byte of another, so it
    // begins like a JPEG but has no header to decode.
    for (const QByteArray &bad : {QByteArray(), QByteArray("not a picture at all"), QByteArray("\xff\xd8\xff")}) {
        const JpegDecoded d = decodeJpeg(bad);
        EXPECT_TRUE(d.image.isNull());
        EXPECT_FALSE(d.error.isEmpty());
    }
}

TEST(JpegDecoderTest, ACutShortStreamDecodesToItsFullSizeAsLibjpegPadsIt)
{
    QImage big(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            big.setPixel(x, y, qRgb(x, y, (x * 7 + y * 13) % 256));
    const QByteArray bytes = jpegOf(big);
    // Two thirds of the bytes keep the headers, with the size in them, and lose the end of the
    // pixel data.
    const JpegDecoded d = decodeJpeg(bytes.left(bytes.size() * 2 / 3));
    ASSERT_FALSE(d.image.isNull()) << d.error.toStdString();
    EXPECT_EQ(d.image.size(), QSize(256, 256));
}

// The sample as ImageMagick writes it in CMYK: Adobe's inverted YCCK.
QByteArray imageMagickCmyk()
{
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    EXPECT_FALSE(convert.isEmpty()) << "ImageMagick's convert (Debian package imagemagick) is needed";
    // The directory is deleted when this function returns, so the JPEG has to be read into memory
    // before then.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("sample.png"));
    const QString jpg = dir.filePath(QStringLiteral("sample-cmyk.jpg"));
    EXPECT_TRUE(sample().save(png));
    QProcess p;
    p.start(convert, {png, QStringLiteral("-colorspace"), QStringLiteral("CMYK"), QStringLiteral("-quality"),
                      QStringLiteral("90"), jpg});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile file(jpg);
    // An unreadable result becomes an empty array, which the test rejects before it decodes
    // anything.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One way of producing a CMYK file. The bytes come from a function, so the encoder or the external
// program runs inside the test and not while the suite is being registered.
struct CmykCase
{
    const char *name;
    std::function<QByteArray()> file;
};

// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const CmykCase &c, std::ostream *os) { *os << c.name; }

class CmykJpegTest : public ::testing::TestWithParam<CmykCase>
{
};

TEST_P(CmykJpegTest, DecodesToItsColoursWithEveryOption)
{
    const QByteArray bytes = GetParam().file();
    ASSERT_FALSE(bytes.isEmpty());
    for (const auto &options : {JpegDecodeOptions::bestQuality(), JpegDecodeOptions::bestSpeed()}) {
        const JpegDecoded d = decodeJpeg(bytes, options);
        ASSERT_FALSE(d.image.isNull()) << d.error.toStdString();
        // The count describes the file, which has four components, although the image itself comes
        // back as RGB.
        EXPECT_EQ(d.components, 4);
        EXPECT_EQ(d.image.format(), QImage::Format_RGB32);
        EXPECT_EQ(d.image.size(), QSize(64, 48));
        const QColor left = d.image.pixelColor(8, 24);   // (220, 30, 30)
        const QColor right = d.image.pixelColor(56, 24); // (30, 30, 220)
        EXPECT_NEAR(left.red(), 220, 20);
        EXPECT_NEAR(left.green(), 30, 20);
        EXPECT_NEAR(left.blue(), 30, 20);
        EXPECT_NEAR(right.red(), 30, 20);
        EXPECT_NEAR(right.blue(), 220, 20);
        EXPECT_TRUE(d.quantTables[0].has_value());
    }
    JpegDecodeOptions grey;
    grey.grayscale = true;
    const QImage g = decodeJpeg(bytes, grey).image;
    ASSERT_EQ(g.format(), QImage::Format_Grayscale8);
    // qGray weighs the channels as (11 r + 16 g + 5 b) / 32, so the red half becomes (2420 + 480 +
    // 150) / 32 = 95 and values from 75 to 115 pass.
    EXPECT_NEAR(qGray(g.pixel(8, 24)), qGray(qRgb(220, 30, 30)), 20);
    expectEightBitOutputs(bytes);
}

// The last argument turns each case name into part of the test name, so the names must be unique
// and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Forms, CmykJpegTest,
    ::testing::Values(CmykCase{"ImageMagick", imageMagickCmyk},
                      CmykCase{"AdobeCmyk", [] { return encodeCmykJpeg(sample(), CmykJpegForm::AdobeCmyk); }},
                      CmykCase{"AdobeYcck", [] { return encodeCmykJpeg(sample(), CmykJpegForm::AdobeYcck); }},
                      CmykCase{"PlainCmyk", [] { return encodeCmykJpeg(sample(), CmykJpegForm::PlainCmyk); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
