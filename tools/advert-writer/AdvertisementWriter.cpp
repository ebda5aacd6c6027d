// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AdvertisementWriter.h"

#include "base/MovaraError.h"
#include "formats/Windows1252.h"

#include <QSaveFile>
#include <QtEndian>

#include <zlib.h>

namespace {

// Builds advertisement files in memory from little-endian words and integers, length-prefixed
// strings and zlib blocks. A step record collects its tagged properties in call order, and bytes()
// puts the frame range before them and the end tag after them. The writer keeps resource blocks
// and finished step records in two lists until build() lays out the header, the compressed
// resources and the compressed index. Steps refer to resources by number, so a resource is added
// first and the number returned goes into the step. save() puts the result of build() on disk.
void putWord(QByteArray &out, uint16_t value)
{
    char b[2];
    qToLittleEndian(value, b);
    out.append(b, 2);
}

void putInteger(QByteArray &out, int32_t value)
{
    char b[4];
    qToLittleEndian(value, b);
    out.append(b, 4);
}

void putByte(QByteArray &out, bool value) { out.append(char(value ? 1 : 0)); }

// The length is a 16-bit word counting bytes, so the text is cut to 65535 bytes; with 65536 the
// word would wrap to 0 and the reader would lose its place. "disc" becomes the word 4 and four
// bytes.
void putString(QByteArray &out, const QString &text)
{
    const QByteArray bytes = Windows1252::encode(text).left(65535);
    putWord(out, uint16_t(bytes.size()));
    out.append(bytes);
}

} // namespace

AdvertisementStepRecord::AdvertisementStepRecord(uint16_t kind, int32_t firstFrame, int32_t lastFrame)
    : m_kind(kind), m_first(firstFrame), m_last(lastFrame)
{
}

// A plain fill and a gradient share kind 1 and differ in the fill mode, 0 here. The second colour
// is still written, with its default value.
AdvertisementStepRecord AdvertisementStepRecord::fill(int32_t first, int32_t last, uint32_t colour)
{
    AdvertisementStepRecord r(1, first, last);
    r.colours(colour).fillMode(0);
    return r;
}

AdvertisementStepRecord AdvertisementStepRecord::gradient(int32_t first, int32_t last, uint16_t mode, uint32_t from,
                                                          uint32_t to)
{
    AdvertisementStepRecord r(1, first, last);
    r.colours(from, to).fillMode(mode);
    return r;
}

AdvertisementStepRecord AdvertisementStepRecord::picture(int32_t first, int32_t last, int32_t resource)
{
    AdvertisementStepRecord r(2, first, last);
    r.resource(resource);
    return r;
}

// The one-argument text() called here is the member that writes tag 2, not this factory. Font,
// transparency and link are left to the caller, who can chain them onto the result.
AdvertisementStepRecord AdvertisementStepRecord::text(int32_t first, int32_t last, const QString &text,
                                                      uint32_t colour, QPoint start, QPoint end)
{
    AdvertisementStepRecord r(3, first, last);
    r.text(text).colours(colour).positions(start, end);
    return r;
}

// Like the other setters, this appends and does not replace: calling it twice stores the tag
// twice.
AdvertisementStepRecord &AdvertisementStepRecord::resource(int32_t number)
{
    putWord(m_properties, 1);
    putInteger(m_properties, number);
    return *this;
}

AdvertisementStepRecord &AdvertisementStepRecord::text(const QString &text)
{
    putWord(m_properties, 2);
    putString(m_properties, text);
    return *this;
}

AdvertisementStepRecord &AdvertisementStepRecord::colours(uint32_t main, uint32_t second)
{
    putWord(m_properties, 3);
    putInteger(m_properties, int32_t(main));
    putInteger(m_properties, int32_t(second));
    return *this;
}

AdvertisementStepRecord &AdvertisementStepRecord::fillMode(uint16_t mode)
{
    putWord(m_properties, 4);
    putWord(m_properties, mode);
    return *this;
}

AdvertisementStepRecord &AdvertisementStepRecord::font(const QString &name, int16_t size, bool bold, bool italic,
                                                       bool underline)
{
    putWord(m_properties, 5);
    putString(m_properties, name);
    // The cast keeps the bit pattern, so a negative size survives: -12 is stored as 0xFFF4.
    putWord(m_properties, uint16_t(size));
    putByte(m_properties, bold);
    putByte(m_properties, italic);
    putByte(m_properties, underline);
    return *this;
}

AdvertisementStepRecord &AdvertisementStepRecord::positions(QPoint start, QPoint end)
{
    putWord(m_properties, 6);
    // The order is start x, start y, end x, end y, 16 bytes after the tag.
    for (int v : {start.x(), start.y(), end.x(), end.y()})
        putInteger(m_properties, v);
    return *this;
}

