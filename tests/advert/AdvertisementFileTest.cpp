// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AdvertTestFiles.h"
#include "GTestQt.h"
#include "advert/AdvertisementFileReader.h"
#include "advert/AdvertisementMessages.h"
#include "base/MovaraError.h"
#include "images/JpegDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// The largest single allocation made while `watching` is set.
namespace {
// Atomics, because the replaced operator new below serves the whole program and runs on whichever
// thread happens to allocate. A test resets the size first, then sets the flag just around the
// call it wants to measure.
std::atomic<bool> watching{false};
std::atomic<size_t> largestAllocation{0};
} // namespace

// Replaces the global operator new for the whole test program, so a single large request made
// through new shows up in largestAllocation. The standard new[] ends up here too. Memory taken
// straight from malloc is not seen.
void *operator new(size_t size)
{
    if (watching && size > largestAllocation)
        largestAllocation = size;
    // malloc(0) may return null, which would be mistaken for a lack of memory, so a request for
    // zero bytes is turned into one byte.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    // This form of operator new may not return null; callers rely on the exception instead.
    throw std::bad_alloc();
}
// Must stay paired with the operator new above: its memory comes from malloc, so it has to go back
// through free.
void operator delete(void *p) noexcept { std::free(p); }
// The sized form, which compilers may call when they know the object's size. free needs no size,
// so it is ignored.
void operator delete(void *p, size_t) noexcept { std::free(p); }

using namespace AdvertTest;
using Step = AdvertisementStepRecord;

namespace {

// Compared as a whole with the text of the thrown error, so it has to match the reader's message
// word for word.
const QString VersionMessage =
    QStringLiteral("This advertisement file version is not compatible with the current program.");

// Turns the reader's exception into its text, so that a test can compare it. An empty string means
// only that nothing was thrown: the bool result is dropped, so a missing file, for which the
// reader returns false, gives an empty string too. That is why tests also look at isLoaded().
QString loadError(AdvertisementFileReader &reader, const QString &path)
{
    try {
        reader.LoadAdvertisementFile(path);
    } catch (const MovaraError &e) {
        return e.text();
    }
    return QString();
}

// The same for a single resource. A number outside the file makes GetResource return null without
// throwing, so it also gives an empty string here.
QString resourceError(AdvertisementFileReader &reader, int k)
{
    try {
        reader.GetResource(k);
    } catch (const MovaraError &e) {
        return e.text();
    }
    return QString();
}

// Appends four bytes, lowest first, whatever the byte order of the machine running the tests: 28
// becomes 1C 00 00 00.
void putInteger(QByteArray &out, int32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// A file put together by hand: the 28-byte header, then the compressed index.
QByteArray handMadeFile(const QByteArray &index, int32_t indexOffset = 28)
{
    // The first two integers are the major and minor version, both 0 here, so the file passes the
    // version check and the test reaches the index.
    QByteArray file;
    for (int32_t v : {0, 0, 1, 250, 0, 0})
        putInteger(file, v);
    // Six integers of four bytes come before it, so the index offset lands at byte 24 and the
    // header ends at byte 28. The default offset of 28 therefore points exactly at the compressed
    // index; another value makes the header lie about its place.
    putInteger(file, indexOffset);
    file.append(AdvertisementWriter::compress(index));
    return file;
}

// Builds raw headers and uncompressed indexes. An index reads as a resource count, that many
// resource offsets, a step count and then the step records, so {0, 2} means no resources and two
// steps to follow.
QByteArray integers(std::initializer_list<int32_t> values)
{
    QByteArray out;
    for (int32_t v : values)
        putInteger(out, v);
    return out;
}

// GoogleTest builds a new fixture for each test, so no loaded file or read counter carries over.
// Members are destroyed in reverse order: the reader, which keeps its file open, goes before the
// folder, so keep the folder declared first.
class AdvertisementFileTest : public ::testing::Test
{
protected:
    Folder folder;
    AdvertisementFileReader reader;
};

TEST_F(AdvertisementFileTest, HeaderAndAFillStepAreRead)
{
    AdvertisementWriter w;
    w.header.frameCount = 40;
    w.header.frameTime = 100;
    w.header.linkColour = fileColour(255, 255, 0);
    w.header.linkItalic = true;
    w.header.linkUnderline = true;
    w.addStep(Step::fill(1, 40, fileColour(10, 20, 30)));
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(w)));

