// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AdvertTestFiles.h"
#include "advert/AdvertisementComposer.h"
#include "advert/AdvertisementFileReader.h"
#include "advert/AdvertisementRules.h"
#include "base/MovaraError.h"
#include "images/JpegDecoder.h"
#include "images/PictureMemory.h"

#include <climits>
#include <gtest/gtest.h>

using namespace AdvertTest;
using Step = AdvertisementStepRecord;
namespace R = AdvertisementRules;

namespace {

// Checks composed advertisement frames pixel by pixel. A test adds steps to a writer, has the file
// written and read back, then composes a frame and compares the 215 by 130 buffer with colours
// worked out in the test. Steps therefore have to be added before the load. Most counts are held
// against 215 * 130, so a stray pixel anywhere shows up. Later tests cover links under the
// pointer, stopping, damaged pictures, the two buffers, and the limits on drawing and picture
// memory.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

// The shared path of a test: fill the writer, call load(), then ask frame() for pictures. The
// composer outlives single frames, so one test can also check what carries over from one frame to
// the next.
class ComposerTest : public ::testing::Test
{
protected:
    Folder folder;
    AdvertisementWriter writer;
    AdvertisementFileReader reader;
    AdvertisementComposer composer;

    void load() { ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(writer))); }

    // The reference is to the composer's own buffer, which later frames draw over. A test that
    // compares two frames must copy the first. Without a pointer the mouse counts as outside the
    // panel.
    const QImage &frame(int f, std::optional<QPoint> pointer = std::nullopt)
    {
        composer.composeFrame(reader, f, pointer);
        return composer.frameBuffer();
    }

    // A text step of solid block letters, large enough to have many pixels.
    static Step text(int first, int last, uint32_t colour, QPoint from, QPoint to)
    {
        Step s = Step::text(first, last, QStringLiteral("HIM"), colour, from, to);
        s.font(QStringLiteral("DejaVu Sans"), 14, true);
        return s;
    }
};

TEST_F(ComposerTest, TheBuffersStartTealAndEveryFrameStartsTeal)
{
    EXPECT_EQ(composer.frameBuffer().size(), QSize(215, 130));
    EXPECT_EQ(countPixels(composer.frameBuffer(), isTeal), 215 * 130);
    writer.addStep(Step::fill(1, 1, fileColour(255, 0, 0)));
    load();
    // The second frame checks that nothing of the red fill is left once its step has ended.
    EXPECT_EQ(countPixels(frame(1), [](QRgb c) { return same(c, Red); }), 215 * 130);
    EXPECT_EQ(countPixels(frame(2), isTeal), 215 * 130);
}

TEST_F(ComposerTest, LeftToRightGradientHasTwentyFiveBandsOfEightAndABlueStrip)
{
    writer.addStep(Step::gradient(1, 1, 2, fileColour(255, 0, 0), fileColour(0, 0, 255)));
    load();
    const QImage &f = frame(1);
    for (int x = 0; x < 215; ++x) {
        // 25 bands of 8 pixels make 200, and the last 15 columns have the plain end colour. Each
        // band goes 4 % further: x = 100 is in band 12, at 48 %, so red is 255 * 52 / 100 = 132
        // and blue 255 * 48 / 100 = 122, both rounded down.
        const QRgb expected = x < 200 ? qRgb(255 * (100 - 4 * (x / 8)) / 100, 0, 255 * 4 * (x / 8) / 100) : Blue;
        for (int y = 0; y < 130; ++y)
            ASSERT_TRUE(same(f.pixel(x, y), expected)) << "x " << x << " y " << y;
    }
    EXPECT_TRUE(same(f.pixel(0, 0), Red));
    EXPECT_TRUE(same(f.pixel(199, 64), qRgb(10, 0, 244)));   // band 24: 96 % of the way
}

TEST_F(ComposerTest, TopToBottomGradientHasTwentyFiveBandsOfFiveAndAStrip)
{
    writer.addStep(Step::gradient(1, 1, 1, fileColour(255, 0, 0), fileColour(0, 0, 255)));
    load();
    const QImage &f = frame(1);
    for (int y = 0; y < 130; ++y) {
        // 25 bands of 5 rows make 125, leaving five rows of the end colour. Row 60 is in band 12,
        // which is 48 % of the way.
        const QRgb expected = y < 125 ? R::blend(Red, Blue, 4 * (y / 5)) : Blue;
        for (int x = 0; x < 215; ++x)
            ASSERT_TRUE(same(f.pixel(x, y), expected)) << "x " << x << " y " << y;
    }
}

