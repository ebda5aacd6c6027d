// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FieldStreamBuilder.h"
#include "FileSizeLimit.h"
#include "FormatsTestSupport.h"
#include "formats/ImageBundle.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Runs UnpackImageBundle on real files in a temporary folder: a test puts a bundle into IMPORT,
// often with old covers in IMAGES, unpacks it and compares the bytes and names found there. A
// bundle is a packed field stream holding the front's size and bytes, then the back's. The failure
// tests that set up old covers share one rule: nothing is replaced unless the whole bundle can be
// unpacked, and no extra file appears. Larger covers are filled from a repeatable byte pattern, so
// that lost or shifted data shows.
QByteArray pattern(int size, int seed)
{
    QByteArray b(size, Qt::Uninitialized);
    // The sum alone repeats its low byte every 256 places, and the XOR with i >> 7 breaks that.
    // With seed 1, byte 0 is 17 and byte 256, whose sum has the same low byte, is 17 ^ 2 = 19, so
    // a block copied twice or skipped does not compare equal.
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 131 + seed * 17) ^ (i >> 7));
    return b;
}

class ImageBundleTest : public ::testing::Test
{
protected:
    // Must stay above the paths, which are built from it in declaration order. Its destructor
    // removes the folder with what a test wrote there.
    QTemporaryDir dir;
    QString import = dir.filePath(QStringLiteral("IMPORT/"));
    QString images = dir.filePath(QStringLiteral("IMAGES/"));
    const QString upc = QStringLiteral("0123456789");

    void SetUp() override
    {
        QDir().mkpath(import);
        QDir().mkpath(images);
    }
    // The default repeats the value of upc because a default argument cannot read a non-static
    // member; the two have to be changed together.
    void bundle(const QByteArray &fieldStream, const QString &name = QStringLiteral("0123456789"))
    {
        Fixtures::writeExchangeFile(import + name + QStringLiteral(".dos"), fieldStream);
    }
    void cover(const QString &name, const QByteArray &bytes) { Fixtures::writeFile(images + name, bytes); }
    QByteArray coverBytes(const QString &name) { return fileBytes(images + name); }
    // Sorted by name, so the back cover (b) comes before the front (f) in the expected lists.
    QStringList imageFiles() { return QDir(images).entryList(QDir::Files, QDir::Name); }
};

TEST_F(ImageBundleTest, WritesBothCoversByteForByte)
{
    const QByteArray front = pattern(20000, 1);
    const QByteArray back = pattern(15000, 2);
    bundle(Fixtures::ImageBundle{front, back}.fieldStream());
    UnpackImageBundle(import, upc, images);
    EXPECT_EQ(coverBytes(QStringLiteral("0123456789f.jpg")), front);
    EXPECT_EQ(coverBytes(QStringLiteral("0123456789b.jpg")), back);
    EXPECT_EQ(imageFiles(), (QStringList{QStringLiteral("0123456789b.jpg"), QStringLiteral("0123456789f.jpg")}));
}

TEST_F(ImageBundleTest, ReplacesTheOldCoversOfTheUpcAndNoOthers)
{
    cover(QStringLiteral("0123456789f.jpg"), "old front");
    cover(QStringLiteral("0123456789b.jpg"), "old back");
    cover(QStringLiteral("9999999999f.jpg"), "other front");
    bundle(Fixtures::ImageBundle{"new front", ""}.fieldStream());
    UnpackImageBundle(import, upc, images);
    EXPECT_EQ(coverBytes(QStringLiteral("0123456789f.jpg")), QByteArray("new front"));
    EXPECT_EQ(coverBytes(QStringLiteral("0123456789b.jpg")), QByteArray());  // size 0: an empty file
    // Tells an empty back cover from one that was merely deleted.
    EXPECT_TRUE(QFileInfo::exists(images + QStringLiteral("0123456789b.jpg")));
    EXPECT_EQ(coverBytes(QStringLiteral("9999999999f.jpg")), QByteArray("other front"));
    EXPECT_EQ(imageFiles().size(), 3);
}