    EXPECT_TRUE(reader.isLoaded());
    const AdvertisementHeader &h = reader.header();
    // Forty frames of 100 ms: the loop takes four seconds.
    EXPECT_EQ(h.frameCount, 40);
    EXPECT_EQ(h.frameTime, 100);
    EXPECT_EQ(h.linkColour, fileColour(255, 255, 0));
    // Bold was not set on the writer while italic and underline were, which shows that the three
    // flags are read separately.
    EXPECT_FALSE(h.linkBold);
    EXPECT_TRUE(h.linkItalic);
    EXPECT_TRUE(h.linkUnderline);
    ASSERT_EQ(reader.steps().size(), 1u);
    const AdvertisementStep &s = reader.steps()[0];
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.firstFrame, 1);
    EXPECT_EQ(s.lastFrame, 40);
    EXPECT_EQ(s.colour, fileColour(10, 20, 30));
    EXPECT_EQ(s.fillMode, 0);
    EXPECT_EQ(reader.resourceCount(), 0);
}

// One version pair and whether the reader should take it. The cases compare major first, then
// minor, against 0.0: -1.99 is accepted because its major is lower, 0.1 is refused because its
// minor is higher.
struct VersionCase
{
    int32_t major;
    int32_t minor;
    bool accepted;
};

class VersionTest : public AdvertisementFileTest, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(VersionTest, NewerVersionsAreRefusedWithTheMessage)
{
    AdvertisementWriter w;
    w.header.versionMajor = GetParam().major;
    w.header.versionMinor = GetParam().minor;
    // One step, so that an accepted file can be told from an empty reader by its step count.
    w.addStep(Step::fill(1, 1, 0));
    const QString error = loadError(reader, folder.write(w));
    if (GetParam().accepted) {
        EXPECT_EQ(error, QString());
        EXPECT_TRUE(reader.isLoaded());
        EXPECT_EQ(reader.steps().size(), 1u);
    } else {
        EXPECT_EQ(error, VersionMessage);
        // A refusal must leave the reader empty, not half filled with what was read before the
        // version was judged.
        EXPECT_FALSE(reader.isLoaded());
        EXPECT_TRUE(reader.steps().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         ::testing::Values(VersionCase{0, 0, true}, VersionCase{-1, 5, true},
                                           VersionCase{-1, 99, true}, VersionCase{0, 1, false},
                                           VersionCase{1, 0, false}, VersionCase{0, -3, true}));

TEST_F(AdvertisementFileTest, TheVersionIsJudgedBeforeTheRestOfTheHeaderIsRead)
{
    // A newer file may lay out the rest differently; only its version counts.
    EXPECT_EQ(loadError(reader, folder.writeBytes(integers({0, 1}))), VersionMessage);
    // Only 12 of the 28 header bytes are there, yet the version message is expected: major 2 is
    // refused before the missing bytes are asked for.
    EXPECT_EQ(loadError(reader, folder.writeBytes(integers({2, 0, 7}))), VersionMessage);
    // The same length with version 0.0. The version passes, reading goes on and the header runs
    // out, so the other error appears.
    EXPECT_EQ(loadError(reader, folder.writeBytes(integers({0, 0, 7}))), AdvertisementMessages::endsTooSoon());
    EXPECT_FALSE(reader.isLoaded());
}

TEST_F(AdvertisementFileTest, AbsentTagsKeepTheirDefaults)
{
    AdvertisementWriter w;
    // A record with a kind and two frame numbers but no tags, so the values checked below come
    // from the reader's defaults.
    w.addStep(Step(3, 1, 1));
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(w)));
    const AdvertisementStep &s = reader.steps().at(0);
    // Zero is a valid resource number, so "no resource" has to be -1, for which GetResource
    // returns null.
    EXPECT_EQ(s.resource, -1);
    EXPECT_EQ(s.text, QString());
    EXPECT_EQ(s.colour, 0u);
    // The one colour whose default is not zero.
    EXPECT_EQ(s.colour2, 0x00800000u);
    EXPECT_EQ(s.fillMode, 0);
    EXPECT_EQ(s.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(s.fontSize, 10);
    EXPECT_FALSE(s.bold || s.italic || s.underline);
    EXPECT_EQ(s.startPosition, QPoint(0, 0));
    EXPECT_EQ(s.endPosition, QPoint(0, 0));
    EXPECT_EQ(s.startTransparency, 0);
    EXPECT_EQ(s.endTransparency, 0);
    EXPECT_FALSE(s.link);
    EXPECT_EQ(s.linkAddress, QString());
}

TEST_F(AdvertisementFileTest, EveryTagIsReadWithOnlyItsLowByteCounting)
{
    AdvertisementWriter w;
    // Only the low byte counts: 0x0203 is read as 3, and the fill mode 0x0101 below as 1. The
    // first frame of -4 checks that frame numbers keep their sign.
    Step s(0x0203, -4, 12);             // kind 3 in the low byte
    s.text(QStringLiteral("Caf\u00e9 \u20ac5 \u2026"))   // Windows-1252 both ways
        .colours(fileColour(1, 2, 3), fileColour(4, 5, 6))
        .fillMode(0x0101)
        .font(QStringLiteral("Serif"), -14, true, false, true)
        .positions(QPoint(-7, 8), QPoint(90, -100))
        .transparency(65535, 30)
        .link(QStringLiteral("http://example.org/a"));
    w.addStep(s);
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(w)));
    const AdvertisementStep &r = reader.steps().at(0);
    EXPECT_EQ(r.kind, 3);
    EXPECT_EQ(r.firstFrame, -4);
    EXPECT_EQ(r.lastFrame, 12);
    EXPECT_EQ(r.text, QStringLiteral("Caf\u00e9 \u20ac5 \u2026"));
    EXPECT_EQ(r.colour, fileColour(1, 2, 3));
    EXPECT_EQ(r.colour2, fileColour(4, 5, 6));
    EXPECT_EQ(r.fillMode, 1);
    EXPECT_EQ(r.fontName, QStringLiteral("Serif"));
    EXPECT_EQ(r.fontSize, -14);
    EXPECT_TRUE(r.bold);
    EXPECT_FALSE(r.italic);
    EXPECT_TRUE(r.underline);
    EXPECT_EQ(r.startPosition, QPoint(-7, 8));
    EXPECT_EQ(r.endPosition, QPoint(90, -100));
    // The value must come back unsigned; taken as a signed 16-bit word it would be -1.
    EXPECT_EQ(r.startTransparency, 65535);
    EXPECT_EQ(r.endTransparency, 30);
    EXPECT_TRUE(r.link);
    EXPECT_EQ(r.linkAddress, QStringLiteral("http://example.org/a"));
}