TEST_F(ComposerTest, OnlyTheLowByteOfTheFillModeCounts)
{
    // Low byte 0 is a plain fill in the first colour, and low byte 1 runs from top to bottom. The
    // high bytes 1 and 2 must change nothing.
    writer.addStep(Step::gradient(1, 1, 0x0100, fileColour(255, 0, 0), fileColour(0, 0, 255)));
    writer.addStep(Step::gradient(2, 2, 0x0201, fileColour(255, 0, 0), fileColour(0, 0, 255)));
    load();
    EXPECT_EQ(countPixels(frame(1), [](QRgb c) { return same(c, Red); }), 215 * 130);
    EXPECT_TRUE(same(frame(2).pixel(100, 129), Blue));
    // The top right corner tells the directions apart: a left to right gradient would be blue
    // here.
    EXPECT_TRUE(same(composer.frameBuffer().pixel(214, 0), Red));
}

TEST_F(ComposerTest, APictureIsDrawnAtTheTopLeftAtItsOwnSize)
{
    const QByteArray jpeg = solidJpeg(40, 24, QColor(250, 200, 20));
    const int k = writer.addJpeg(QStringLiteral("sun"), jpeg);
    writer.addStep(Step::picture(1, 2, k));
    writer.addStep(Step::picture(2, 2, k));
    writer.addStep(Step::picture(3, 3, 5));                     // no such resource
    load();
    // JPEG does not keep colours exactly, so the expected pixels come from decoding the same
    // bytes, not from the colour that was put in.
    const QImage decoded = decodeJpeg(jpeg).image;
    const QImage &f = frame(1);
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 215; ++x) {
            const QRgb expected = x < 40 && y < 24 ? decoded.pixel(x, y) : R::Teal;
            ASSERT_TRUE(same(f.pixel(x, y), expected)) << "x " << x << " y " << y;
        }
    frame(2);
    EXPECT_EQ(reader.resourceReads(), 1);                        // two steps, one decode
    EXPECT_EQ(countPixels(frame(3), isTeal), 215 * 130);
}

TEST_F(ComposerTest, APictureLargerThanThePanelIsCut)
{
    const QByteArray jpeg = solidJpeg(400, 300, QColor(20, 40, 200));
    writer.addStep(Step::picture(1, 1, writer.addJpeg(QStringLiteral("big"), jpeg)));
    load();
    // The picture is larger than the panel both ways, so the panel's last pixel must show the
    // picture and no teal may remain.
    const QRgb expected = decodeJpeg(jpeg).image.pixel(214, 129);
    EXPECT_TRUE(same(frame(1).pixel(214, 129), expected));
    EXPECT_EQ(countPixels(composer.frameBuffer(), isTeal), 0);
}

TEST_F(ComposerTest, AStepWhoseLastFrameIsBelowItsFirstDrawsOnTheFirstOnly)
{
    writer.header.frameCount = 12;
    // The range is backwards, 10 to 5. Running all twelve frames shows that frames 5 to 9 stay
    // teal as well as those after 10.
    writer.addStep(Step::fill(10, 5, fileColour(255, 0, 0)));
    load();
    for (int f = 1; f <= 12; ++f) {
        const int red = countPixels(frame(f), [](QRgb c) { return same(c, Red); });
        EXPECT_EQ(red, f == 10 ? 215 * 130 : 0) << "frame " << f;
    }
}

