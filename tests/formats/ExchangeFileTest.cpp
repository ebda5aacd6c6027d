// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FieldStreamBuilder.h"
#include "FormatsTestSupport.h"
#include "ServiceFixtures.h"
#include "formats/ExchangeReader.h"
#include "formats/ExchangeWriter.h"
#include "formats/ServiceFile.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

namespace {

// Exercises exchange files from both ends: ExchangeWriter turns typed fields into a header plus
// one zlib stream, and ExchangeReader takes the fields back in the same order. The fixture gives
// each test its own temporary folder, and write() brackets a test's fields between
// BeginExchangeFile and EndExchangeFile. Some tests compare the bytes with independently built
// ones, while others damage, cut or overstate a file and expect a particular MovaraError text.
// IsServiceFile is checked as the test of the header alone, and ReadRedirectFile as a reader built
// on the same format.
class ExchangeFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("f.dod")) const { return dir.filePath(name); }

    // Writes a file through the program's writer.
    QString write(const std::function<void(ExchangeWriter &)> &fields, const QString &name = QStringLiteral("f.dod"))
    {
        ExchangeWriter w;
        w.BeginExchangeFile(path(name));
        fields(w);
        w.EndExchangeFile();
        return path(name);
    }
};

TEST_F(ExchangeFileTest, AnEmptyFieldStreamIsTheHeaderAndACompleteEmptyZlibStream)
{
    const QByteArray bytes = fileBytes(write([](ExchangeWriter &) {}));
    // 24-byte header: length, "12 00", the signature; then 78 DA and the empty deflate stream.
    const QByteArray expected = hex("20000000") + hex("1200") + QByteArray("Quillmark Software") + hex("78da030000000001");
    EXPECT_EQ(bytes.toHex(), expected.toHex());
    // The stored length counts the whole file, itself included: 24 header bytes and 8 of zlib
    // stream make 32, which is the 20 00 00 00 at the front.
    EXPECT_EQ(bytes.size(), 32);
    EXPECT_TRUE(IsServiceFile(path()));
}

TEST_F(ExchangeFileTest, EachFieldKindHasItsLittleEndianEncoding)
{
    const QByteArray bytes = fileBytes(write([](ExchangeWriter &w) {
        w.WriteTag(0x1234);
        w.WriteByte(0xAB);
        w.WriteInteger(-2);
        w.WriteDateTime(0.5);
        w.WriteString(QString());
        w.WriteString(QStringLiteral(u"Aé"));
    }));
    EXPECT_EQ(bytes.mid(24, 2).toHex(), QByteArray("78da"));
    // In order: tag, byte, integer, the double 0.5, then two strings, each with a 16-bit length in
    // front. A null string is just the length 0, and é takes a single byte, e9, so the second
    // length is 2.
    EXPECT_EQ(Fixtures::fieldStreamOf(bytes).toHex(),
              QByteArray("3412" "ab" "feffffff" "000000000000e03f" "0000" "0200" "41e9"));
}

TEST_F(ExchangeFileTest, TheBodyIsWhatZlibWritesAtLevelNineForTheWholeStream)
{
    // Many small fields and a block of incompressible bytes, across several buffers.
    FieldStreamBuilder expected;
    QByteArray noise(150000, Qt::Uninitialized);
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator gen(7);
    for (char &c : noise)
        c = char(gen.bounded(256));
    const QString file = write([&](ExchangeWriter &w) {
        for (int i = 0; i < 30000; ++i) {
            w.WriteInteger(i * 7919);
            w.WriteString(QStringLiteral("entry %1").arg(i));
        }
        w.WriteBytes(noise.constData(), noise.size());
    });
    for (int i = 0; i < 30000; ++i)
        expected.integer(i * 7919).string(QStringLiteral("entry %1").arg(i).toLatin1());
    expected.bytes(noise);
    // Comparing whole files also pins the compressor's settings: a flush between buffers or
    // another level could still decompress to the same fields but would change these bytes.
    EXPECT_EQ(fileBytes(file), Fixtures::exchangeFile(expected.data()));
}