// The stream is a function, so that it is built inside the running test and the 64 MB case takes
// up no memory while the cases are registered.
struct BadBundle
{
    const char *name;
    std::function<QByteArray()> fieldStream;
    const char *error;
};

void PrintTo(const BadBundle &c, std::ostream *os) { *os << c.name; }

class DamagedBundleTest : public ImageBundleTest, public ::testing::WithParamInterface<BadBundle>
{
};

TEST_P(DamagedBundleTest, LeavesTheOldCoversIntact)
{
    cover(QStringLiteral("0123456789f.jpg"), "old front");
    cover(QStringLiteral("0123456789b.jpg"), "old back");
    bundle(GetParam().fieldStream());
    const QString error = errorOf([&] { UnpackImageBundle(import, upc, images); });
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().error))) << error.toStdString();
    EXPECT_EQ(coverBytes(QStringLiteral("0123456789f.jpg")), QByteArray("old front"));
    EXPECT_EQ(coverBytes(QStringLiteral("0123456789b.jpg")), QByteArray("old back"));
    EXPECT_EQ(imageFiles().size(), 2);  // no temporary file is left behind
}

// BackCutShort promises 5000 bytes and has 100, FrontCutShort promises 300 and has 299.
// HugeFrontSize is over the 64 MB limit as well, yet the error about what the file can hold is
// expected, so that check has to come first. A negative size gives the same error. FrontBeyond64MB
// really holds its 67108865 bytes, one over the limit, so only the limit can refuse it.
INSTANTIATE_TEST_SUITE_P(
    Bundles, DamagedBundleTest,
    ::testing::Values(
        BadBundle{"BackCutShort",
                  [] { return FieldStreamBuilder().integer(4).bytes("ffff").integer(5000).bytes(pattern(100, 3)).data(); },
                  "more than it can hold"},
        BadBundle{"FrontCutShort", [] { return FieldStreamBuilder().integer(300).bytes(pattern(299, 4)).data(); },
                  "more than it can hold"},
        // Too large to be seen as short before the copying starts.
        BadBundle{"LargeBackCutShort",
                  [] { return FieldStreamBuilder().integer(3).bytes("abc").integer(400000).bytes(pattern(300000, 7)).data(); },
                  "ends before"},
        BadBundle{"NoBackSize", [] { return FieldStreamBuilder().integer(2).bytes("ab").data(); }, "ends before"},
        BadBundle{"HugeFrontSize", [] { return FieldStreamBuilder().integer(2000000000).bytes("ab").data(); }, "more than it can hold"},
        BadBundle{"NegativeBackSize", [] { return FieldStreamBuilder().integer(1).bytes("a").integer(-5).data(); }, "more than it can hold"},
        // 64 MB of zeros take some 64 KB of zlib; no cover that large is ever shown.
        BadBundle{"FrontBeyond64MB",
                  [] { return FieldStreamBuilder().integer((64 << 20) + 1).bytes(QByteArray((64 << 20) + 1, '\0')).integer(0).data(); },
                  "a cover may have at most 64 MB"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ImageBundleTest, ADamagedBodyLeavesTheOldCoversIntact)
{
    cover(QStringLiteral("0123456789f.jpg"), "old front");
    // Packed here rather than through bundle(), because the finished file has to be changed. The
    // fields stay whole and only the checksum at the very end is wrong, so the old covers may not
    // be replaced before the end of the file has been checked.
    QByteArray file = Fixtures::exchangeFile(Fixtures::ImageBundle{pattern(30000, 5), pattern(30000, 6)}.fieldStream());
    file[file.size() - 3] = char(file[file.size() - 3] ^ 0x40);  // inside the Adler-32 trailer
    Fixtures::writeFile(import + upc + QStringLiteral(".dos"), file);
    EXPECT_TRUE(errorOf([&] { UnpackImageBundle(import, upc, images); }).contains(QStringLiteral("is damaged")));
    EXPECT_EQ(coverBytes(QStringLiteral("0123456789f.jpg")), QByteArray("old front"));
    EXPECT_FALSE(QFileInfo::exists(images + QStringLiteral("0123456789b.jpg")));
}

TEST_F(ImageBundleTest, AnUnsafeUpcIsRefusedBeforeAnythingIsOpened)
{
    // No bundle exists for these, so a late check would report a file that cannot be opened. The
    // error about the UPC shows that its check came first. The last entry is the empty UPC.
    for (const QString &bad : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                               QStringLiteral(".."), QStringLiteral("ab\ncd"), QString()}) {
        const QString error = errorOf([&] { UnpackImageBundle(import, bad, images); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("The UPC"))) << error.toStdString();
    }
    EXPECT_TRUE(imageFiles().isEmpty());
    // IMAGES/../xf.jpg would land here, in the parent of both folders.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

TEST_F(ImageBundleTest, AUpcLongerThanItsColumnIsRefusedAndNeverCut)
{
    // An EAN-13 from the bundle's file name: cut to ten it would be another DVD's covers.
    cover(QStringLiteral("0123456789f.jpg"), "front of 0123456789");
    bundle(Fixtures::ImageBundle{"EAN front", "EAN back"}.fieldStream(), QStringLiteral("0123456789012"));
    EXPECT_EQ(errorOf([&] { UnpackImageBundle(import, QStringLiteral("0123456789012"), images); }),
              QStringLiteral("The UPC \"0123456789012\" cannot be used: a UPC may hold at most 10 characters."));
    EXPECT_EQ(coverBytes(QStringLiteral("0123456789f.jpg")), QByteArray("front of 0123456789"));
    EXPECT_EQ(imageFiles(), QStringList{QStringLiteral("0123456789f.jpg")});
}

TEST_F(ImageBundleTest, ACoverThatIsASymbolicLinkIsReplacedNotWrittenThrough)
{
    const QString outside = dir.filePath(QStringLiteral("elsewhere.jpg"));
    Fixtures::writeFile(outside, "a file outside the images folder");
    ASSERT_TRUE(QFile::link(outside, images + QStringLiteral("0123456789f.jpg")));
    bundle(Fixtures::ImageBundle{"new front", "new back"}.fieldStream());
    UnpackImageBundle(import, upc, images);
    EXPECT_EQ(fileBytes(outside), QByteArray("a file outside the images folder"));
    EXPECT_FALSE(QFileInfo(images + QStringLiteral("0123456789f.jpg")).isSymLink());
    EXPECT_EQ(coverBytes(QStringLiteral("0123456789f.jpg")), QByteArray("new front"));
}

TEST_F(ImageBundleTest, AFullDiskNamesTheCoverAndGivesTheFileSystemsReason)
{
    cover(QStringLiteral("0123456789f.jpg"), "old front");
    // Written before the limit is set. Only the front, at 300000 bytes, is over 100000; the back
    // has 100, so the error must name the front.
    bundle(Fixtures::ImageBundle{pattern(300000, 8), pattern(100, 9)}.fieldStream());
    QString error;
    {
        const FileSizeLimit limit(100000);
        error = errorOf([&] { UnpackImageBundle(import, upc, images); });
    }
    EXPECT_EQ(error, QStringLiteral("Cannot write file \"%1\": %2")
                         .arg(QDir::toNativeSeparators(images + QStringLiteral("0123456789f.jpg")), FileSizeLimit::reason()));
    EXPECT_EQ(coverBytes(QStringLiteral("0123456789f.jpg")), QByteArray("old front"));
    EXPECT_EQ(imageFiles(), QStringList{QStringLiteral("0123456789f.jpg")});
}

TEST_F(ImageBundleTest, AMissingBundleGivesTheFileSystemError)
{
    EXPECT_TRUE(errorOf([&] { UnpackImageBundle(import, upc, images); }).startsWith(QStringLiteral("Cannot open file")));
}

} // namespace