TEST_F(ComposerTest, TextMovesByInterpolationFromFirstToLastFrame)
{
    writer.header.frameCount = 10;
    writer.addStep(text(1, 10, fileColour(255, 255, 255), QPoint(0, 100), QPoint(100, 100)));
    load();
    // Copied because the buffers are used again by the frames composed further down.
    const QImage atFirst = frame(1).copy();
    const QImage atLast = frame(10).copy();
    const QRect first = inkBounds(atFirst, R::Teal);
    const QRect last = inkBounds(atLast, R::Teal);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LT(first.left(), 4);                                  // only the glyph's own bearing
    EXPECT_GE(first.top(), 100);
    // On frame 10, t = 9 and d = 10, so x = 100 * 9 / 10 = 90. The divisor counts the frames, not
    // the steps between them, so the end position of 100 is not reached.
    EXPECT_EQ(last.left(), first.left() + 90);
    EXPECT_EQ(last.top(), first.top());
    // Frame 10 is frame 1 moved 90 pixels right, pixel for pixel.
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 215; ++x) {
            const QRgb expected = x < 90 ? R::Teal : atFirst.pixel(x - 90, y);
            ASSERT_TRUE(same(atLast.pixel(x, y), expected)) << "x " << x << " y " << y;
        }
    // Frame 5: t = 4, d = 10, x = 400 / 10.
    EXPECT_EQ(inkBounds(frame(5), R::Teal).left(), first.left() + 40);
}

TEST_F(ComposerTest, TransparencyHundredToZeroIsInvisibleFirstAndTenPercentLast)
{
    writer.header.frameCount = 10;
    writer.addStep(text(1, 10, fileColour(255, 0, 0), QPoint(0, 100), QPoint(100, 100)).transparency(100, 0));
    load();
    EXPECT_EQ(countPixels(frame(1), isTeal), 215 * 130);
    // The same division as for movement leaves the last frame at 100 - 100 * 9 / 10 = 10 %
    // transparency. Red keeps 255 * 90 / 100 = 229.
    const QRgb tenPercent = qRgb(229, 12, 12);                  // red over teal, 10 % through
    const QImage &last = frame(10);
    const int ink = countPixels(last, [&](QRgb c) { return same(c, tenPercent); });
    EXPECT_GT(ink, 30);
    // Ink and teal together make up the whole panel, so the letters have no smoothed edges in
    // between colours.
    EXPECT_EQ(ink + countPixels(last, isTeal), 215 * 130);
}

TEST_F(ComposerTest, TransparencyBeyondAHundredCountsAsInvisible)
{
    // Both ends are 250, so the whole step lies past the limit and no interpolation brings it back
    // below 100.
    writer.addStep(text(1, 1, fileColour(255, 0, 0), QPoint(10, 10), QPoint(10, 10)).transparency(250, 250));
    load();
    EXPECT_EQ(countPixels(frame(1), isTeal), 215 * 130);
}

// The parameter is the position of the text, used for both its start and its end.
class FarTextTest : public ComposerTest, public ::testing::WithParamInterface<QPoint>
{
};

TEST_P(FarTextTest, ATextFarOutsideThePanelLeavesItAsItIs)
{
    // With a link on the text and a pointer inside the panel, the hit test has to cope with the
    // far position as well as the drawing.
    writer.addStep(text(1, 1, fileColour(255, 255, 255), GetParam(), GetParam()).link(QStringLiteral("http://far.example/")));
    load();
    EXPECT_EQ(countPixels(frame(1, QPoint(100, 60)), isTeal), 215 * 130);
    EXPECT_EQ(composer.currentLink(), QString());
}

// Five pixels below INT_MAX, adding the size of the text would overflow an int. The others are far
// out but within range, and the last lies just above the panel.
INSTANTIATE_TEST_SUITE_P(Positions, FarTextTest,
                         ::testing::Values(QPoint(20, INT_MAX - 5), QPoint(INT_MAX - 5, 20), QPoint(INT_MIN, INT_MIN),
                                           QPoint(20, 1 << 26), QPoint(-(1 << 26), 20), QPoint(20, -200)));

