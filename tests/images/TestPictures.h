// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "PictureFixtures.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <gtest/gtest.h>

// Pictures written with Qt's own writers, so that the program reads files it
// did not make itself; the kinds Qt does not write come from PictureFixtures.h.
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

// A JPEG of a few hundred bytes that claims side x side pixels: its scan
// stops at once, and the decoder fills the rest of the picture in grey.
inline QByteArray hugeJpeg(int side, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(cover(16, 16, QColor(90, 40, 160))));
    // The frame header: FF C0 (baseline) or FF C2 (progressive), length,
    // precision, height, width.
    const qsizetype sof = bytes.indexOf(QByteArray(progressive ? "\xff\xc2" : "\xff\xc0", 2));
    const qsizetype sos = bytes.indexOf(QByteArray("\xff\xda", 2));
    EXPECT_GT(sof, 0);
    EXPECT_GT(sos, sof);
    bytes[sof + 5] = char(side >> 8);
    bytes[sof + 6] = char(side & 0xff);
    bytes[sof + 7] = char(side >> 8);
    bytes[sof + 8] = char(side & 0xff);
    const int headerLength = (uchar(bytes[sos + 2]) << 8) | uchar(bytes[sos + 3]);
    bytes.truncate(sos + 2 + headerLength + 4);
    return bytes.append("\xff\xd9", 2);
}

// Colours within JPEG's error of each other.
inline bool near(const QColor &a, const QColor &b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace TestPictures
