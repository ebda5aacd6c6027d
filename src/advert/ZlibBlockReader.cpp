// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ZlibBlockReader.h"

#include "AdvertisementMessages.h"
#include "base/MovaraError.h"

#include <QFile>

#include <algorithm>

namespace {

// Inflates one zlib block of a file into the caller's memory, a piece at a time. The constructor
// seeks to the block and starts the decompressor; the typed reads all go through read(), which
// refills the input buffer from the file when it runs empty. m_ended records that the end of the
// stream was seen, after which asking for more bytes throws. Refills continue from the file's
// current position, so nothing else may move it while a block is being read.
constexpr int InputBufferSize = 65536;
constexpr int64_t MaxDeflateRatio = 1032;

} // namespace

ZlibBlockReader::ZlibBlockReader(QFile &file, int64_t offset) : m_file(file), m_input(InputBufferSize, '\0')
{
    // Both throws here come before there is a decompressor state to free, as the destructor does
    // not run for a constructor that throws.
    if (offset < 0 || offset >= m_file.size() || !m_file.seek(offset))
        throw MovaraError(AdvertisementMessages::endsTooSoon());
    if (inflateInit(&m_stream) != Z_OK)
        throw MovaraError(AdvertisementMessages::damaged(QStringLiteral("the decompressor cannot start")));
}

ZlibBlockReader::~ZlibBlockReader() { inflateEnd(&m_stream); }

void ZlibBlockReader::fillInput()
{
    // May take in bytes beyond the end of the block, so the file position afterwards does not mark
    // where the block ends.
    const qint64 got = m_file.read(m_input.data(), InputBufferSize);
    if (got <= 0)
        throw MovaraError(AdvertisementMessages::endsTooSoon());
    m_stream.next_in = reinterpret_cast<Bytef *>(m_input.data());
    m_stream.avail_in = uInt(got);
}

void ZlibBlockReader::read(char *out, int64_t count)
{
    while (count > 0) {
        if (m_ended)
            throw MovaraError(AdvertisementMessages::endsTooSoon());
        if (m_stream.avail_in == 0)
            fillInput();
        // Output is limited per call, as zlib counts it in a uInt: 150000 bytes go as 65536, 65536
        // and 18928 when each piece is filled.
        const uInt chunk = uInt(std::min<int64_t>(count, InputBufferSize));
        const uInt inputBefore = m_stream.avail_in;
        m_stream.next_out = reinterpret_cast<Bytef *>(out);
        m_stream.avail_out = chunk;
        const int rc = inflate(&m_stream, Z_NO_FLUSH);
        const uInt produced = chunk - m_stream.avail_out;
        out += produced;
        count -= produced;
        if (rc == Z_STREAM_END) {
            // The end may come with the last bytes wanted, which is a normal finish; if bytes are
            // still owed, the next turn throws.
            m_ended = true;
        } else if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            const QString reason = m_stream.msg ? QString::fromLatin1(m_stream.msg)
                                                : QStringLiteral("the compressed data is not valid");
            throw MovaraError(AdvertisementMessages::damaged(reason));
        }
        // Z_BUF_ERROR with input left would never make progress.
        if (rc == Z_BUF_ERROR && produced == 0 && m_stream.avail_in == inputBefore && inputBefore > 0)
            throw MovaraError(AdvertisementMessages::damaged(QStringLiteral("the compressed data is not valid")));
    }
}

QByteArray ZlibBlockReader::readBytes(int64_t count)
{
    QByteArray bytes;
    while (bytes.size() < count) {
        const qsizetype have = bytes.size();
        const qsizetype step = qsizetype(std::min<int64_t>(count - have, InputBufferSize));
        bytes.resize(have + step);
        // The pointer is taken after the resize, which may have moved the data.
        read(bytes.data() + have, step);
    }
    return bytes;
}

uint8_t ZlibBlockReader::readByte()
{
    char c;
    read(&c, 1);
    return uint8_t(c);
}

uint16_t ZlibBlockReader::readWord()
{
    unsigned char b[2];
    read(reinterpret_cast<char *>(b), 2);
    // Low byte first: 34 12 in hexadecimal gives 0x1234.
    return uint16_t(b[0] | (b[1] << 8));
}

int32_t ZlibBlockReader::readInteger()
{
    unsigned char b[4];
    read(reinterpret_cast<char *>(b), 4);
    // Widened before shifting, so a high top byte does not overflow a signed int; four FF bytes
    // give -1.
    return int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
}

QByteArray ZlibBlockReader::readString()
{
    // The full stored length is consumed even when a zero cuts the text: length 5 with "ab", a
    // zero and "cd" returns "ab", and the next read starts after "cd".
    QByteArray text = readBytes(readWord());
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    return text;
}

void ZlibBlockReader::finish()
{
    char scratch[4096];
    // The slack falls by 4096 a turn, so the end must turn up within 16 calls to inflate.
    for (int64_t slack = InputBufferSize; !m_ended; slack -= int64_t(sizeof scratch)) {
        if (slack <= 0)
            throw MovaraError(AdvertisementMessages::damaged(QStringLiteral("a block runs on past its content")));
        if (m_stream.avail_in == 0)
            fillInput();
        m_stream.next_out = reinterpret_cast<Bytef *>(scratch);
        m_stream.avail_out = sizeof scratch;
        const int rc = inflate(&m_stream, Z_NO_FLUSH);
        if (rc == Z_STREAM_END)
            m_ended = true;
        else if (rc != Z_OK && rc != Z_BUF_ERROR)
            throw MovaraError(AdvertisementMessages::damaged(
                m_stream.msg ? QString::fromLatin1(m_stream.msg) : QStringLiteral("the compressed data is not valid")));
    }
}

int64_t ZlibBlockReader::inflatableBound() const
{
    if (m_ended)
        return 0;
    // Counts the rest of the file, not just of the block, so the result is an upper limit: 100
    // bytes buffered and 900 unread give 1000 * 1032 + 64 = 1032064.
    const int64_t compressed = int64_t(m_stream.avail_in) + std::max<int64_t>(0, m_file.size() - m_file.pos());
    return compressed * MaxDeflateRatio + 64;
}
