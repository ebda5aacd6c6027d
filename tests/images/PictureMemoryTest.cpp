// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TempHome.h"
#include "TestPictures.h"
#include "images/JpegDecoder.h"
#include "images/PictureMemory.h"
#include "images/TQMPicture.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureMemoryTest, SharesAddUpAndAreGivenBackByTheirLastCopy)
{
    const qint64 before = PictureMemory::inUse();
    PictureMemory::SharePtr a = PictureMemory::reserve(1000);
    ASSERT_TRUE(a);
    PictureMemory::SharePtr copy = a;
    const PictureMemory::SharePtr b = PictureMemory::reserve(24);
    EXPECT_EQ(PictureMemory::inUse(), before + 1024);
    a.reset();
    EXPECT_EQ(PictureMemory::inUse(), before + 1024);
    copy.reset();
    EXPECT_EQ(PictureMemory::inUse(), before + 24);
    EXPECT_FALSE(PictureMemory::reserve(PictureMemory::Ceiling - before - 23));
    EXPECT_TRUE(PictureMemory::reserve(PictureMemory::Ceiling - before - 24));
    EXPECT_FALSE(PictureMemory::reserve(-1));
}

// A few hundred bytes of JPEG decode to 8192 x 8192, 256 MB of pixels.
TEST(PictureMemoryTest, TwoCoversOfTheLargestSizeAndTheLargeViewStayUnderTheCeiling)
{
    TempHome home;
    const QByteArray huge = TestPictures::hugeJpeg(8192);
    ASSERT_LT(huge.size(), 1024);
    TestPictures::writeBytes(home.file(QStringLiteral("f.jpg")), huge);
    TestPictures::writeBytes(home.file(QStringLiteral("b.jpg")), huge);
    const qint64 before = PictureMemory::inUse();

    auto front = std::make_unique<TQMPicture>();
    ASSERT_TRUE(front->loadFromFile(home.file(QStringLiteral("f.jpg"))));
    EXPECT_EQ(front->size(), QSize(8192, 8192));
    auto largeView = std::make_unique<TQMPicture>(*front);   // a copy, as the large view takes it
    TQMPicture back;
    EXPECT_FALSE(back.loadFromFile(home.file(QStringLiteral("b.jpg"))));
    EXPECT_TRUE(back.isEmpty());
    EXPECT_EQ(PictureMemory::inUse(), before + qint64(8192) * 8192 * 4);
    EXPECT_LE(PictureMemory::inUse(), PictureMemory::Ceiling);

    // Only once both views let go of the front has the back room.
    front.reset();
    EXPECT_FALSE(back.loadFromFile(home.file(QStringLiteral("b.jpg"))));
    largeView.reset();
    EXPECT_TRUE(back.loadFromFile(home.file(QStringLiteral("b.jpg"))));
}

TEST(PictureMemoryTest, APictureIsDecodedAgainOnlyWhenItsPixelsFit)
{
    TempHome home;
    TestPictures::writeBytes(home.file(QStringLiteral("f.jpg")), TestPictures::hugeJpeg(8192));
    TQMPicture picture;
    ASSERT_TRUE(picture.loadFromFile(home.file(QStringLiteral("f.jpg"))));
    const qint64 held = PictureMemory::inUse();
    // Its own old pixels give way to the new ones.
    TQMPicture::JpegSettings grey;
    grey.grayscale = true;
    picture.setJpegSettings(grey);
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_EQ(PictureMemory::inUse(), held - qint64(8192) * 8192 * 3);
    picture.clear();
    EXPECT_EQ(PictureMemory::inUse(), held - qint64(8192) * 8192 * 4);
}

TEST(PictureMemoryTest, TheDecoderAsksBeforeItAllocates)
{
    const QByteArray huge = TestPictures::hugeJpeg(8192);
    const PictureMemory::SharePtr others =
        PictureMemory::reserve(PictureMemory::Ceiling - PictureMemory::inUse() - qint64(8192) * 8192 * 4 + 1);
    ASSERT_TRUE(others);
    const JpegDecoded decoded = decodeJpeg(huge);
    EXPECT_TRUE(decoded.image.isNull());
    EXPECT_TRUE(decoded.pastCeiling);
    EXPECT_EQ(decoded.error, QStringLiteral("The picture is too large."));
}

// A progressive file is held whole while it decodes; libjpeg may take 64 MB
// for that, and refuses the file past it instead of allocating.
TEST(PictureMemoryTest, AProgressiveJpegPastTheDecodersWorkingMemoryIsRefused)
{
    const qint64 held = PictureMemory::inUse();
    const JpegDecoded large = decodeJpeg(TestPictures::hugeJpeg(8192, true));
    EXPECT_TRUE(large.image.isNull());
    EXPECT_FALSE(large.error.isEmpty());
    EXPECT_FALSE(large.pastCeiling);
    EXPECT_EQ(PictureMemory::inUse(), held);
    const JpegDecoded ordinary = decodeJpeg(TestPictures::hugeJpeg(2000, true));
    EXPECT_EQ(ordinary.image.size(), QSize(2000, 2000));
}

} // namespace