TEST_F(ComposerTest, BlackTextUsesAWhiteKeyAndWhiteTextABlackKey)
{
    // Frame 1 has black letters on white, frame 2 the white fill alone, and frame 3 white letters
    // on black. If the key had the colour of the text, the letters would be dropped along with
    // their background.
    writer.addStep(Step::fill(1, 2, fileColour(255, 255, 255)));
    writer.addStep(text(1, 1, 0, QPoint(20, 20), QPoint(20, 20)));
    writer.addStep(Step::fill(3, 3, 0));
    writer.addStep(text(3, 3, fileColour(255, 255, 255), QPoint(20, 20), QPoint(20, 20)));
    load();

    const QImage &blackOnWhite = frame(1);
    const int black = countPixels(blackOnWhite, [](QRgb c) { return same(c, Black); });
    EXPECT_GT(black, 30);
    // Only two colours may occur, so no trace of the key may stay round the letters.
    EXPECT_EQ(black + countPixels(blackOnWhite, [](QRgb c) { return same(c, White); }), 215 * 130);
    // More than one less than all the pixels means every one of them is white.
    EXPECT_GT(countPixels(frame(2), [](QRgb c) { return same(c, White); }), 215 * 130 - 1);

    const QImage &whiteOnBlack = frame(3);
    const int white = countPixels(whiteOnBlack, [](QRgb c) { return same(c, White); });
    EXPECT_EQ(white, black);                                     // the same glyphs
    EXPECT_EQ(white + countPixels(whiteOnBlack, [](QRgb c) { return same(c, Black); }), 215 * 130);
}

// Puts a green link on frames 1 and 2 and a black text without a link on frame 2, drawn after it.
// The link colour is gold, so the count of gold or green pixels tells whether the link is lit.
class LinkTest : public ComposerTest
{
protected:
    const QString address = QStringLiteral("http://movara.example/");
    const QRgb gold = qRgb(255, 200, 0);
    const QRgb green = qRgb(0, 160, 0);

    void SetUp() override
    {
        writer.header.linkColour = fileColour(255, 200, 0);
        writer.header.linkUnderline = true;
        writer.addStep(text(1, 2, fileColour(0, 160, 0), QPoint(30, 40), QPoint(30, 40)).link(address));
        writer.addStep(text(2, 2, fileColour(0, 0, 0), QPoint(30, 90), QPoint(30, 90)));
        load();
        // Taken without a pointer, so the bounds are those of the unlit text. The tests aim at
        // their centre or beside them.
        plain = inkBounds(frame(1), R::Teal);
        ASSERT_FALSE(plain.isEmpty());
    }

    QRect plain;
};

TEST_F(LinkTest, ThePointerOverALinkTurnsItToTheLinkColourAndStyle)
{
    const QImage &over = frame(1, plain.center());
    EXPECT_EQ(composer.currentLink(), address);
    EXPECT_TRUE(composer.overLink());
    // The pointer is over one spot, yet no green may remain: the whole text changes colour
    // together.
    EXPECT_EQ(countPixels(over, [&](QRgb c) { return same(c, green); }), 0);
    const QRect lit = inkBounds(over, R::Teal);
    EXPECT_GT(countPixels(over, [&](QRgb c) { return same(c, gold); }), 30);
    EXPECT_GT(lit.bottom(), plain.bottom());                    // the underline of the link style
}

TEST_F(LinkTest, APointerAwayOrOutsideThePanelLeavesTheTextAsItIs)
{
    // The first pointer is inside the panel but 20 pixels right of the letters, and the second is
    // no pointer at all.
    for (std::optional<QPoint> pointer : {std::optional<QPoint>(QPoint(plain.right() + 20, plain.top())),
                                          std::optional<QPoint>()}) {
        const QImage &f = frame(1, pointer);
        EXPECT_EQ(composer.currentLink(), QString());
        EXPECT_FALSE(composer.overLink());
        EXPECT_GT(countPixels(f, [&](QRgb c) { return same(c, green); }), 30);
        EXPECT_EQ(countPixels(f, [&](QRgb c) { return same(c, gold); }), 0);
    }
}

TEST_F(LinkTest, TheLastTextDrawnDecidesTheCurrentLink)
{
    // Frame 2 draws a plain text after the link: the link is lit but not current.
    const QImage &f = frame(2, plain.center());
    EXPECT_GT(countPixels(f, [&](QRgb c) { return same(c, gold); }), 30);
    EXPECT_EQ(composer.currentLink(), QString());
    EXPECT_FALSE(composer.overLink());
}

TEST_F(LinkTest, AFrameWithoutTheLinkClearsIt)
{
    frame(1, plain.center());
    ASSERT_EQ(composer.currentLink(), address);
    // No step covers frame 3, so nothing is drawn that could replace the link found on frame 1. It
    // has to be reset by the frame itself.
    frame(3, plain.center());
    EXPECT_EQ(composer.currentLink(), QString());
}