TEST_F(AdvertisementFileTest, TagsOneNinetyNineZeroLeaveTheNextRecordIntact)
{
    AdvertisementWriter w;
    // Tag 99 is written with no data after it. The reader has to pass over it without consuming
    // further bytes, or the end tag and the whole next record would be read out of step.
    w.addStep(Step(2, 1, 5).resource(7).bareTag(99));
    w.addStep(Step::fill(3, 8, fileColour(9, 8, 7)));
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(w)));
    ASSERT_EQ(reader.steps().size(), 2u);
    // The file holds no resources at all, so this also shows that a step's resource number is not
    // checked while loading.
    EXPECT_EQ(reader.steps()[0].resource, 7);
    const AdvertisementStep &next = reader.steps()[1];
    EXPECT_EQ(next.kind, 1);
    EXPECT_EQ(next.firstFrame, 3);
    EXPECT_EQ(next.lastFrame, 8);
    EXPECT_EQ(next.colour, fileColour(9, 8, 7));
}

TEST_F(AdvertisementFileTest, AnEndTagWithAHighByteEndsTheRecord)
{
    // The writer's own end tag is cut off: 0x0100 is the record's last word.
    QByteArray index = integers({0, 2});
    // chopped(2) removes the writer's two-byte end tag. The low byte of 0x0100 is 0, so it must
    // end the record by itself; otherwise the first bytes of the next step would be read as tags
    // of this one.
    index.append(Step(3, 1, 1).text(QStringLiteral("after")).bareTag(0x0100).bytes().chopped(2));
    index.append(Step::fill(2, 2, fileColour(1, 1, 1)).bytes());
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.writeBytes(handMadeFile(index))));
    ASSERT_EQ(reader.steps().size(), 2u);
    EXPECT_EQ(reader.steps()[0].text, QStringLiteral("after"));
    EXPECT_EQ(reader.steps()[1].kind, 1);
    EXPECT_EQ(reader.steps()[1].colour, fileColour(1, 1, 1));
}

