// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AdvertisementLayout.h"

#include "AdvertisementWriter.h"

#include <QtEndian>

namespace AdvertisementLayout {

namespace {

// Reads from the front of the input; past its end everything reads as 0.
class Cursor
{
public:
    explicit Cursor(const QByteArray &bytes) : m_bytes(bytes) {}
    QByteArray take(qsizetype count)
    {
        // Past the end mid() gives a short or empty part, filled up with zeros: with 2 bytes left,
        // take(4) returns those 2 and two zeros, and m_at still moves on by 4.
        const QByteArray part = m_bytes.mid(m_at, count);
        m_at += count;
        return part.leftJustified(count, '\0');
    }
    int32_t integer() { return qFromLittleEndian<int32_t>(take(4).constData()); }
    uint16_t word() { return qFromLittleEndian<uint16_t>(take(2).constData()); }
    uint8_t byte() { return uint8_t(take(1)[0]); }
    QByteArray rest() const { return m_bytes.mid(m_at); }

private:
    // A reference, so the array must outlive the cursor; fileOf keeps it in the named local
    // `body`.
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

void putInteger(QByteArray &out, int32_t value)
{
    char b[4];
    qToLittleEndian(value, b);
    out.append(b, 4);
}

} // namespace

QByteArray fileOf(const QByteArray &input)
{
    if (input.isEmpty() || (input[0] & 1))
        return input.mid(1);
    const QByteArray body = input.mid(1);
    Cursor in(body);
    AdvertisementWriter writer;
    writer.header.versionMajor = in.integer();
    writer.header.versionMinor = in.integer();
    writer.header.frameCount = in.integer();
    writer.header.frameTime = in.integer();
    writer.header.linkColour = uint32_t(in.integer());
    writer.header.linkBold = in.byte() != 0;
    writer.header.linkItalic = in.byte() != 0;
    writer.header.linkUnderline = in.byte() != 0;
    // Skips the reserved byte; otherwise the resource count would be read one byte early.
    in.byte();
    const int resources = in.byte() & 15;
    for (int k = 0; k < resources; ++k)
        writer.addRawBlock(in.take(in.word()));
    // Not compared with the records behind it: an input may claim more or fewer steps than it
    // holds.
    writer.stepCount = in.integer();
    writer.addRawStep(in.rest());
    return writer.build();
}

QByteArray inputOf(const AdvertisementHeader &header, const QList<QByteArray> &blocks, int32_t stepCount,
                   const QByteArray &steps)
{
    QByteArray out(1, '\0');
    for (int32_t v : {header.versionMajor, header.versionMinor, header.frameCount, header.frameTime,
                      int32_t(header.linkColour)})
        putInteger(out, v);
    out.append(char(header.linkBold)).append(char(header.linkItalic)).append(char(header.linkUnderline)).append('\0');
    // 15 is the most that the mask in fileOf lets through; 16 would read back as 0. Blocks beyond
    // it are left out of the count and of the loop alike.
    out.append(char(std::min<qsizetype>(blocks.size(), 15)));
    for (const QByteArray &block : blocks.mid(0, 15)) {
        // Cut to what the 16-bit length can state; a block of 65536 bytes would otherwise be given
        // as 0.
        const QByteArray content = block.left(65535);
        char length[2];
        qToLittleEndian(uint16_t(content.size()), length);
        out.append(length, 2).append(content);
    }
    putInteger(out, stepCount);
    return out + steps;
}

} // namespace AdvertisementLayout