TEST(ComposerLinkColour, ABlackLinkColourStaysVisibleOverAColouredText)
{
    Folder folder;
    AdvertisementWriter writer;
    // Zero is black and must be taken as a colour, not as a missing one. The text is red on white,
    // so any black pixel has to come from the lit link.
    writer.header.linkColour = 0;
    writer.addStep(Step::fill(1, 1, fileColour(255, 255, 255)));
    writer.addStep(Step::text(1, 1, QStringLiteral("HIM"), fileColour(255, 0, 0), QPoint(20, 20), QPoint(20, 20))
                       .font(QStringLiteral("DejaVu Sans"), 14, true)
                       .link(QStringLiteral("http://x.example/")));
    AdvertisementFileReader reader;
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(writer)));
    AdvertisementComposer composer;
    // The text starts at (20, 20), so this pointer falls within its letters.
    composer.composeFrame(reader, 1, QPoint(30, 28));
    ASSERT_EQ(composer.currentLink(), QStringLiteral("http://x.example/"));
    EXPECT_GT(countPixels(composer.frameBuffer(), [](QRgb c) { return same(c, Black); }), 30);
}

TEST_F(ComposerTest, DrawingStopsWhenAsked)
{
    writer.addStep(Step::fill(1, 1, fileColour(255, 0, 0)));
    writer.addStep(Step::fill(1, 1, fileColour(0, 0, 255)));
    load();
    int asked = 0;
    composer.beginFrame();
    // Answers false the first time and true the second. The red step is drawn and the blue one is
    // not, so the question is put before each step.
    composer.drawSteps(reader, 1, std::nullopt, [&] { return ++asked > 1; });
    EXPECT_EQ(countPixels(composer.frameBuffer(), [](QRgb c) { return same(c, Red); }), 215 * 130);
}

TEST_F(ComposerTest, ADamagedPictureEndsTheFrameWithAnErrorAfterTheStepsBeforeIt)
{
    // The length is given because the literal holds zero bytes, at the first of which QByteArray
    // would otherwise stop.
    QByteArray notJpeg("\x01\x00\x00\x00\x10\x00\x00\x00", 8);
    notJpeg.append(QByteArray(16, 'z'));
    writer.addStep(Step::fill(1, 1, fileColour(255, 0, 0)));
    writer.addStep(Step::picture(1, 1, writer.addRawBlock(notJpeg)));
    writer.addStep(Step::fill(1, 1, fileColour(0, 0, 255)));
    load();
    composer.beginFrame();
    EXPECT_THROW(composer.drawSteps(reader, 1, std::nullopt), MovaraError);
    // The red fill from before the picture stays, and the blue one after it must not have been
    // drawn.
    EXPECT_EQ(countPixels(composer.frameBuffer(), [](QRgb c) { return same(c, Red); }), 215 * 130);
}

TEST_F(ComposerTest, EachFrameTakesTheOtherBufferSoTheOneHandedOutStays)
{
    writer.addStep(Step::fill(1, 1, fileColour(255, 0, 0)));
    writer.addStep(Step::fill(2, 2, fileColour(0, 0, 255)));
    load();
    // This copy shares its pixels with the buffer, as a window showing the frame would. Composing
    // frame 2 must leave it red.
    const QImage shown = frame(1);
    // Kept only to compare addresses; nothing is read through it.
    const uchar *firstBuffer = composer.frameBuffer().constBits();
    frame(2);
    EXPECT_NE(composer.frameBuffer().constBits(), firstBuffer);
    EXPECT_EQ(countPixels(shown, [](QRgb c) { return same(c, Red); }), 215 * 130);
    EXPECT_EQ(countPixels(composer.frameBuffer(), [](QRgb c) { return same(c, Blue); }), 215 * 130);
}

// One load for frame 1 and the refusal it must meet. The name becomes the last part of the test's
// name.
struct HeavyFrame
{
    const char *name;
    int steps;
    int charactersEach;          // 0: fill steps
    QString reason;              // empty: the frame is drawn
};