TEST_F(AdvertisementFileTest, LastFrameBelowFirstCountsAsTheFirst)
{
    AdvertisementWriter w;
    // Frames 10 to 5: the last frame is raised to 10, so the step is drawn on that one frame
    // instead of on none.
    w.addStep(Step::fill(10, 5, 0));
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(w)));
    const AdvertisementStep &s = reader.steps().at(0);
    EXPECT_EQ(s.lastFrame, 10);
    EXPECT_TRUE(s.drawsOn(10));
    EXPECT_FALSE(s.drawsOn(9));
    EXPECT_FALSE(s.drawsOn(5));
    EXPECT_FALSE(s.drawsOn(11));
}

TEST_F(AdvertisementFileTest, APictureIsDecodedOnceAndKept)
{
    AdvertisementWriter w;
    const QByteArray jpeg = solidJpeg(40, 20, QColor(200, 30, 60));
    const int k = w.addJpeg(QStringLiteral("red"), jpeg);
    w.addStep(Step::picture(1, 1, k));
    w.addStep(Step::picture(2, 2, k));
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(w)));
    EXPECT_EQ(reader.resourceReads(), 0);       // nothing is read before it is needed

    const AdvertisementResource *first = reader.GetResource(k);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isPicture());
    EXPECT_EQ(first->picture.size(), QSize(40, 20));
    EXPECT_EQ(first->picture.format(), QImage::Format_RGB888);
    // Compared with a direct decoding of the same bytes, not with the QColor, because JPEG is
    // lossy and may shift the colour slightly.
    EXPECT_EQ(first->picture.pixel(5, 5), decodeJpeg(jpeg).image.pixel(5, 5));
    // The same address, not merely an equal picture: the second call must be answered from what
    // was kept, so the read counter stays at 1.
    EXPECT_EQ(reader.GetResource(k), first);
    EXPECT_EQ(reader.resourceReads(), 1);
}

TEST_F(AdvertisementFileTest, ResourcesKeptBeyond256MegabytesAreRefused)
{
    // A one-colour picture of 16 million pixels is a few kilobytes of zlib and
    // 48 MB once decoded; six of them are more than the reader keeps.
    AdvertisementWriter w;
    // 4096 x 4096 pixels at 3 bytes are 50,331,648 bytes, or 48 MB. Five pictures make 240 MB and
    // fit under 256; the sixth would make 288.
    const QByteArray jpeg = solidJpeg(4096, 4096, QColor(10, 200, 30));
    for (int k = 0; k < 6; ++k)
        w.addJpeg(QStringLiteral("big"), jpeg);
    const QString path = folder.write(w);
    // The whole file is under 1 MB, so the limit reached below can only come from decoded sizes.
    ASSERT_LT(QFileInfo(path).size(), 1 << 20);
    ASSERT_TRUE(reader.LoadAdvertisementFile(path));
    for (int k = 0; k < 5; ++k)
        ASSERT_NE(reader.GetResource(k), nullptr) << k;
    EXPECT_EQ(resourceError(reader, 5),
              AdvertisementMessages::damaged(QStringLiteral("its resources take more than 256 MB")));
    // A refusal must not throw away or block the resources already held.
    EXPECT_NE(reader.GetResource(0), nullptr);  // the ones kept stay
}

TEST_F(AdvertisementFileTest, ResourceNumbersOutsideTheFileNameNothing)
{
    AdvertisementWriter w;
    w.addJpeg(QStringLiteral("one"), solidJpeg(8, 8, Qt::blue));
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(w)));
    EXPECT_EQ(reader.GetResource(-1), nullptr);
    EXPECT_EQ(reader.GetResource(1), nullptr);
    EXPECT_EQ(reader.GetResource(1000000), nullptr);
    // Numbers out of range are turned away before the file is touched.
    EXPECT_EQ(reader.resourceReads(), 0);
}

TEST_F(AdvertisementFileTest, OtherResourceKindsKeepTheirBytesAndAreNoPicture)
{
    AdvertisementWriter w;
    // Kind 0x0105 counts as 5 by its low byte. Its data is kept as it is, with no attempt to
    // decode it.
    const int k = w.addResource(0x0105, QByteArray("opaque data"));
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(w)));
    const AdvertisementResource *r = reader.GetResource(k);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, 5);
    EXPECT_FALSE(r->isPicture());
    EXPECT_EQ(r->data, QByteArray("opaque data"));
}

