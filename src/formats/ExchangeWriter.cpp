// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ExchangeWriter.h"

#include "ExchangeFormat.h"
#include "Windows1252.h"
#include "base/MovaraError.h"
#include "base/ReplacingFile.h"

#include <QDir>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>
#include <zlib.h>

// Builds an exchange file as a plain header followed by one zlib stream. The field methods end in
// WriteBytes, which gathers bytes in staged. A full block goes through deflateStaged into out, and
// writeOut passes full output blocks to the temporary file and counts them. BeginExchangeFile has
// to come first and EndExchangeFile last, since the state they share exists just between the two.
// A failure while writing ends in AbandonExchangeFile, which drops that state and the temporary
// file with it.
struct ExchangeWriter::State
{
    QString path;
    ReplacingFile file;
    // Zeroed because zlib reads the allocator fields in deflateInit2; null there selects its own
    // allocators.
    z_stream strm{};
    // True while strm holds zlib memory, so the destructor neither ends a stream that never
    // started nor ends one twice.
    bool deflating = false;
    // Fields are gathered here and handed to deflate a block at a time; the
    // compressed bytes do not depend on how the input is split.
    QByteArray staged;
    // Bytes of staged in use. The array itself keeps its full length, so staged.size() is the
    // capacity, not the fill.
    qsizetype stagedSize = 0;
    QByteArray out;
    // Header and compressed bytes together; this total becomes the length field.
    qint64 written = 0;

    State(const QString &p, FileSync sync) : path(p), file(p, sync) {}
    ~State()
    {
        if (deflating)
            deflateEnd(&strm);
    }
};

namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

MovaraError writeError(const QString &path, const QString &reason)
{
    return MovaraError(QStringLiteral("Cannot write file \"%1\": %2").arg(shown(path), reason));
}

// Overwrites sizeof(T) bytes at dst, which needs no alignment. A qint32 of 1 becomes 01 00 00 00
// on any host.
template<typename T>
void appendLittleEndian(char *dst, T value)
{
    const T le = qToLittleEndian(value);
    std::memcpy(dst, &le, sizeof le);
}

} // namespace

ExchangeWriter::ExchangeWriter() = default;

ExchangeWriter::~ExchangeWriter() { AbandonExchangeFile(); }

