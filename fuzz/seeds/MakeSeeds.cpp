// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Writes the seed inputs of every fuzz target, from the fixture writers, into
// OUT/<target>/: movara-fuzz-seeds OUT. Each input is in the target's own
// form (FuzzSupport.h, AdvertisementLayout.h).
#include "AdvertisementLayout.h"
#include "AdvertisementWriter.h"
#include "DefaultAdvertisement.h"
#include "FieldStreamBuilder.h"
#include "PictureFixtures.h"
#include "ServiceFixtures.h"
#include "images/JpegEncoder.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

namespace {

using Step = AdvertisementStepRecord;

// Root of the seed folders, set by main before the first writer runs: seed() builds every path
// from it.
QString out;

void seed(const char *target, const QString &name, const QByteArray &bytes)
{
    const QString folder = out + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    Fixtures::writeFile(folder + QLatin1Char('/') + name, bytes);
}

// The two exchange-file forms: the field stream to be wrapped, and the file itself.
void exchangeSeeds(const char *target, const QString &name, const QByteArray &fieldStream, int mode = 0)
{
    // Bit 0 tells the two forms apart and the higher bits of `mode` stay as they are: mode 6 gives
    // first bytes 6 and 7.
    seed(target, name, char(mode & ~1) + fieldStream);
    // Fuzz::exchangeFileOf does this same wrapping for an input with bit 0 clear, so both seeds
    // come out of it with the same fields.
    seed(target, name + QStringLiteral("-file"), char(mode | 1) + Fixtures::exchangeFile(fieldStream));
}

QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(20, 40, 90));
    g.setColorAt(1, QColor(220, 160, 40));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    // A pen's outline reaches one pixel beyond the rectangle's width and height, hence 3 on the
    // far sides against 2 on the near ones: in a picture 24 wide it runs from column 2 to 21, two
    // clear on either side.
    p.drawEllipse(image.rect().adjusted(2, 2, -3, -3));
    return image;
}

QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

void fieldStream()
{
    FieldStreamBuilder b;
    b.tag(7).byte(200).integer(-5).dateTime(36525.5).string("Quillmark").integer(4).bytes("ABCD");
    // The script's copy and skip steps each read an integer first and take that many bytes: 4 for
    // ABCD above, 3 for xyz here. The 300-byte string is left for its string bytes step.
    b.integer(3).bytes("xyz").string(QByteArray(300, 'q'));
    // Script: tag, byte, integer, date-time, string, copy, skip, string bytes, end.
    const QByteArray script("\x09\x00\x01\x02\x03\x04\x06\x07\x05\x08", 10);
    exchangeSeeds("FieldStream", QStringLiteral("every-read"), b.data());
    // The script's first byte, 9, counts the reads after it, and its length is spelled out because
    // it holds a zero byte. Behind it comes an exchange-file input with its own mode byte: 0 here
    // for a stream still to be wrapped, 1 below for a finished file.
    seed("FieldStream", QStringLiteral("script"), script + char(0) + b.data());
    seed("FieldStream", QStringLiteral("script-file"), script + char(1) + Fixtures::exchangeFile(b.data()));
}

Fixtures::ProfileFile profile(const QByteArray &upc)
{
    Fixtures::ProfileFile p;
    p.upc = upc;
    p.set(1, "The Fuzzed Picture").set(2, "1999").set(3, "3/15/2000").set(4, "136").set(5, "4");
    p.set(10, "1").set(11, "7").set(12, "").set(14, "2").set(15, "Someone").set(16, "http://example.org/");
    p.set(19, "2.35:1").set(20, "1");
    for (quint16 tag = 21; tag <= 40; ++tag)
        p.set(tag, tag % 3 ? "True" : "f");
    p.set(44, "An overview of some length.").set(46, "3/15/2000").set(47, "4:05:09 PM").set(48, "-123456");
    for (int n = 0; n < 3; ++n)
        p.set(41, QByteArray::number(n)).set(42, QByteArray::number(n + 1)).set(43, QByteArray::number(n + 2));
    p.set(6, "Studio One").set(7, "").set(8, "Studio Three").set(9, "Lana\"Director");
    // Split at the quotation marks, the first value gives Keanu, an empty part, Reeves and Neo;
    // the second starts with two empty parts before Fishburne and Morpheus.
    p.set(45, "Keanu\"\"Reeves\"Neo").set(45, "\"\"Fishburne\"Morpheus").set(99, "future");
    return p;
}