TEST_F(AdvertisementFileTest, MissingFileLoadsNothingAndSaysNothing)
{
    AdvertisementWriter w;
    w.addStep(Step::fill(1, 1, 0));
    // A good file is loaded first, so that the failed load has something to clear.
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(w)));
    // A missing file is reported by the result false. Nothing catches an exception here, so a
    // throw would fail the test.
    EXPECT_FALSE(reader.LoadAdvertisementFile(folder.path(QStringLiteral("absent.qad"))));
    EXPECT_FALSE(reader.isLoaded());
    EXPECT_TRUE(reader.steps().empty());
    EXPECT_EQ(reader.resourceCount(), 0);
}

TEST_F(AdvertisementFileTest, LoadingAnotherFileDiscardsTheFirst)
{
    AdvertisementWriter a;
    const int k = a.addJpeg(QStringLiteral("a"), solidJpeg(8, 8, Qt::green));
    a.addStep(Step::picture(1, 1, k));
    a.addStep(Step::fill(1, 1, 0));
    AdvertisementWriter b;
    b.addStep(Step::fill(4, 4, 0));
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(a, QStringLiteral("a.qad"))));
    ASSERT_NE(reader.GetResource(k), nullptr);
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(b, QStringLiteral("b.qad"))));
    ASSERT_EQ(reader.steps().size(), 1u);
    EXPECT_EQ(reader.steps()[0].firstFrame, 4);
    EXPECT_EQ(reader.resourceCount(), 0);
    // The read counter starts again with each load; the picture fetched from the first file no
    // longer counts.
    EXPECT_EQ(reader.resourceReads(), 0);
    // The number was valid in the first file. A picture still kept from there would wrongly be
    // returned here.
    EXPECT_EQ(reader.GetResource(k), nullptr);
}

TEST_F(AdvertisementFileTest, TheFileStaysOpenAndReadableByOthers)
{
    AdvertisementWriter w;
    const int k = w.addJpeg(QStringLiteral("kept"), solidJpeg(16, 16, Qt::yellow));
    const QString path = folder.write(w);
    ASSERT_TRUE(reader.LoadAdvertisementFile(path));
    // A second handle is opened while the reader still holds its own, so the reader must not lock
    // others out.
    QFile other(path);
    EXPECT_TRUE(other.open(QIODevice::ReadOnly));
    other.close();
#ifndef Q_OS_WIN
    // The picture is read after the name is gone: the reader holds the file.
    ASSERT_TRUE(QFile::remove(path));
#endif
    // The first request for this picture, so it cannot have been kept from earlier: its bytes have
    // to come through the handle opened by the load.
    const AdvertisementResource *r = reader.GetResource(k);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isPicture());
}

TEST_F(AdvertisementFileTest, DamagedIndexBlockEndsTheLoadWithTheDecompressorsError)
{
    AdvertisementWriter w;
    for (int i = 0; i < 20; ++i)
        w.addStep(Step::text(1, 9, QStringLiteral("some text %1").arg(i), 0, QPoint(i, i), QPoint(9, 9)));
    QByteArray bytes = w.build();
    // Byte 24 of the header holds the index offset, which is where the compressed block begins.
    const int32_t index = integerAt(bytes, 24);

    QByteArray badHeader = bytes;
    // zlib requires the first two bytes, taken as one big-endian number, to be a multiple of 31.
    // The common pair 78 9C gives 30876 = 31 x 996; with 12 in front it is 4764, which leaves 21.
    badHeader[index] = char(0x12);
    EXPECT_EQ(loadError(reader, folder.writeBytes(badHeader)),
              AdvertisementMessages::damaged(QStringLiteral("incorrect header check")));
    EXPECT_FALSE(reader.isLoaded());

    QByteArray badBody = bytes;
    // Starts after the two zlib header bytes, so the header check passes and the damage is met in
    // the compressed data itself.
    for (qsizetype i = index + 2; i < badBody.size(); i += 3)
        badBody[i] = char(badBody[i] ^ 0x5A);
    // Which complaint the decompressor makes depends on where it stumbles, so only the fixed
    // beginning of the message is checked.
    const QString error = loadError(reader, folder.writeBytes(badBody));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The advertisement file is damaged: "))) << error.toStdString();
    EXPECT_FALSE(reader.isLoaded());
    EXPECT_TRUE(reader.steps().empty());
}

