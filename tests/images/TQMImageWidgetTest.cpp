// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ScriptedSeam.h"
#include "TempHome.h"
#include "TestPictures.h"
#include "images/TQMImage.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TestPictures::near;

// Drives the image control through its properties and checks what it reports and what it paints.
// Setting ImageName loads a file and refreshes the facts about it, while setting PictureName
// changes only the name. Display settings such as stretch, centring, colour and transparency are
// judged by the target rectangle or by grabbing the widget and reading pixels. Files that cannot
// be shown must leave the control empty without a prompt, which the scripted seam records.
class TQMImageTest : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse, so the seam and the temporary home
    // exist before the control and outlive it.
    ScopedSeam seam;
    TempHome home;
    TQMImage image;

    // Writes a cover of the given size into the temporary home and returns its path, ready for
    // setImageName. Tests that check the reported quality pass their own value.
    QString jpeg(const char *name, QSize size, const QColor &colour, int quality = 90)
    {
        const QString path = home.file(QString::fromLatin1(name));
        TestPictures::writeJpeg(path, TestPictures::cover(size.width(), size.height(), colour), quality);
        return path;
    }
};

TEST_F(TQMImageTest, ANewControlIsEmptyAndSmall)
{
    EXPECT_EQ(image.size(), QSize(105, 105));
    EXPECT_TRUE(image.Picture().isEmpty());
    EXPECT_EQ(image.PictureWidth(), 0);
    EXPECT_EQ(image.PictureRatio(), 0);
    EXPECT_EQ(image.BitsPerPixel(), 0);
    EXPECT_EQ(image.CompressionType(), QString());
    // 75 is the value without a JPEG; the control goes back to it when a bitmap replaces one.
    EXPECT_EQ(image.JPEGSaveQuality(), 75);
    EXPECT_EQ(image.JPEGPerformance(), TQMImage::JpegPerformance::BestQuality);
}

TEST_F(TQMImageTest, LoadingAJpegReportsItsFacts)
{
    const QString path = jpeg("cover.jpg", {120, 180}, QColor(200, 30, 30), 75);
    image.setImageName(path);
    EXPECT_EQ(image.PictureName(), path);
    EXPECT_EQ(image.PictureType(), QStringLiteral("JPEG"));
    EXPECT_EQ(image.CompressionType(), QStringLiteral("75%"));
    EXPECT_EQ(image.JPEGSaveQuality(), 75);
    EXPECT_EQ(image.BitsPerPixel(), 24);
    EXPECT_FALSE(image.GrayScale());
    EXPECT_EQ(image.PictureWidth(), 120);
    EXPECT_EQ(image.PictureHeight(), 180);
    // This is the length of the file on disk, not the size of the decoded pixels.
    EXPECT_EQ(image.PictureSize(), QFileInfo(path).size());
    EXPECT_TRUE(seam.prompter().shown().empty());
}

TEST_F(TQMImageTest, AGreyJpegSetsGrayScale)
{
    const QString path = home.file(QStringLiteral("grey.jpg"));
    // The conversion hands the writer a one-channel image. Grey pixels in an RGB image would not
    // be enough, because the depth expected below is 8 and not 24.
    TestPictures::writeJpeg(path, TestPictures::cover(60, 60, Qt::gray).convertToFormat(QImage::Format_Grayscale8));
    image.setImageName(path);
    EXPECT_TRUE(image.GrayScale());
    EXPECT_EQ(image.BitsPerPixel(), 8);
}

TEST_F(TQMImageTest, MovieAndSoundNamesAreNeverLoaded)
{
    // A real JPEG under a movie name: the name alone keeps it out.
    const QString picture = jpeg("cover.jpg", {50, 50}, Qt::blue);
    // A picture is loaded first, so the checks in the loop show that a movie name clears it and
    // does not merely fail to load.
    image.setImageName(picture);
    ASSERT_FALSE(image.Picture().isEmpty());
    for (const char *name : {"clip.avi", "song.mp3"}) {
        const QString path = home.file(QString::fromLatin1(name));
        QFile::copy(picture, path);
        image.setImageName(path);
        EXPECT_TRUE(image.Picture().isEmpty()) << name;
        EXPECT_EQ(image.PictureWidth(), 0) << name;
        EXPECT_EQ(image.PictureHeight(), 0) << name;
        // The file length is still reported although nothing was decoded, while width and height
        // drop to 0.
        EXPECT_EQ(image.PictureSize(), QFileInfo(path).size()) << name;
    }
    // The loop ended with song.mp3, and the type text follows the name even though the content is
    // a JPEG.
    EXPECT_EQ(image.PictureType(), QStringLiteral("MP3 Audio File"));
}

