// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TQMPicture.h"

#include "JpegDecoder.h"
#include "JpegQuality.h"
#include "BoundedMetafile.h"
#include "PictureRules.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace {

// Goes by the extension alone, in any case, so "A.JPG" is a JPEG whatever its bytes hold. Empty
// makes loadFromFile() give up before it reads the file.
TQMPicture::Kind kindOfExtension(const QString &fileName)
{
    const QString ext = PictureRules::extensionOf(fileName).toLower();
    if (ext == QLatin1String(".bmp"))
        return TQMPicture::Kind::Bitmap;
    if (ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg"))
        return TQMPicture::Kind::Jpeg;
    if (ext == QLatin1String(".ico"))
        return TQMPicture::Kind::Icon;
    if (ext == QLatin1String(".gif"))
        return TQMPicture::Kind::Gif;
    if (ext == QLatin1String(".emf") || ext == QLatin1String(".wmf"))
        return TQMPicture::Kind::Metafile;
    return TQMPicture::Kind::Empty;
}

// Gives 0 when the four bytes run past the end, so a truncated header is never read out of bounds
// and bitmapFileBits() falls back to its default results.
quint32 le32(const QByteArray &data, int offset)
{
    return data.size() >= offset + 4 ? qFromLittleEndian<quint32>(data.constData() + offset) : 0;
}

quint16 le16(const QByteArray &data, int offset)
{
    return data.size() >= offset + 2 ? qFromLittleEndian<quint16>(data.constData() + offset) : 0;
}

// The bit count the bitmap file declares; 16-bit files are 15-bit unless
// their masks give green six bits. 0 for a count no bitmap format has.
int bitmapFileBits(const QByteArray &data)
{
    const quint32 headerSize = le32(data, 14);
    // The header starts at byte 14. The 12-byte form stores width and height in 16 bits each,
    // which puts its bit count at 14 + 10 = 24; the longer forms have it at 14 + 14 = 28.
    const int bits = headerSize == 12 ? le16(data, 24) : le16(data, 28);
    switch (bits) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
        return bits;
    case 16: {
        // Compression 3 means the file carries colour masks, the green one at 14 + 40 + 4 = 58. A
        // green mask of 0x07E0 has six bits and gives 16; 0x03E0 has five and gives 15.
        const bool bitFields = headerSize >= 40 && le32(data, 30) == 3;
        return bitFields && le32(data, 58) == 0x07E0 ? 16 : 15;
    }
    default:
        return 0;
    }
}

// Qt's readers bound what they allocate themselves; the picture is kept only
// when it also fits under the ceiling.
QImage readWithQt(const QByteArray &data, const char *format, PictureMemory::SharePtr &memory)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    // Reads a single image, so an animated GIF yields its first frame.
    QImage image = reader.read();
    memory = image.isNull() ? nullptr : PictureMemory::reserve(image.sizeInBytes());
    return memory ? image : QImage();
}

bool readFile(const QString &fileName, QByteArray &out)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > TQMPicture::MaxFileSize)
        return false;
    // Asks for one byte more than allowed, so a file that grew after the size check shows up as
    // 67,108,865 bytes and is refused instead of being cut short.
    out = file.read(TQMPicture::MaxFileSize + 1);
    return out.size() <= TQMPicture::MaxFileSize;
}

} // namespace

bool TQMPicture::loadFromFile(const QString &fileName, const JpegSettings &jpeg)
{
    clear();
    // Must follow clear(), which resets the settings as well.
    m_jpegSettings = jpeg;
    const Kind kind = kindOfExtension(fileName);
    QByteArray data;
    if (kind == Kind::Empty || !readFile(fileName, data))
        return false;

    m_kind = kind;
    switch (kind) {
    case Kind::Jpeg:
        // The bytes are kept so that setJpegSettings() can decode again without the file.
        m_jpegData = data;
        if (decodeJpeg())
            return true;
        break;
    case Kind::Bitmap:
        m_image = readWithQt(data, "bmp", m_memory);
        m_bitmapBits = bitmapFileBits(data);
        break;
    case Kind::Icon:
        m_image = readWithQt(data, "ico", m_memory);
        break;
    case Kind::Gif:
        m_image = readWithQt(data, "gif", m_memory);
        break;
    case Kind::Metafile:
        // No Debian library renders enhanced metafiles; ".emf" stays empty.
        if (PictureRules::extensionOf(fileName).toLower() == QLatin1String(".wmf")) {
            MetafileDrawing drawn = drawMetafileBounded(data);
            // The image and its memory share move together, since the share must last as long as
            // the pixels it accounts for.
            m_image = std::move(drawn.image);
            m_memory = std::move(drawn.memory);
        }
        break;
    default:
        break;
    }
    // The kind, and for a JPEG the bytes, were stored before decoding, so a failure has to wipe
    // them; the settings are then put back for the caller.
    if (m_image.isNull()) {
        clear();
        m_jpegSettings = jpeg;
        return false;
    }
    return true;
}

bool TQMPicture::loadFromFile(const QString &fileName) { return loadFromFile(fileName, JpegSettings()); }

bool TQMPicture::decodeJpeg()
{
    JpegDecodeOptions options = m_jpegSettings.performance == JpegPerformance::BestSpeed
        ? JpegDecodeOptions::bestSpeed()
        : JpegDecodeOptions::bestQuality();
    // These three fields override whatever the speed or quality preset chose.
    options.blockSmoothing = m_jpegSettings.smoothing;
    options.grayscale = m_jpegSettings.grayscale;
    options.eightBit = m_jpegSettings.pixelFormat == JpegPixelFormat::Colour8;
    // The old pixels go first, so that they do not count against the new.
    m_image = QImage();
    m_memory.reset();
    const JpegDecoded decoded = ::decodeJpeg(m_jpegData, options);
    m_image = decoded.image;
    m_memory = decoded.memory;
    m_jpegComponents = decoded.components;
    m_jpegQuality = m_image.isNull() ? 0 : estimateJpegQuality(decoded.quantTables);
    return !m_image.isNull();
}

void TQMPicture::setJpegSettings(const JpegSettings &settings)
{
    // Equal settings cost no decoding, which lets TQMImage pass its settings on each assignment.
    if (settings == m_jpegSettings)
        return;
    m_jpegSettings = settings;
    // decodeJpeg() drops the old pixels first, so a failure cannot return to them and the picture
    // becomes empty, keeping only the new settings.
    if (m_kind == Kind::Jpeg && !decodeJpeg()) {
        clear();
        m_jpegSettings = settings;
    }
}

bool TQMPicture::jpegGrey() const
{
    return m_kind == Kind::Jpeg && (m_jpegSettings.grayscale || m_jpegComponents == 1);
}

int TQMPicture::bitsPerPixel() const
{
    switch (m_kind) {
    case Kind::Bitmap:
        return m_bitmapBits;
    case Kind::Jpeg:
        switch (m_image.format()) {
        case QImage::Format_RGB32:
            // RGB32 takes 32 bits in memory, but its fourth byte carries no colour, so 24 is
            // reported.
            return 24;
        case QImage::Format_Indexed8:
        case QImage::Format_Grayscale8:
            return 8;
        default:
            return 0;
        }
    default:
        return 0;
    }
}