class CutShortTest : public AdvertisementFileTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(CutShortTest, AFileCutShortGivesAnError)
{
    AdvertisementWriter w;
    w.addJpeg(QStringLiteral("p"), solidJpeg(30, 30, Qt::red));
    for (int i = 0; i < 10; ++i)
        w.addStep(Step::text(1, 9, QStringLiteral("line %1").arg(i), 0, QPoint(i, i), QPoint(9, 9)));
    const QByteArray bytes = w.build();
    const int32_t index = integerAt(bytes, 24);
    // Negative parameters count from the end of the file.
    const int keep = GetParam() >= 0 ? GetParam() : int(bytes.size()) + GetParam();
    // Makes sure that something is really cut off; an unshortened file would load without an
    // error.
    ASSERT_LT(keep, bytes.size());
    EXPECT_EQ(loadError(reader, folder.writeBytes(bytes.left(keep))), AdvertisementMessages::endsTooSoon())
        << "kept " << keep << " of " << bytes.size() << ", index at " << index;
    EXPECT_FALSE(reader.isLoaded());
}

// 0 and 3 end before the first integer is complete, 27 is one byte short of the header, and 40
// lies beyond it. The negative ones cut into the index at the end of the file: -4 takes away
// zlib's four-byte checksum, and -1 its last byte.
INSTANTIATE_TEST_SUITE_P(Lengths, CutShortTest, ::testing::Values(0, 3, 27, 40, -12, -4, -1));

TEST_F(AdvertisementFileTest, AResourceBlockCutShortOrDamagedFailsWhenItIsNeeded)
{
    AdvertisementWriter w;
    QByteArray shortBlock;
    // Two-byte kind, two-byte name length, then the name. The length 5 is passed explicitly
    // because the zero bytes would otherwise end the string early.
    shortBlock.append("\x01\x00\x01\x00x", 5);                  // kind 1, name "x"
    putInteger(shortBlock, 5000);                               // more than follows
    shortBlock.append(QByteArray(100, 'j'));
    const int cut = w.addRawBlock(shortBlock);
    QByteArray notJpeg;
    notJpeg.append("\x01\x00\x00\x00", 4);
    putInteger(notJpeg, 64);
    notJpeg.append(QByteArray(64, 'q'));
    const int garbage = w.addRawBlock(notJpeg);
    QByteArray hugeSize;
    // Kind 1 with an empty name, followed by the largest positive 32-bit size and no data.
    hugeSize.append("\x01\x00\x00\x00", 4);
    putInteger(hugeSize, 0x7FFFFFFF);
    const int huge = w.addRawBlock(hugeSize);
    // The load succeeds although the three blocks are bad, because resource blocks are not read
    // until they are asked for.
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.write(w)));

    EXPECT_EQ(resourceError(reader, cut), AdvertisementMessages::endsTooSoon());
    EXPECT_TRUE(resourceError(reader, garbage).startsWith(QStringLiteral("The advertisement file is damaged: picture 1")));
    EXPECT_EQ(resourceError(reader, huge), AdvertisementMessages::damaged(QStringLiteral("a size does not fit the file")));
    // A resource that fails does not undo the load; the steps and the other resources stay
    // available.
    EXPECT_TRUE(reader.isLoaded());
}

TEST_F(AdvertisementFileTest, AResourceInflatingBeyond64MegabytesIsRefusedBeforeItIsRead)
{
    // A few kilobytes of zlib can stand for a gigabyte of zeros.
    AdvertisementWriter w;
    // 67,108,865 bytes, one more than 64 MB, so the test sits right on the limit.
    const int k = w.addResource(2, QByteArray(64 * 1024 * 1024 + 1, '\0'));
    QByteArray bytes = w.build();
    bytes.append(QByteArray(1 << 20, '\0'));      // room enough for the size check against the file
    ASSERT_TRUE(reader.LoadAdvertisementFile(folder.writeBytes(bytes)));
    EXPECT_EQ(resourceError(reader, k),
              AdvertisementMessages::damaged(QStringLiteral("resource 0 is larger than 64 MB")));
}

// An uncompressed index and the offset the header claims for it. The description becomes part of
// the test's name, so each has to be different.
struct HostileIndex
{
    const char *what;
    QByteArray index;
    int32_t offset;
};

class HostileIndexTest : public AdvertisementFileTest, public ::testing::WithParamInterface<HostileIndex>
{
};