void profileFile()
{
    exchangeSeeds("ProfileFile", QStringLiteral("profile"), profile("0123456789").fieldStream());
    Fixtures::ProfileFile newer = profile("1111111111");
    newer.minor = 4;
    exchangeSeeds("ProfileFile", QStringLiteral("later-minor"), newer.fieldStream());
    // `minor` is still 4 from the seed before, so this one has both numbers changed.
    newer.major = 1;
    exchangeSeeds("ProfileFile", QStringLiteral("later-major"), newer.fieldStream());
    FieldStreamBuilder c;
    c.integer(1).string("Contributor").string("http://contributor.example/");
    c.bytes(profile("2222222222").fieldStream());
    const QByteArray jpeg = encodeJpeg(picture(24, 32), 80);
    c.byte(1).integer(qint32(jpeg.size())).bytes(jpeg).integer(qint32(jpeg.size())).bytes(jpeg);
    exchangeSeeds("ProfileFile", QStringLiteral("contribution"), c.data(), 2);
}

void listing()
{
    Fixtures::ListingFile l;
    // The listing target puts the first two UPCs into the collection before it imports; the third
    // is one it does not add beforehand.
    l.entries = {{"0123456789", "Renter", "Last Renter", 7, 3, 36900.25, 36000},
                 {"9876543210", "", "", 0, 0, 0, 0},
                 {"5555555555", "Someone", "", 12, 9, 1.5, 40000}};
    // For the listing target 0 is the plain import, 2 the refresh form, and 6 the refresh form
    // with the failing bit set.
    for (int mode : {0, 2, 6})
        exchangeSeeds("Listing", QStringLiteral("listing-%1").arg(mode), l.fieldStream(), mode);
    // Changed after the loop, so the seeds above keep the default format.
    l.format = 2;
    exchangeSeeds("Listing", QStringLiteral("newer"), l.fieldStream());
}

void profileList()
{
    Fixtures::ProfileList list;
    list.listDate = 45000.5;
    // Entry 3 has letters where the others have 2001, and entry 2 is the one whose last field is
    // 1.
    for (int i = 0; i < 8; ++i)
        list.entries.append({QByteArray::number(1000000000 + i), "Title " + QByteArray::number(i),
                             i == 3 ? "abc" : "2001", 44000.0 + i, i, quint8(i == 2)});
    for (int mode : {0, 2, 4, 8})
        exchangeSeeds("ProfileList", QStringLiteral("list-%1").arg(mode), list.fieldStream(), mode);
}

void nameTables()
{
    exchangeSeeds("ActorTable", QStringLiteral("actors"),
                  Fixtures::ActorTable{{{"Keanu", "", "Reeves"}, {"CARRIE", "Frances", "fisher"}, {"", "", "Cher"}}}
                      .fieldStream());
    exchangeSeeds("DirectorTable", QStringLiteral("directors"),
                  Fixtures::DirectorTable{{{"Lana", "Wachowski"}, {"", "Kubrick"}}}.fieldStream());
    exchangeSeeds("StudioTable", QStringLiteral("studios"),
                  Fixtures::StudioTable{{"Warner Bros", "warner bros", QByteArray(40, 'S')}}.fieldStream());
}

void imageBundle()
{
    const QByteArray front = encodeJpeg(picture(30, 40), 85);
    const QByteArray back = encodeJpeg(picture(40, 30), 60);
    exchangeSeeds("ImageBundle", QStringLiteral("bundle"), Fixtures::ImageBundle{front, back}.fieldStream());
    exchangeSeeds("ImageBundle", QStringLiteral("empty-back"), Fixtures::ImageBundle{front, {}}.fieldStream());
}

void redirectFile()
{
    exchangeSeeds("RedirectFile", QStringLiteral("redirect"),
                  Fixtures::RedirectFile{{"http://service.example/", "ftp://other.example/", "http://no-slash.example"}}
                      .fieldStream());
}