TEST_F(ExchangeFileTest, EveryFieldKindComesBackAsWritten)
{
    const QList<qint32> integers{std::numeric_limits<qint32>::min(), -1, 0, 1, 123456789, std::numeric_limits<qint32>::max()};
    const QList<double> dates{-693593.0, -1.25, 0.0, 0.5, 36526.75, 2958465.999988426, 45000.123456789};
    // The euro sign and curly quotes lie outside Latin-1, so a plain Latin-1 conversion would lose
    // them. The 300 characters need both bytes of the length.
    const QStringList strings{QString(), QStringLiteral("x"), QStringLiteral(u"€ “Zoë”"), QString(300, QLatin1Char('q'))};
    const QString file = write([&](ExchangeWriter &w) {
        for (quint16 t : {0, 1, 0x8000, 65535})
            w.WriteTag(t);
        for (quint8 b : {0, 127, 255})
            w.WriteByte(b);
        for (qint32 i : integers)
            w.WriteInteger(i);
        for (double d : dates)
            w.WriteDateTime(d);
        for (const QString &s : strings)
            w.WriteString(s);
    });
    ExchangeReader r;
    r.OpenExchangeFile(file);
    // 0x8000 and 65535 would come back negative if tags were read as signed 16-bit values; 255
    // does the same job for bytes below.
    for (quint16 t : {0, 1, 0x8000, 65535})
        EXPECT_EQ(r.ReadTag(), t);
    for (quint8 b : {0, 127, 255})
        EXPECT_EQ(r.ReadByte(), b);
    for (qint32 i : integers)
        EXPECT_EQ(r.ReadInteger(), i);
    for (double d : dates)
        EXPECT_EQ(r.ReadDateTime(), d);  // bit for bit
    for (const QString &s : strings)
        EXPECT_EQ(r.ReadString(), s.isNull() ? QStringLiteral("") : s);
    // Reading the last field does not by itself show that the stream's end and checksum are good;
    // this call does, so it comes after all the fields.
    EXPECT_NO_THROW(r.requireIntactEnd());
}

TEST_F(ExchangeFileTest, StringsOf65535BytesSurviveAndLongerOnesAreCut)
{
    const QString exact(65535, QLatin1Char('a'));
    // 65536 characters, one more than a 16-bit length can state. Without the cut the length would
    // wrap to 0 and the text would be read as the fields that follow.
    const QString longer = QString(65535, QLatin1Char('b')) + QLatin1Char('c');
    const QString file = write([&](ExchangeWriter &w) {
        w.WriteString(exact);
        w.WriteString(longer);
        w.WriteInteger(42);
    });
    const QByteArray stream = Fixtures::fieldStreamOf(fileBytes(file));
    ASSERT_EQ(stream.size(), 2 + 65535 + 2 + 65535 + 4);
    EXPECT_EQ(stream.left(2).toHex(), QByteArray("ffff"));
    // The second length stands at 65537, after the first string's 2 length bytes and 65535
    // characters.
    EXPECT_EQ(stream.mid(65537, 2).toHex(), QByteArray("ffff"));
    ExchangeReader r;
    r.OpenExchangeFile(file);
    EXPECT_EQ(r.ReadString(), exact);
    EXPECT_EQ(r.ReadString(), QString(65535, QLatin1Char('b')));
    // The integer still reads correctly, so the dropped character was left out of the stream and
    // not only out of the length.
    EXPECT_EQ(r.ReadInteger(), 42);
}

TEST_F(ExchangeFileTest, AStringEndsAtItsFirstZeroByte)
{
    // The explicit size 5 is needed, since QByteArray built from the literal alone would stop at
    // the zero and the case would vanish.
    Fixtures::writeExchangeFile(path(), FieldStreamBuilder().string(QByteArray("ab\0cd", 5)).integer(9).data());
    ExchangeReader r;
    r.OpenExchangeFile(path());
    EXPECT_EQ(r.ReadString(), QStringLiteral("ab"));
    EXPECT_EQ(r.ReadInteger(), 9);  // the bytes after the zero were still taken
}

TEST_F(ExchangeFileTest, CopyBytesMovesRawBytesAcrossBufferBoundaries)
{
    QByteArray blob(200001, Qt::Uninitialized);
    // i * 31 alone repeats every 256 bytes; mixing in i >> 9 makes neighbouring 512-byte blocks
    // differ, so a block doubled or dropped at a buffer edge would show.
    for (qsizetype i = 0; i < blob.size(); ++i)
        blob[i] = char((i * 31) ^ (i >> 9));
    const QString file = write([&](ExchangeWriter &w) {
        w.WriteInteger(qint32(blob.size()));
        QBuffer source(&blob);
        source.open(QIODevice::ReadOnly);
        w.CopyFrom(source, blob.size());
        // A field straight after the blob shows whether either side took a byte too many or too
        // few.
        w.WriteTag(7);
    });
    ExchangeReader r;
    r.OpenExchangeFile(file);
    const qint32 size = r.ReadInteger();
    QByteArray copied;
    QBuffer target(&copied);
    target.open(QIODevice::WriteOnly);
    r.CopyBytes(size, target);
    EXPECT_EQ(copied, blob);
    EXPECT_EQ(r.ReadTag(), 7);
}