TEST_P(HostileIndexTest, CountsAndOffsetsAreCheckedBeforeTheyAreTrusted)
{
    const QString path = folder.writeBytes(handMadeFile(GetParam().index, GetParam().offset));
    const QString error = loadError(reader, path);
    EXPECT_TRUE(error.startsWith(QStringLiteral("The advertisement file is damaged: "))) << error.toStdString();
    EXPECT_FALSE(reader.isLoaded());
}

// The first four have a correct offset and a wrong count; in the last two the index is well formed
// but its offset is not: 12 falls inside the 28-byte header, and 1 << 20 is far past the end of so
// small a file.
INSTANTIATE_TEST_SUITE_P(
    Indexes, HostileIndexTest,
    ::testing::Values(HostileIndex{"huge resource count", integers({0x7FFFFFFF, 0}), 28},
                      HostileIndex{"negative resource count", integers({-1, 0}), 28},
                      HostileIndex{"huge step count", integers({0, 0x40000000}), 28},
                      HostileIndex{"steps missing", integers({0, 3}), 28},
                      HostileIndex{"index inside the header", integers({0, 0}), 12},
                      HostileIndex{"index beyond the file", integers({0, 0}), 1 << 20}),
    [](const auto &info) {
        // GoogleTest does not accept spaces in the names of parameterised tests, so "huge step
        // count" becomes "huge_step_count".
        QString name = QString::fromLatin1(info.param.what);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

TEST_F(AdvertisementFileTest, AHugeStepCountAllocatesNothingBeyondWhatTheFileHolds)
{
    // A million steps claimed, one there: the count passes the first checks
    // because the padded file has a million bytes.
    QByteArray bytes = handMadeFile(integers({0, 1000000}) + QByteArray(16, '\0'));
    bytes.append(QByteArray(1000000, '\0'));
    const QString path = folder.writeBytes(bytes);
    largestAllocation = 0;
    // Set only around the load, so that building and writing the file, with its megabyte of
    // padding, is not measured.
    watching = true;
    const QString error = loadError(reader, path);
    watching = false;
    EXPECT_EQ(error, AdvertisementMessages::endsTooSoon());
    // The file is a little over 1,000,000 bytes, so the bound is about 4 MB, or 4 bytes per
    // claimed step. Reserving room for a million steps, each holding several strings, would go far
    // beyond it.
    EXPECT_LT(largestAllocation.load(), size_t(bytes.size()) * 4);
}

TEST_F(AdvertisementFileTest, StepsWhoseTextsInflateBeyond64MegabytesAreRefused)
{
    // Three texts of 64 KB per step, a few hundred bytes of zlib each.
    AdvertisementWriter writer;
    // 200 steps x 3 texts x 65,535 characters are 39,321,000 characters: about 37.5 MB at one byte
    // each, but 75 MB in the two-byte units of QString. Only the second is over 64 MB, so fewer
    // steps or shorter texts could slip under the limit.
    for (int i = 0; i < 200; ++i)
        writer.addStep(Step(3, 1, 1)
                           .text(QString(65535, QLatin1Char('t')))
                           .font(QString(65535, QLatin1Char('f')), 10)
                           .link(QString(65535, QLatin1Char('l'))));
    const QString path = folder.write(writer);
    // Keeps the file itself small, so the refusal must come from the inflated size.
    ASSERT_LT(QFileInfo(path).size(), 1 << 20);
    EXPECT_EQ(loadError(reader, path),
              AdvertisementMessages::damaged(QStringLiteral("its steps take more than 64 MB")));
    EXPECT_FALSE(reader.isLoaded());
    EXPECT_TRUE(reader.steps().empty());
}

TEST_F(AdvertisementFileTest, AResourceOffsetOutsideTheFileFailsWhenNeeded)
{
    // Two resources at offsets 16,777,216 and 4, then no steps. The first lies past the end of the
    // file, the second inside the header.
    const QString path = folder.writeBytes(handMadeFile(integers({2, 1 << 24, 4, 0})));
    // Offsets are not checked while loading, so one bad resource does not cost the whole
    // advertisement; each fails with its own error when it is requested.
    ASSERT_TRUE(reader.LoadAdvertisementFile(path));
    EXPECT_EQ(resourceError(reader, 0), AdvertisementMessages::endsTooSoon());
    EXPECT_EQ(resourceError(reader, 1), AdvertisementMessages::damaged(QStringLiteral("a resource offset does not fit the file")));
}

} // namespace