TEST_F(TQMImageTest, MissingOrUndecodableFilesLeaveItEmptyWithoutAnError)
{
    const QString garbage = home.file(QStringLiteral("bad.jpg"));
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(5000, 'x'));
    f.close();
    // Starting from a good picture makes the first bad name prove that the old picture and its
    // facts are dropped.
    image.setImageName(jpeg("ok.jpg", {40, 40}, Qt::red));
    for (const QString &name : {garbage, home.file(QStringLiteral("missing.jpg")), QString()}) {
        image.setImageName(name);
        EXPECT_TRUE(image.Picture().isEmpty());
        EXPECT_EQ(image.CompressionType(), QString());
        EXPECT_EQ(image.BitsPerPixel(), 0);
    }
    EXPECT_EQ(image.PictureSize(), 0);
    EXPECT_TRUE(seam.prompter().shown().empty());
}

TEST_F(TQMImageTest, PictureNameDoesNotLoad)
{
    const QString path = jpeg("c.jpg", {40, 40}, Qt::red);
    // ImageName and PictureName read the same name; only the setter used decides whether the file
    // is loaded.
    image.setPictureName(path);
    EXPECT_EQ(image.ImageName(), path);
    EXPECT_TRUE(image.Picture().isEmpty());
}

TEST_F(TQMImageTest, StretchAndStretchRatioClearEachOther)
{
    image.setStretchRatio(true);
    // The setting written last wins and switches the other off, so both can never be on after
    // these calls.
    image.setStretch(true);
    EXPECT_TRUE(image.Stretch());
    EXPECT_FALSE(image.StretchRatio());
    image.setStretchRatio(true);
    EXPECT_TRUE(image.StretchRatio());
    EXPECT_FALSE(image.Stretch());
    // Writing the value it already has clears nothing.
    image.setStretchRatio(true);
    EXPECT_TRUE(image.StretchRatio());
}

TEST_F(TQMImageTest, PictureRatioOfAHalfSizeView)
{
    image.setImageName(jpeg("wide.jpg", {678, 100}, Qt::green));
    image.resize(339, 200);
    // Only widths count: 339 x 100 / 678 = 50. The heights, 200 and 100, play no part.
    EXPECT_EQ(image.PictureRatio(), 50);
}

TEST_F(TQMImageTest, DrawsTheFittedPictureOverItsColour)
{
    image.setImageName(jpeg("tall.jpg", {400, 600}, QColor(220, 20, 20)));
    image.setStretchRatio(true);
    image.setCenter(true);
    image.setColor(QColor(0, 0, 255));
    image.resize(201, 174);
    EXPECT_EQ(image.destinationRect(), QRect(42, 0, 116, 174));
    // The picture covers columns 42 to 157. Column 100 is therefore inside it and compared with a
    // tolerance for JPEG loss, while columns 20 and 180 lie in the side bars, where the control
    // colour must match exactly.
    const QImage shot = image.grab().toImage();
    EXPECT_TRUE(near(shot.pixelColor(100, 87), QColor(220, 20, 20))) << shot.pixelColor(100, 87).name().toStdString();
    EXPECT_EQ(shot.pixelColor(20, 87), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(180, 87), QColor(0, 0, 255));
}

