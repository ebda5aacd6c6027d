// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TestPictures.h"
#include "images/CoverScaling.h"
#include "images/JpegDecoder.h"

#include <QBuffer>

namespace {

// Checks that cover scaling shrinks an oversized JPEG to the height of the chosen size in
// proportion, hands back a JPEG that already fits byte for byte, and returns nothing for data that
// is not a JPEG.
QByteArray jpegOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "jpeg", 90));
    return bytes;
}

TEST(CoverScalingTest, AScanLargerThanTheBoundIsScaledDownKeepingItsShape)
{
    const QByteArray scan = jpegOf(TestPictures::cover(720, 1020, QColor(40, 120, 200)));
    for (const CoverScaling::Size &size : {CoverScaling::Low, CoverScaling::Medium}) {
        const std::optional<QByteArray> scaled = CoverScaling::scaledJpeg(scan, size);
        ASSERT_TRUE(scaled);
        const QImage image = decodeJpeg(*scaled).image;
        EXPECT_EQ(image.height(), size.bound.height());
        // Height is the limiting side of a 720 x 1020 scan, so the width follows from the ratio.
        // One pixel of slack absorbs rounding to whole pixels.
        EXPECT_NEAR(image.width(), 720.0 * size.bound.height() / 1020, 1.0);
        EXPECT_LT(scaled->size(), scan.size());
    }
}

TEST(CoverScalingTest, AScanThatFitsComesBackUnchangedAndOneThatIsNoJpegNotAtAll)
{
    const QByteArray small = jpegOf(TestPictures::cover(150, 200, Qt::red));
    EXPECT_EQ(CoverScaling::scaledJpeg(small, CoverScaling::Low), small);
    EXPECT_FALSE(CoverScaling::scaledJpeg(QByteArray("front of 0123456789"), CoverScaling::Low));
}

} // namespace