void advertisement()
{
    AdvertisementHeader header;
    header.frameCount = 12;
    header.frameTime = 100;
    header.linkColour = 0x0000C8FF;
    header.linkUnderline = true;
    const QList<QByteArray> blocks{AdvertisementWriter::jpegBlock(QStringLiteral("disc"), encodeJpeg(picture(84, 130))),
                                   AdvertisementWriter::resourceBlock(2, "opaque data")};
    const QList<Step> steps{
        Step::gradient(1, 12, 2, 0x00FF0000, 0x000000FF),
        Step::gradient(1, 6, 1, 0x0000FF00, 0x00800000),
        Step::fill(7, 8, 0x00336699),
        Step::picture(1, 12, 0),
        Step::picture(2, 3, 1),
        Step::text(1, 12, QStringLiteral("Movara"), 0x00FFFFFF, QPoint(215, 10), QPoint(20, 10))
            .font(QStringLiteral("DejaVu Sans"), 18, true, true, false)
            .transparency(100, 0),
        Step::text(4, 10, QStringLiteral("a link"), 0x00000000, QPoint(20, 12), QPoint(30, 40))
            .font(QStringLiteral("DejaVu Sans"), -12)
            .link(QStringLiteral("http://movara.example/"))
            .bareTag(99),
    };
    QByteArray records;
    for (const Step &s : steps)
        records += s.bytes();
    seed("Advertisement", QStringLiteral("blocks"), AdvertisementLayout::inputOf(header, blocks, int32_t(steps.size()), records));
    // Mode byte 1 makes fileOf take the rest as a finished file, where inputOf above writes a 0
    // and a layout still to be built.
    seed("Advertisement", QStringLiteral("default-qad"),
         char(1) + DefaultAdvertisement::build(QStringLiteral("http://movara.example/")));
}

void jpeg()
{
    const QImage colour = picture(40, 28);
    const QList<QPair<QString, QByteArray>> files{
        {QStringLiteral("colour"), encodeJpeg(colour, 90)},
        {QStringLiteral("grey"), encoded(colour.convertToFormat(QImage::Format_Grayscale8), "jpeg")},
        {QStringLiteral("progressive"), encoded(colour, "jpeg", true)},
    };
    // The first byte is the JPEG target's choice of options: 0 is best quality and 1 best speed,
    // both without smoothing, greyscale or eight bits; 6 is smoothing with greyscale, 9 best speed
    // in eight bits, 24 eight bits without dithering. Three files by five choices make 15 seeds.
    for (const auto &[name, bytes] : files)
        for (int choice : {0, 1, 6, 9, 24})
            seed("Jpeg", QStringLiteral("%1-%2").arg(name).arg(choice), char(choice) + bytes);
}

void pictures()
{
    // The extension's index, as the picture target counts them.
    enum { Bmp, Jpg, Jpeg, Ico, Gif, Wmf, Emf, Png };
    const QImage image = picture(32, 24);
    // The number becomes the input's first byte and need not match the content: the same solid
    // metafile goes in as Wmf (5) and as Emf (6).
    const QList<QPair<int, QByteArray>> files{
        {Bmp, encoded(image, "bmp")},
        {Bmp, encoded(image.convertToFormat(QImage::Format_Indexed8), "bmp")},
        {Bmp, Fixtures::bitmapFile(20, 10, 16, true)},
        {Bmp, Fixtures::bitmapFile(20, 10, 32)},
        {Jpg, encodeJpeg(image, 75)},
        {Jpeg, encoded(image, "jpeg", true)},
        {Ico, encoded(image, "ico")},
        {Gif, Fixtures::gifFile(image)},
        {Wmf, Fixtures::solidMetafile(40, 20, Qt::red)},
        {Wmf, Fixtures::outlinedMetafile(30, 30, 3)},
        {Emf, Fixtures::solidMetafile(40, 20, Qt::red)},
        {Png, encoded(image, "png")},
    };
    // Numbered through the list, since several files share an extension: picture-0 to picture-11.
    // A new entry in the middle renumbers those after it.
    int n = 0;
    for (const auto &[extension, bytes] : files)
        seed("Picture", QStringLiteral("picture-%1").arg(n++), char(extension) + bytes);
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is made, so this comes first; a platform
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made before the arguments are counted, as it takes Qt's own options out of argc and argv.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: movara-fuzz-seeds OUT\n");
        return 2;
    }
    out = QFile::decodeName(argv[1]);
    fieldStream();
    profileFile();
    listing();
    profileList();
    nameTables();
    imageBundle();
    redirectFile();
    advertisement();
    jpeg();
    pictures();
    return 0;
}
