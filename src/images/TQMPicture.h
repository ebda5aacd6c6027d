// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "PictureMemory.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The picture a picture control shows: the decoded image, what kind of file it
// came from and, for a JPEG, the file's bytes (so that it can be decoded again
// with other settings) and its facts. A plain value: it may be loaded on any
// thread and handed to another; copies share the pixels and their part of the
// picture memory ceiling (PictureMemory.h).
class TQMPicture
{
public:
    enum class Kind { Empty, Bitmap, Jpeg, Icon, Gif, Metafile };
    enum class JpegPerformance { BestQuality, BestSpeed };
    enum class JpegPixelFormat { Colour24, Colour8 };

    struct JpegSettings
    {
        JpegPerformance performance = JpegPerformance::BestQuality;
        bool smoothing = false;
        bool grayscale = false;  // grey output asked for
        JpegPixelFormat pixelFormat = JpegPixelFormat::Colour24;
        bool operator==(const JpegSettings &) const = default;
    };

    // Files larger than this are not read.
    static constexpr qint64 MaxFileSize = qint64(64) * 1024 * 1024;

    // Loads the file with the decoder its extension names: "bmp", "ico" and
    // "gif" through Qt's readers, "jpg" and "jpeg" through libjpeg (with
    // `jpeg`), "wmf" through libwmf in a child process bounded in time and
    // memory (BoundedMetafile.h); "emf" has no decoder. A missing, oversized,
    // unknown or undecodable file, a metafile over its bound and a picture
    // that does not fit under the memory ceiling leave the picture empty and
    // return false; nothing is thrown.
    bool loadFromFile(const QString &fileName, const JpegSettings &jpeg);
    bool loadFromFile(const QString &fileName);
    void clear() { *this = TQMPicture(); }

    bool isEmpty() const { return m_image.isNull(); }
    Kind kind() const { return m_kind; }
    const QImage &image() const { return m_image; }
    QSize size() const { return m_image.size(); }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }

    // Colour depth: a bitmap's from its file, a JPEG's from its output (24 or
    // 8), 0 for every other picture.
    int bitsPerPixel() const;

    // The settings the JPEG was decoded with; on other pictures only stored.
    const JpegSettings &jpegSettings() const { return m_jpegSettings; }
    // Decodes a JPEG again when the settings differ.
    void setJpegSettings(const JpegSettings &settings);
    int jpegQuality() const { return m_jpegQuality; }      // estimate, 0 when not a JPEG
    bool jpegGrey() const;                                  // grey output or a grey source

private:
    bool decodeJpeg();

    Kind m_kind = Kind::Empty;
    QImage m_image;
    PictureMemory::SharePtr m_memory;   // held as long as m_image
    QByteArray m_jpegData;
    JpegSettings m_jpegSettings;
    int m_jpegQuality = 0;
    int m_jpegComponents = 0;
    int m_bitmapBits = 0;
};