class HeavyFrameTest : public ComposerTest, public ::testing::WithParamInterface<HeavyFrame>
{
};

TEST_P(HeavyFrameTest, AFramePastTheDrawingBoundIsRefusedBeforeAnythingIsDrawn)
{
    const HeavyFrame &c = GetParam();
    const QString text(c.charactersEach, QLatin1Char('W'));
    for (int i = 0; i < c.steps; ++i)
        writer.addStep(c.charactersEach ? Step::text(1, 1, text, fileColour(255, 255, 255), QPoint(0, 50), QPoint(0, 50))
                                        : Step::fill(1, 1, fileColour(255, 0, 0)));
    // A light second frame, used at the end to see whether the composer still works after a
    // refusal.
    writer.addStep(Step::fill(2, 2, fileColour(0, 0, 255)));
    // Bytes that could be compressed would shrink in the file and no longer give it that size.
    writer.addResource(2, incompressible(c.steps));     // the file holds as many bytes as it has steps
    load();
    composer.beginFrame();
    if (c.reason.isEmpty()) {
        composer.drawSteps(reader, 1, std::nullopt);
        EXPECT_LT(countPixels(composer.frameBuffer(), isTeal), 215 * 130);
    } else {
        // Caught by hand, as the test compares the message and not just the type of the error.
        try {
            composer.drawSteps(reader, 1, std::nullopt);
            ADD_FAILURE() << "no error";
        } catch (const MovaraError &e) {
            EXPECT_EQ(e.text(), QStringLiteral("The advertisement file is damaged: %1.").arg(c.reason));
        }
        // An untouched teal panel shows that the bounds are checked over the whole frame first,
        // not step by step while drawing.
        EXPECT_EQ(countPixels(composer.frameBuffer(), isTeal), 215 * 130);
    }
    EXPECT_EQ(countPixels(frame(2), [](QRgb c) { return same(c, Blue); }), 215 * 130);
}

// The cases lie on both sides of each bound: 4 * 4096 = 16384 characters and 1024 steps are drawn,
// while 5 * 4000 = 20000 characters and 1025 steps are refused. The first case breaks both bounds
// and must report the steps.
INSTANTIATE_TEST_SUITE_P(
    Bounds, HeavyFrameTest,
    ::testing::Values(
        // 27 KB of file that took most of ten seconds a frame.
        HeavyFrame{"ThreeThousandTextsOfFiveThousandCharacters", 3000, 5000,
                   QStringLiteral("frame 1 draws more than 1024 steps")},
        HeavyFrame{"TooMuchText", 5, 4000, QStringLiteral("frame 1 draws more than 16384 characters of text")},
        HeavyFrame{"TooManySteps", 1025, 0, QStringLiteral("frame 1 draws more than 1024 steps")},
        HeavyFrame{"AllTheTextAFrameMayDraw", 4, 4096, QString()},
        HeavyFrame{"AllTheStepsAFrameMayDraw", 1024, 0, QString()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ComposerTest, APicturePastThePictureMemoryCeilingIsLeftEmpty)
{
    writer.addStep(Step::picture(1, 1, writer.addJpeg(QStringLiteral("sun"), solidJpeg(40, 24, Qt::yellow))));
    load();
    {
        // What the covers and the large view hold leaves no room for it.
        const PictureMemory::SharePtr covers = PictureMemory::reserve(PictureMemory::Ceiling - PictureMemory::inUse());
        ASSERT_TRUE(covers);
        // With no memory left the picture is skipped and the frame goes on without an error.
        EXPECT_EQ(countPixels(frame(1), isTeal), 215 * 130);
    }
    // The reservation ended with its block, and the same file is loaded again before the picture
    // gets a second try.
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.path(QStringLiteral("test.qad"))));
    const qint64 before = PictureMemory::inUse();
    EXPECT_EQ(countPixels(frame(1), isTeal), 215 * 130 - 40 * 24);
    // Three bytes are counted for each pixel, 40 * 24 * 3 = 2880, for as long as the reader keeps
    // the picture. Closing the reader must give them back.
    EXPECT_EQ(PictureMemory::inUse(), before + 40 * 24 * 3);
    reader.close();
    EXPECT_EQ(PictureMemory::inUse(), before);
}

} // namespace