TEST_F(ExchangeFileTest, ReadingPastTheEndOfTheStreamIsAnError)
{
    const QString file = write([](ExchangeWriter &w) { w.WriteInteger(5); w.WriteByte(1); });
    ExchangeReader r;
    r.OpenExchangeFile(file);
    EXPECT_EQ(r.ReadInteger(), 5);
    // One byte is left where four are needed, so a partly available field must fail as well and
    // not be filled up with zeros.
    EXPECT_TRUE(errorOf([&] { r.ReadInteger(); }).contains(QStringLiteral("ends before its data is complete")));
}

TEST_F(ExchangeFileTest, ADamagedBodyStopsTheReadingWithAnError)
{
    const QString file = write([](ExchangeWriter &w) {
        for (int i = 0; i < 1000; ++i)
            w.WriteString(QStringLiteral("value %1").arg(i));
    });
    const QByteArray good = fileBytes(file);
    struct Damage
    {
        const char *what;
        qsizetype at;
    };
    // The offsets start at 25 because the 24-byte header stays intact: 25 is the second byte of
    // the zlib header, 26 the first of the deflate data, and size - 2 falls in the four checksum
    // bytes at the end.
    for (const Damage &d : {Damage{"zlib header", 25}, Damage{"first deflate byte", 26},
                            Damage{"middle", good.size() / 2}, Damage{"Adler-32 trailer", good.size() - 2}}) {
        QByteArray bad = good;
        bad[d.at] = char(bad[d.at] ^ 0x5A);
        Fixtures::writeFile(path(QStringLiteral("bad.dod")), bad);
        ExchangeReader r;
        // Opening stands outside errorOf, so it has to succeed even with a bad zlib header; the
        // damage may only surface while fields are read or at the closing check.
        r.OpenExchangeFile(path(QStringLiteral("bad.dod")));
        const QString error = errorOf([&] {
            // The strings are not compared, because damaged data can decode to wrong text before
            // zlib notices. With only the checksum changed, all 1000 may read well and
            // requireIntactEnd has to object.
            for (int i = 0; i < 1000; ++i)
                r.ReadString();
            r.requireIntactEnd();
        });
        // Either text is accepted, since a changed bit can make the data invalid or make the
        // stream appear to stop early.
        EXPECT_TRUE(error.contains(QStringLiteral("is damaged")) || error.contains(QStringLiteral("ends before")))
            << d.what << ": " << error.toStdString();
    }
}

class TruncatedFileTest : public ExchangeFileTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(TruncatedFileTest, ACutShortFileGivesAReadErrorNeverData)
{
    const QString file = write([](ExchangeWriter &w) {
        for (int i = 0; i < 5000; ++i)
            w.WriteInteger(i);
    });
    QByteArray bytes = fileBytes(file);
    // A negative parameter counts from the end, so -1 keeps all but the last byte.
    const int keep = GetParam() >= 0 ? GetParam() : int(bytes.size()) + GetParam();
    Fixtures::writeFile(file, bytes.left(keep));
    // Opening is inside errorOf here, unlike in the damage test, because a cut within the header
    // may already make it throw.
    const QString error = errorOf([&] {
        ExchangeReader r;
        r.OpenExchangeFile(file);
        // Values read before the error must be right. A wrong one leaves the lambda early without
        // throwing, and errorOf then fails the test too.
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(r.ReadInteger(), i);
        r.requireIntactEnd();
    });
    EXPECT_TRUE(error.contains(QStringLiteral("ends before")) || error.contains(QStringLiteral("is damaged")))
        << error.toStdString();
    // The length in the header still states the uncut size, or is itself cut, so the header check
    // alone turns the file down.
    EXPECT_FALSE(IsServiceFile(file));
}

// Inside the length, inside the signature, the zlib header alone, half the body, all but the trailer's last byte.
INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedFileTest, ::testing::Values(3, 10, 26, 200, -1));

struct HeaderCase
{
    // Becomes part of the GoogleTest test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char *name;
    // Takes a well-formed file and returns the bytes to test; the last cases ignore the input and
    // return their own.
    std::function<QByteArray(QByteArray)> change;
    bool wellFormed;
};

// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const HeaderCase &c, std::ostream *os) { *os << c.name; }

class ServiceFileTest : public ExchangeFileTest, public ::testing::WithParamInterface<HeaderCase>
{
};

// Overwrites the first four bytes, lowest byte first: 300 becomes 2c 01 00 00. The input must hold
// at least four bytes.
QByteArray withLength(QByteArray bytes, qint64 length)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((length >> (8 * i)) & 0xFF);
    return bytes;
}

TEST_P(ServiceFileTest, OnlyTheExactLengthAndSignatureAreWellFormed)
{
    const QByteArray good = Fixtures::exchangeFile(FieldStreamBuilder().integer(1).string("x").data());
    Fixtures::writeFile(path(), GetParam().change(good));
    EXPECT_EQ(IsServiceFile(path()), GetParam().wellFormed);
}

// Offset 4 is the low byte of the signature's length, 18 in a good file, and offset 6 is the
// signature's first letter. ThreeBytes states its own size, 3, as far as it goes, but is shorter
// than the length field itself.
INSTANTIATE_TEST_SUITE_P(
    Headers, ServiceFileTest,
    ::testing::Values(
        HeaderCase{"Unchanged", [](QByteArray b) { return b; }, true},
        HeaderCase{"LengthOneMore", [](QByteArray b) { return withLength(b, b.size() + 1); }, false},
        HeaderCase{"LengthOneLess", [](QByteArray b) { return withLength(b, b.size() - 1); }, false},
        HeaderCase{"OneByteAppended", [](QByteArray b) { return b + 'x'; }, false},
        HeaderCase{"SignatureInOtherCase", [](QByteArray b) { b[6] = 'q'; return b; }, false},
        HeaderCase{"SignatureLengthField", [](QByteArray b) { b[4] = 17; return b; }, false},
        HeaderCase{"ThreeBytes", [](QByteArray) { return hex("030000"); }, false},
        HeaderCase{"Empty", [](QByteArray) { return QByteArray(); }, false},
        HeaderCase{"AnErrorPage", [](QByteArray) { return QByteArray("<html>404 Not Found</html>"); }, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ExchangeFileTest, AMissingFileIsNotWellFormedAndCannotBeOpened)
{
    EXPECT_FALSE(IsServiceFile(path(QStringLiteral("none.dod"))));
    ExchangeReader r;
    EXPECT_TRUE(errorOf([&] { r.OpenExchangeFile(path(QStringLiteral("none.dod"))); }).startsWith(QStringLiteral("Cannot open file")));
}

TEST_F(ExchangeFileTest, AFailedWriteLeavesTheFileThatWasThere)
{
    const QString file = write([](ExchangeWriter &w) { w.WriteInteger(1); });
    const QByteArray before = fileBytes(file);
    QByteArray tooShort("abc");
    // The source holds 3 bytes and 10 are asked for, so the copy fails after the writer has
    // already accepted a field.
    QBuffer source(&tooShort);
    source.open(QIODevice::ReadOnly);
    ExchangeWriter w;
    w.BeginExchangeFile(file);
    w.WriteInteger(2);
    EXPECT_TRUE(errorOf([&] { w.CopyFrom(source, 10); }).startsWith(QStringLiteral("Cannot write file")));
    // The failure closes the writer by itself; no EndExchangeFile is needed to give the file up.
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("f.dod")});  // no temporary left
}

