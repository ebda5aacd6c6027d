// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>

// Pictures written with Qt's own writers, so that the program reads files it
// did not make itself.
namespace TestPictures {

// A cover of one colour with a darker frame (so that JPEG blocks differ).
inline QImage cover(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(QPen(colour.darker(200), 4));
    p.drawRect(2, 2, width - 5, height - 5);
    return image;
}

inline void write(const QString &path, const QImage &image, const char *format, int quality = -1)
{
    QImageWriter writer(path, format);
    if (quality >= 0)
        writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << path.toStdString() << ": " << writer.errorString().toStdString();
}

inline void writeJpeg(const QString &path, const QImage &image, int quality = 90)
{
    write(path, image, "jpeg", quality);
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

inline void putLe16(QByteArray &out, int v)
{
    char b[2];
    qToLittleEndian<quint16>(quint16(v), b);
    out.append(b, 2);
}

inline void putLe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    out.append(b, 4);
}

// A bitmap file of 15, 16 or 32 bits (Qt writes none of these); 16 bits with
// `masks565` carries the 5-6-5 masks.
inline QByteArray bitmapFile(int width, int height, int bits, bool masks565 = false)
{
    const int rowBytes = ((width * bits + 31) / 32) * 4;
    const int maskBytes = masks565 ? 12 : 0;
    const int offset = 14 + 40 + maskBytes;
    QByteArray out("BM");
    putLe32(out, quint32(offset + rowBytes * height));
    putLe32(out, 0);
    putLe32(out, quint32(offset));
    putLe32(out, 40);
    putLe32(out, quint32(width));
    putLe32(out, quint32(height));
    putLe16(out, 1);
    putLe16(out, bits);
    putLe32(out, masks565 ? 3 : 0);
    putLe32(out, quint32(rowBytes * height));
    putLe32(out, 2835);
    putLe32(out, 2835);
    putLe32(out, 0);
    putLe32(out, 0);
    if (masks565) {
        putLe32(out, 0xF800);
        putLe32(out, 0x07E0);
        putLe32(out, 0x001F);
    }
    out.append(QByteArray(rowBytes * height, char(0x5a)));
    return out;
}

// A GIF89a written without compression: a clear code before every 250
// pixels keeps every code at 9 bits.
inline QByteArray gifFile(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_Indexed8);
    QByteArray out("GIF89a");
    putLe16(out, image.width());
    putLe16(out, image.height());
    out.append(char(0xF7)).append(char(0)).append(char(0));
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < image.colorCount() ? image.color(i) : 0;
        out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    out.append(char(0x2C));
    putLe16(out, 0);
    putLe16(out, 0);
    putLe16(out, image.width());
    putLe16(out, image.height());
    out.append(char(0)).append(char(8));

    QByteArray lzw;
    quint32 acc = 0;
    int nbits = 0;
    const auto code = [&](int c) {
        acc |= quint32(c) << nbits;
        nbits += 9;
        while (nbits >= 8) {
            lzw.append(char(acc & 0xff));
            acc >>= 8;
            nbits -= 8;
        }
    };
    int run = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (run++ % 250 == 0)
                code(256);
            code(image.pixelIndex(x, y));
        }
    code(257);
    if (nbits > 0)
        lzw.append(char(acc & 0xff));
    for (qsizetype i = 0; i < lzw.size(); i += 255) {
        const QByteArray block = lzw.mid(i, 255);
        out.append(char(block.size())).append(block);
    }
    out.append(char(0)).append(char(0x3B));
    return out;
}

// A placeable Windows metafile of width x height pixels at 96 per inch: a
// solid rectangle of `colour` over the whole picture.
inline QByteArray windowsMetafile(int width, int height, const QColor &colour)
{
    QByteArray records;
    const auto record = [&records](int function, std::initializer_list<int> params) {
        putLe32(records, quint32(3 + params.size()));
        putLe16(records, function);
        for (int p : params)
            putLe16(records, p);
    };
    const int colorLow = colour.red() | (colour.green() << 8);
    const int colorHigh = colour.blue();
    record(0x020B, {0, 0});                          // SETWINDOWORG y, x
    record(0x020C, {height, width});                 // SETWINDOWEXT y, x
    record(0x02FC, {0, colorLow, colorHigh, 0});     // CREATEBRUSHINDIRECT solid
    record(0x02FA, {5, 0, 0, 0, 0});                 // CREATEPENINDIRECT null pen
    record(0x012D, {0});                             // SELECTOBJECT brush
    record(0x012D, {1});                             // SELECTOBJECT pen
    record(0x041B, {height, width, 0, 0});           // RECTANGLE bottom, right, top, left
    record(0x0000, {});                              // EOF

    QByteArray out;
    putLe32(out, 0x9AC6CDD7u);
    putLe16(out, 0);
    for (int v : {0, 0, width, height})
        putLe16(out, v);
    putLe16(out, 96);
    putLe32(out, 0);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<quint16>(out.constData() + i);
    putLe16(out, checksum);

    putLe16(out, 1);      // memory metafile
    putLe16(out, 9);      // header words
    putLe16(out, 0x0300);
    putLe32(out, quint32(9 + records.size() / 2));
    putLe16(out, 2);      // objects
    putLe32(out, 8);      // largest record in words
    putLe16(out, 0);
    return out + records;
}

// Colours within JPEG's error of each other.
inline bool near(const QColor &a, const QColor &b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace TestPictures