void ExchangeWriter::BeginExchangeFile(const QString &path, FileSync sync)
{
    if (m_open)
        throw MovaraError(QStringLiteral("An exchange file is already being written."));
    // Built in a local and moved to m_state once the file and the compressor are ready, so a
    // failure before that leaves the writer closed.
    auto state = std::make_unique<State>(path, sync);
    state->file.openOrThrow();
    if (deflateInit2(&state->strm, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw MovaraError(QStringLiteral("Cannot create file \"%1\": the compressor could not start.").arg(shown(path)));
    state->deflating = true;
    state->staged.resize(ExchangeFormat::BufferSize);
    state->out.resize(ExchangeFormat::BufferSize);
    state->strm.next_out = reinterpret_cast<Bytef *>(state->out.data());
    state->strm.avail_out = ExchangeFormat::BufferSize;
    m_state = std::move(state);
    m_open = true;

    try {
        // Four bytes of length, two with the signature's size, then the signature from offset 6.
        // It bypasses deflate, so the length can be overwritten later.
        char header[ExchangeFormat::HeaderSize];
        appendLittleEndian<qint32>(header, 0);  // the length is filled in at the end
        appendLittleEndian<quint16>(header + 4, quint16(ExchangeFormat::Signature.size()));
        std::memcpy(header + 6, ExchangeFormat::Signature.constData(), ExchangeFormat::Signature.size());
        writeOut(header, sizeof header);
    } catch (...) {
        AbandonExchangeFile();
        throw;
    }
}

void ExchangeWriter::EndExchangeFile()
{
    requireOpen();
    try {
        deflateStaged(Z_FINISH);
        // The last block is seldom full: with 65530 of 65536 bytes still free, 6 are written. With
        // nothing pending the size is 0 and writeOut returns at once.
        writeOut(m_state->out.constData(), ExchangeFormat::BufferSize - m_state->strm.avail_out);
        deflateEnd(&m_state->strm);
        // Cleared straight away, because the steps below can throw and the destructor would then
        // end the stream again.
        m_state->deflating = false;
        // The length field is a signed 32-bit number, so the limit is tested before the cast.
        if (m_state->written > std::numeric_limits<qint32>::max())
            throw writeError(m_state->path, QStringLiteral("the file is too large."));
        char length[4];
        appendLittleEndian<qint32>(length, qint32(m_state->written));
        // Back to the placeholder at the start. The length counts the header too, these four bytes
        // included.
        if (!m_state->file.seek(0))
            throw MovaraError(m_state->file.errorString());
        m_state->file.writeOrThrow(length, 4);
        m_state->file.commitOrThrow();
    } catch (...) {
        AbandonExchangeFile();
        throw;
    }
    m_state.reset();
    m_open = false;
}

void ExchangeWriter::AbandonExchangeFile() noexcept
{
    m_state.reset();  // the file removes its temporary file
    m_open = false;
}

void ExchangeWriter::requireOpen() const
{
    if (!m_open)
        throw MovaraError(QStringLiteral("No exchange file is open for writing."));
}

void ExchangeWriter::writeOut(const char *data, qint64 size)
{
    if (size <= 0)
        return;
    m_state->file.writeOrThrow(data, size);
    m_state->written += size;
}

// Feeds the staged bytes to deflate until they are used up, or with Z_FINISH until the stream has
// ended.
void ExchangeWriter::deflateStaged(int flush)
{
    State &s = *m_state;
    s.strm.next_in = reinterpret_cast<Bytef *>(s.staged.data());
    s.strm.avail_in = uInt(s.stagedSize);
    for (;;) {
        const int ret = deflate(&s.strm, flush);
        if (ret == Z_STREAM_ERROR)
            throw writeError(s.path, QStringLiteral("the compressor failed."));
        // A full output block may mean that more output is waiting inside zlib, so deflate is
        // called again even with no input left. If nothing was waiting it returns Z_BUF_ERROR,
        // which does no harm; that is why just Z_STREAM_ERROR counts as failure.
        if (s.strm.avail_out == 0) {
            writeOut(s.out.constData(), ExchangeFormat::BufferSize);
            s.strm.next_out = reinterpret_cast<Bytef *>(s.out.data());
            s.strm.avail_out = ExchangeFormat::BufferSize;
            continue;
        }
        if (flush == Z_FINISH ? ret == Z_STREAM_END : s.strm.avail_in == 0)
            break;
    }
    s.stagedSize = 0;
}

void ExchangeWriter::WriteBytes(const char *data, qint64 size)
{
    requireOpen();
    try {
        State &s = *m_state;
        // With 10 bytes of room and 25 to write, 10 are copied, the block is deflated, and the
        // other 15 start the next one.
        while (size > 0) {
            const qint64 room = s.staged.size() - s.stagedSize;
            const qint64 n = std::min(room, size);
            std::memcpy(s.staged.data() + s.stagedSize, data, size_t(n));
            s.stagedSize += n;
            data += n;
            size -= n;
            // Deflating as soon as the block is full means there is room again at the top of the
            // loop; with none, n would be 0 and the loop would not end.
            if (s.stagedSize == s.staged.size())
                deflateStaged(Z_NO_FLUSH);
        }
    } catch (...) {
        AbandonExchangeFile();
        throw;
    }
}

void ExchangeWriter::WriteTag(quint16 value)
{
    char b[2];
    appendLittleEndian(b, value);
    WriteBytes(b, 2);
}

void ExchangeWriter::WriteByte(quint8 value)
{
    const char b = char(value);
    WriteBytes(&b, 1);
}

void ExchangeWriter::WriteInteger(qint32 value)
{
    char b[4];
    appendLittleEndian(b, value);
    WriteBytes(b, 4);
}

// Stores the bit pattern of the double, not a text or a rounded value: 1.0 goes out as 00 00 00 00
// 00 00 F0 3F.
void ExchangeWriter::WriteDateTime(double value)
{
    quint64 bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    char b[8];
    appendLittleEndian(b, bits);
    WriteBytes(b, 8);
}

void ExchangeWriter::WriteString(const QString &text) { WriteStringBytes(Windows1252::encode(text)); }

void ExchangeWriter::WriteStringBytes(QByteArrayView bytes)
{
    // Cut before the size is written, so the 16-bit size always matches the bytes that follow it.
    const qsizetype n = std::min<qsizetype>(bytes.size(), ExchangeFormat::MaxStringBytes);
    WriteTag(quint16(n));
    WriteBytes(bytes.data(), n);
}

void ExchangeWriter::WriteStringUtf8(QByteArrayView utf8)
{
    // ASCII is the same in both; anything else goes through the code page.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; }))
        WriteStringBytes(utf8);
    else
        WriteString(QString::fromUtf8(utf8));
}

void ExchangeWriter::CopyFrom(QIODevice &source, qint64 count)
{
    requireOpen();
    QByteArray block(ExchangeFormat::BufferSize, Qt::Uninitialized);
    while (count > 0) {
        // A read may return less than asked for; count falls by what really came, and the loop
        // asks again.
        const qint64 n = source.read(block.data(), std::min<qint64>(count, block.size()));
        if (n <= 0) {
            const QString reason = n < 0 ? source.errorString() : QStringLiteral("the source ended early.");
            // Copied first, because abandoning the file frees the state that holds the path.
            const QString path = m_state->path;
            AbandonExchangeFile();
            throw writeError(path, reason);
        }
        WriteBytes(block.constData(), n);
        count -= n;
    }
}