TEST_F(ExchangeFileTest, AWriterDroppedWhileOpenLeavesNoFile)
{
    {
        // The inner block destroys the writer without EndExchangeFile, so that call alone makes a
        // file appear under its final name.
        ExchangeWriter w;
        w.BeginExchangeFile(path(QStringLiteral("never.dod")));
        w.WriteInteger(1);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ExchangeFileTest, AFileInAFolderThatDoesNotExistCannotBeCreated)
{
    ExchangeWriter w;
    EXPECT_TRUE(errorOf([&] { w.BeginExchangeFile(dir.filePath(QStringLiteral("no/such/f.dod"))); })
                    .startsWith(QStringLiteral("Cannot create file")));
}

TEST_F(ExchangeFileTest, TheRedirectFileListsItsAddressesInOrder)
{
    Fixtures::writeExchangeFile(path(), Fixtures::RedirectFile{{"http://one.example/", "http://two.example/"}}.fieldStream());
    EXPECT_EQ(ReadRedirectFile(path()), (QStringList{QStringLiteral("http://one.example/"), QStringLiteral("http://two.example/")}));
    Fixtures::writeExchangeFile(path(), Fixtures::RedirectFile{}.fieldStream());
    EXPECT_TRUE(ReadRedirectFile(path()).isEmpty());
    // Two counts that are too high, caught at different points: 3 is low enough to be tried and
    // runs out at the second string, while the 300 below is refused as a count.
    Fixtures::writeExchangeFile(path(), FieldStreamBuilder().integer(3).string("http://one.example/").data());
    EXPECT_TRUE(errorOf([&] { ReadRedirectFile(path()); }).contains(QStringLiteral("ends before")));
    Fixtures::writeExchangeFile(path(), FieldStreamBuilder().integer(300).string("http://one.example/").data());
    EXPECT_TRUE(errorOf([&] { ReadRedirectFile(path()); }).contains(QStringLiteral("more than it can hold")));
}

TEST_F(ExchangeFileTest, OnlyHttpAddressesEndingInASlashAreTakenFromARedirectFile)
{
    Fixtures::writeExchangeFile(path(), Fixtures::RedirectFile{{"file:///etc/", "http://no-slash.example", "ftp://files.example/",
                                                                "http://two words.example/", "http://", "HTTP://Upper.example/",
                                                                "http://good.example/base/"}}
                                            .fieldStream());
    EXPECT_EQ(ReadRedirectFile(path()),
              (QStringList{QStringLiteral("HTTP://Upper.example/"), QStringLiteral("http://good.example/base/")}));
}

TEST_F(ExchangeFileTest, ARedirectFileKeepsItsFirstMegabyteOfAddressesAndChecksTheRest)
{
    // Long addresses are cheap to compress: a small file could otherwise fill
    // memory with them.
    Fixtures::RedirectFile redirect;
    // Each address has 1024 to 1027 characters, so 3000 of them come to about three million, well
    // past the limit.
    for (int i = 0; i < 3000; ++i)
        redirect.addresses << "http://mirror" + QByteArray::number(i) + ".example/" + QByteArray(1000, 'p') + "/";
    Fixtures::writeExchangeFile(path(), redirect.fieldStream());
    // Guards the test's premise: the file itself is below a megabyte, so the limit has to act on
    // the decompressed text.
    ASSERT_LT(QFileInfo(path()).size(), 1 << 20);
    const QStringList kept = ReadRedirectFile(path());
    qsizetype characters = 0;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i], QString::fromLatin1(redirect.addresses[i]));
        characters += kept[i].size();
    }
    // About 1020 such addresses fit into 1 << 20 characters; the lower bound shows that the list
    // was cut near the limit and not far earlier.
    EXPECT_GT(kept.size(), 900);
    EXPECT_LE(characters, 1 << 20);

    QByteArray bytes = Fixtures::readFile(path());
    // Changes the last checksum byte, far behind the last address kept. The error shows that
    // reading goes on to the end of the stream after the list is full.
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x10);
    Fixtures::writeFile(path(), bytes);
    EXPECT_TRUE(errorOf([&] { ReadRedirectFile(path()); }).contains(QStringLiteral("is damaged")));
}

TEST_F(ExchangeFileTest, HugeCountsAndSizesAreRefusedBeforeTheyAreTrusted)
{
    const QString file = write([](ExchangeWriter &w) { w.WriteInteger(std::numeric_limits<qint32>::max()); });
    ExchangeReader r;
    r.OpenExchangeFile(file);
    const qint32 count = r.ReadInteger();
    // The largest count times 4 is 8589934588, which does not fit in 32 bits, so the check must
    // not multiply in qint32.
    EXPECT_TRUE(errorOf([&] { r.checkCount(count, 4); }).contains(QStringLiteral("more than it can hold")));
    EXPECT_TRUE(errorOf([&] { r.checkSize(-1); }).contains(QStringLiteral("more than it can hold")));
    QByteArray sink;
    QBuffer target(&sink);
    target.open(QIODevice::WriteOnly);
    EXPECT_TRUE(errorOf([&] { r.CopyBytes(count, target); }).contains(QStringLiteral("more than it can hold")));
    // The size is refused before any byte is copied, so the target stays untouched.
    EXPECT_TRUE(sink.isEmpty());
    // Zero is a valid count, even here where the stream's only field has been read.
    EXPECT_NO_THROW(r.checkCount(0, 4));
}

} // namespace