TEST_F(TQMImageTest, JpegPerformanceAndEightBitOutputDecodeTheShownPictureAgain)
{
    image.setImageName(jpeg("c.jpg", {64, 64}, QColor(30, 160, 60)));
    image.setJPEGPerformance(TQMImage::JpegPerformance::BestSpeed);
    EXPECT_EQ(image.JPEGPerformance(), TQMImage::JpegPerformance::BestSpeed);
    EXPECT_EQ(image.Picture().jpegSettings().performance, TQMImage::JpegPerformance::BestSpeed);
    // The depth reported follows the decoded output, so the 24-bit file now counts as 8 bits
    // without being loaded again by name.
    image.setJPEGPixelFormat(TQMImage::JpegPixelFormat::Colour8);
    EXPECT_EQ(image.Picture().image().format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.BitsPerPixel(), 8);
    // The settings stay for the next picture.
    image.setImageName(jpeg("d.jpg", {32, 32}, Qt::yellow));
    EXPECT_EQ(image.BitsPerPixel(), 8);
    EXPECT_EQ(image.Picture().jpegSettings().performance, TQMImage::JpegPerformance::BestSpeed);
}

TEST_F(TQMImageTest, ABitmapAfterAJpegResetsTheJpegFacts)
{
    // Quality 60 differs from the resting value of 75, so the reset after the bitmap can be seen.
    image.setImageName(jpeg("c.jpg", {32, 32}, Qt::red, 60));
    ASSERT_EQ(image.CompressionType(), QStringLiteral("60%"));
    const QString bmp = home.file(QStringLiteral("p.bmp"));
    TestPictures::writeBytes(bmp, Fixtures::bitmapFile(32, 32, 32));
    image.setImageName(bmp);
    EXPECT_EQ(image.PictureType(), QStringLiteral("Bitmap"));
    EXPECT_EQ(image.CompressionType(), QString());
    EXPECT_EQ(image.JPEGSaveQuality(), 75);
    EXPECT_EQ(image.BitsPerPixel(), 32);
}

TEST_F(TQMImageTest, ATransparentBitmapShowsItsBottomLeftColourThrough)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 255));
    // The red square fills 5 to 14 in both directions and leaves a white border, so the
    // bottom-left pixel is white and white becomes the transparent colour. Point (2, 2) then shows
    // the blue control and (10, 10) stays red. BMP loses nothing, so exact colours can be
    // compared.
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x)
            picture.setPixelColor(x, y, QColor(200, 0, 0));
    const QString bmp = home.file(QStringLiteral("t.bmp"));
    TestPictures::write(bmp, picture, "bmp");
    image.setImageName(bmp);
    image.resize(20, 20);
    image.setColor(QColor(0, 0, 255));
    image.setTransparent(true);
    const QImage shot = image.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(200, 0, 0));
    image.setTransparent(false);
    // Switching transparency off brings the white back without loading the file again, so the
    // stored picture must keep its own pixels.
    EXPECT_EQ(image.grab().toImage().pixelColor(2, 2), QColor(255, 255, 255));
}

TEST_F(TQMImageTest, AutoSizeTakesThePictureSize)
{
    // Set before the load, so the control has to go from its initial 105 x 105 to the picture's
    // size when the file arrives.
    image.setAutoSize(true);
    image.setImageName(jpeg("c.jpg", {77, 33}, Qt::red));
    EXPECT_EQ(image.size(), QSize(77, 33));
}

TEST_F(TQMImageTest, ClicksAndProgressAreReported)
{
    QSignalSpy clicks(&image, &TQMImage::clicked);
    QSignalSpy progress(&image, &TQMImage::OnProgress);
    image.show();
    QTest::mouseClick(&image, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    image.setImageName(jpeg("c.jpg", {20, 20}, Qt::red));
    // One load sends exactly two signals, a start and an end at 100 percent. The ASSERT also
    // protects the indexed reads below.
    ASSERT_EQ(progress.count(), 2);
    EXPECT_EQ(progress.at(0).at(0).value<TQMImage::ProgressStage>(), TQMImage::ProgressStage::Starting);
    EXPECT_EQ(progress.at(1).at(0).value<TQMImage::ProgressStage>(), TQMImage::ProgressStage::Ending);
    EXPECT_EQ(progress.at(1).at(1).toInt(), 100);
}

} // namespace