AdvertisementStepRecord &AdvertisementStepRecord::transparency(uint16_t start, uint16_t end)
{
    putWord(m_properties, 7);
    putWord(m_properties, start);
    putWord(m_properties, end);
    return *this;
}

AdvertisementStepRecord &AdvertisementStepRecord::link(const QString &address, bool isLink)
{
    putWord(m_properties, 8);
    putByte(m_properties, isLink);
    putString(m_properties, address);
    return *this;
}

// A tag of 0 would read as the end of the record.
AdvertisementStepRecord &AdvertisementStepRecord::bareTag(uint16_t tag)
{
    putWord(m_properties, tag);
    return *this;
}

// Leaves the record unchanged, so it can be extended and stored again. The fixed part takes 14
// bytes and the end tag 2, so a record without properties has 16; fill() adds 10 for the colours
// and 4 for the mode, which makes 30.
QByteArray AdvertisementStepRecord::bytes() const
{
    QByteArray out;
    putWord(out, m_kind);
    putInteger(out, m_first);
    putInteger(out, m_last);
    putInteger(out, 0);
    out.append(m_properties);
    putWord(out, 0);
    return out;
}

// Kind 1 has a name between the kind and the data size, which resourceBlock() does not write.
QByteArray AdvertisementWriter::jpegBlock(const QString &name, const QByteArray &jpeg)
{
    QByteArray block;
    putWord(block, 1);
    putString(block, name);
    putInteger(block, int32_t(jpeg.size()));
    block.append(jpeg);
    return block;
}

QByteArray AdvertisementWriter::resourceBlock(uint16_t kind, const QByteArray &data)
{
    QByteArray block;
    putWord(block, kind);
    putInteger(block, int32_t(data.size()));
    block.append(data);
    return block;
}

int AdvertisementWriter::addJpeg(const QString &name, const QByteArray &jpeg)
{
    return addRawBlock(jpegBlock(name, jpeg));
}

int AdvertisementWriter::addResource(uint16_t kind, const QByteArray &data)
{
    return addRawBlock(resourceBlock(kind, data));
}

// The number returned is the position in the list, 0 for the first block. build() writes the
// offsets in the same order, which keeps the numbers valid.
int AdvertisementWriter::addRawBlock(const QByteArray &content)
{
    m_resources.push_back(content);
    return int(m_resources.size()) - 1;
}

QByteArray AdvertisementWriter::compress(const QByteArray &data)
{
    // Zeroing the structure leaves the allocator pointers null, which tells zlib to use its own.
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw MovaraError(QStringLiteral("The compressor cannot start."));
    QByteArray out;
    QByteArray buffer(65536, '\0');
    // zlib's input pointer is not const by default, but deflate only reads from it.
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    int rc;
    do {
        z.next_out = reinterpret_cast<Bytef *>(buffer.data());
        z.avail_out = uInt(buffer.size());
        // All the input is there from the start, so every call asks to finish. Z_OK then means
        // that the buffer is full and another round is needed; Z_STREAM_END means the stream is
        // complete.
        rc = deflate(&z, Z_FINISH);
        out.append(buffer.constData(), buffer.size() - qsizetype(z.avail_out));
    } while (rc == Z_OK || rc == Z_BUF_ERROR);
    // Runs before the result is checked, so that zlib's memory is also released when the
    // compression failed.
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw MovaraError(QStringLiteral("The compressor failed."));
    return out;
}

QByteArray AdvertisementWriter::build() const
{
    QByteArray file;
    putInteger(file, header.versionMajor);
    putInteger(file, header.versionMinor);
    putInteger(file, header.frameCount);
    putInteger(file, header.frameTime);
    putInteger(file, int32_t(header.linkColour));
    putByte(file, header.linkBold);
    putByte(file, header.linkItalic);
    putByte(file, header.linkUnderline);
    // Fills the header up to 24 bytes (five integers and three flags make 23), which puts the
    // index offset at byte 24 and the first block at 28.
    file.append('\0');
    putInteger(file, 0);                // index offset, set below

    QByteArray index;
    putInteger(index, int32_t(m_resources.size()));
    for (const QByteArray &resource : m_resources) {
        // The offset has to be taken before the block is appended, while the file size is still
        // the block's start.
        putInteger(index, int32_t(file.size()));
        file.append(compress(resource));
    }
    putInteger(index, stepCount.value_or(int32_t(m_steps.size())));
    for (const QByteArray &step : m_steps)
        index.append(step);

    // Every resource is in and the index is not, so the size is now exactly where the index will
    // start. Without resources that is 28.
    qToLittleEndian(int32_t(file.size()), file.data() + 24);
    file.append(compress(index));
    return file;
}

void AdvertisementWriter::save(const QString &path) const
{
    // Built before the file is opened, so a compression error leaves the disk untouched. If a
    // later step fails, commit() has not replaced the file at path.
    const QByteArray bytes = build();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw MovaraError(QStringLiteral("Cannot write %1: %2").arg(path, out.errorString()));
}
