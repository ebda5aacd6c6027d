// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "AdvertisementWriter.h"
#include "advert/AdvertisementRules.h"
#include "images/JpegEncoder.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

// Helpers shared by the advertisement tests: files written with the project's
// own writer into a temporary folder, and pixel readers for the frame buffer.
namespace AdvertTest {

// 0x00BBGGRR of an ordinary colour.
inline uint32_t fileColour(int r, int g, int b) { return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16); }

inline QByteArray solidJpeg(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return encodeJpeg(image, 95);
}

// Bytes that zlib cannot make smaller, to give a file the size its counts need.
inline QByteArray incompressible(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char &b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = char(x);
    }
    return bytes;
}

class Folder
{
public:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString write(const AdvertisementWriter &writer, const QString &name = QStringLiteral("test.qad")) const
    {
        return writeBytes(writer.build(), name);
    }

    QString writeBytes(const QByteArray &bytes, const QString &name = QStringLiteral("test.qad")) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return f.fileName();
    }

private:
    QTemporaryDir m_dir;
};

inline int32_t integerAt(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<int32_t>(bytes.constData() + offset);
}

// Counts the pixels of the frame for which pred(colour) holds.
template<typename Pred>
int countPixels(const QImage &frame, Pred pred)
{
    int n = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            n += pred(frame.pixel(x, y)) ? 1 : 0;
    return n;
}

inline bool isTeal(QRgb c) { return (c & 0xFFFFFF) == (AdvertisementRules::Teal & 0xFFFFFF); }
inline bool same(QRgb a, QRgb b) { return (a & 0xFFFFFF) == (b & 0xFFFFFF); }

// The smallest rectangle holding every pixel that differs from background.
inline QRect inkBounds(const QImage &frame, QRgb background)
{
    QRect r;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (!same(frame.pixel(x, y), background))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace AdvertTest
