// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "PictureFixtures.h"
#include "HeapInUse.h"
#include "images/BoundedMetafile.h"
#include "images/MetafileDecoder.h"
#include "images/TQMPicture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Outcome = MetafileDrawing::Outcome;

TEST(BoundedMetafileTest, AMetafileIsDrawnInTheChildAndItsPixelsComeBack)
{
    const qint64 before = PictureMemory::inUse();
    const MetafileDrawing drawn = drawMetafileBounded(Fixtures::solidMetafile(120, 60, QColor(20, 160, 40)));
    ASSERT_EQ(drawn.outcome, Outcome::Drawn);
    EXPECT_EQ(drawn.image.size(), QSize(120, 60));
    EXPECT_EQ(drawn.image.pixel(60, 30), qRgb(20, 160, 40));
    ASSERT_TRUE(drawn.memory);
    EXPECT_EQ(drawn.memory->bytes(), 120 * 60 * 4);
    EXPECT_EQ(PictureMemory::inUse(), before + 120 * 60 * 4);
}

struct OverTheBound
{
    const char *what;
    QByteArray metafile;
    Outcome outcome;
};

class MetafileOverTheBoundTest : public ::testing::TestWithParam<OverTheBound>
{
};

TEST_P(MetafileOverTheBoundTest, EndsWithinTheBoundAndLeavesThePictureEmpty)
{
    const qint64 held = PictureMemory::inUse();
    const MetafileDrawing drawn = drawMetafileBounded(GetParam().metafile);
    EXPECT_EQ(drawn.outcome, GetParam().outcome);
    EXPECT_TRUE(drawn.image.isNull());
    EXPECT_FALSE(drawn.memory);
    EXPECT_EQ(PictureMemory::inUse(), held);

    // The picture control shows nothing, as for any picture that does not decode.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("over.wmf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().metafile);
    file.close();
    TQMPicture picture;
    EXPECT_FALSE(picture.loadFromFile(path));
    EXPECT_TRUE(picture.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Metafiles, MetafileOverTheBoundTest,
    ::testing::Values(
        // Without the bound libwmf spends most of a minute on this one.
        OverTheBound{"a 2000 x 2000 rectangle outlined 2000 pixels wide", Fixtures::outlinedMetafile(2000, 2000, 2000),
                     Outcome::TooLong},
        // Its pixels alone would take the whole of the child's memory.
        OverTheBound{"an 8192 x 8192 picture", Fixtures::solidMetafile(8192, 8192, Qt::red), Outcome::TooLarge}),
    [](const auto &info) { return info.index == 0 ? std::string("Hanging") : std::string("Oversized"); });

TEST(BoundedMetafileTest, RepeatedLoadsKeepMemoryFlat)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.wmf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Fixtures::solidMetafile(1000, 1000, Qt::blue));
    file.close();
    const qint64 held = PictureMemory::inUse();
    {
        TQMPicture first;
        ASSERT_TRUE(first.loadFromFile(path));
    }
    const qint64 heap = heapBytesInUse();
    for (int i = 0; i < 10; ++i) {
        TQMPicture picture;
        ASSERT_TRUE(picture.loadFromFile(path));
        EXPECT_EQ(picture.size(), QSize(1000, 1000));
    }
    EXPECT_EQ(PictureMemory::inUse(), held);
    // Each load takes 4 MB of pixels; none of them stays.
    EXPECT_LT(heapBytesInUse() - heap, 4 * 1024 * 1024);
}

// What the child runs: libwmf hands over a picture it never frees itself.
TEST(MetafileDecoderTest, RepeatedDrawingInOneProcessKeepsMemoryFlat)
{
    const QByteArray metafile = Fixtures::solidMetafile(1000, 1000, Qt::green);
    const auto draw = [&] {
        int lines = 0;
        EXPECT_TRUE(renderWindowsMetafile(
            metafile, [](int w, int h) { return w == 1000 && h == 1000; }, [&](const QRgb *) { ++lines; }));
        EXPECT_EQ(lines, 1000);
    };
    draw();
    const qint64 heap = heapBytesInUse();
    for (int i = 0; i < 10; ++i)
        draw();
    // Each drawing takes 4 MB of pixels in libwmf.
    EXPECT_LT(heapBytesInUse() - heap, 4 * 1024 * 1024);
}

} // namespace
