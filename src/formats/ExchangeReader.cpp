// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ExchangeReader.h"

#include "ExchangeFormat.h"
#include "Windows1252.h"
#include "base/MovaraError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <zlib.h>

// Reads the fields of an exchange file from its zlib stream, strictly forward, so callers must ask
// for them in the order they were written. open steps over the plain header and starts the
// decompressor; read serves the single fields and pass the bulk data. Both take bytes from the
// output buffer in State and call refill when it is used up. requireIntactEnd comes last and runs
// through what is left, so that damage behind the last field is noticed too. Failures are thrown
// as MovaraError.
struct ExchangeReader::State
{
    std::unique_ptr<QIODevice> device;  // the file, or a buffer over data held in memory
    // Bound to what device owns; members are initialised in the order of declaration, so device
    // must stay above it.
    QIODevice &file;
    qint64 fileSize = 0;
    z_stream strm{};
    bool inflating = false;
    // fileDone means the device has no more input, streamEnded that zlib has met the end of its
    // stream. Only the second shows that the data is complete.
    bool fileDone = false;
    bool streamEnded = false;
    QByteArray in;
    QByteArray out;
    // The bytes of out from outPos up to outLen are inflated but not yet handed out.
    qsizetype outPos = 0;
    qsizetype outLen = 0;

    explicit State(std::unique_ptr<QIODevice> source) : device(std::move(source)), file(*device) {}
    ~State()
    {
        if (inflating)
            inflateEnd(&strm);
    }
};

namespace {

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

template<typename T>
T fromLittleEndian(const char *src)
{
    // Copied rather than cast, as src need not be aligned for T.
    T value;
    std::memcpy(&value, src, sizeof value);
    return qFromLittleEndian(value);
}

} // namespace

ExchangeReader::ExchangeReader() = default;

ExchangeReader::~ExchangeReader() = default;

void ExchangeReader::OpenExchangeFile(const QString &path)
{
    open(std::make_unique<QFile>(path), path);
}

void ExchangeReader::OpenExchangeData(const QByteArray &data, const QString &name)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(data);
    open(std::move(buffer), name);
}

void ExchangeReader::open(std::unique_ptr<QIODevice> source, const QString &path)
{
    close();
    // Kept in a local until all steps have succeeded, so a failed open leaves no file open. It
    // lives on the heap because zlib keeps a pointer back to the z_stream, which therefore must
    // not move.
    auto state = std::make_unique<State>(std::move(source));
    if (!state->file.open(QIODevice::ReadOnly))
        throw MovaraError(QStringLiteral("Cannot open file \"%1\". %2").arg(shown(path), state->file.errorString()));
    state->fileSize = state->file.size();
    m_path = path;
    char header[6];
    if (state->file.read(header, 6) != 6)
        throwShort();
    // The header is four bytes of file length, two of signature length, then the signature; with
    // 18 signature bytes the zlib stream starts at offset 24. Neither the file length nor the
    // signature text is compared here.
    const auto signatureLength = fromLittleEndian<quint16>(header + 4);
    // A QFile can be positioned beyond its end, so the size is tested as well as the seek.
    if (!state->file.seek(6 + signatureLength) || state->fileSize < 6 + signatureLength)
        throwShort();
    if (inflateInit(&state->strm) != Z_OK)
        throw MovaraError(QStringLiteral("Cannot open file \"%1\". The decompressor could not start.").arg(shown(path)));
    state->inflating = true;
    state->in.resize(ExchangeFormat::BufferSize);
    state->out.resize(ExchangeFormat::BufferSize);
    m_state = std::move(state);
}

void ExchangeReader::close()
{
    m_state.reset();
}

void ExchangeReader::throwShort() const
{
    throw MovaraError(QStringLiteral("The file \"%1\" ends before its data is complete.").arg(shown(m_path)));
}

// Replaces the output buffer with the next inflated bytes, so it may be called only when the old
// ones are used up. False means there are no more, either at the proper end or because the file
// was cut short; streamEnded tells the two apart.
bool ExchangeReader::refill()
{
    State &s = *m_state;
    s.outPos = s.outLen = 0;
    // One inflate call may take input without giving output, for example while it reads the zlib
    // header, hence the loop.
    while (s.outLen == 0) {
        if (s.streamEnded)
            return false;
        if (s.strm.avail_in == 0 && !s.fileDone) {
            const qint64 n = s.file.read(s.in.data(), s.in.size());
            if (n < 0)
                throw MovaraError(QStringLiteral("Cannot read file \"%1\". %2").arg(shown(m_path), s.file.errorString()));
            // inflate is still called after the file has ended, since it may hold output that did
            // not fit before.
            if (n == 0)
                s.fileDone = true;
            s.strm.next_in = reinterpret_cast<Bytef *>(s.in.data());
            s.strm.avail_in = uInt(n);
        }
        s.strm.next_out = reinterpret_cast<Bytef *>(s.out.data());
        s.strm.avail_out = uInt(s.out.size());
        const int ret = inflate(&s.strm, Z_NO_FLUSH);
        s.outLen = s.out.size() - s.strm.avail_out;
        switch (ret) {
        case Z_OK:
            break;
        case Z_STREAM_END:
            // The last bytes can arrive together with the end mark; they are handed out first, and
            // the next call returns false.
            s.streamEnded = true;
            break;
        case Z_BUF_ERROR:
            // No progress was possible: the file ended inside the stream.
            if (s.outLen == 0 && s.strm.avail_in == 0 && s.fileDone)
                return false;
            break;
        case Z_MEM_ERROR:
            throw MovaraError(QStringLiteral("Not enough memory to read the file \"%1\".").arg(shown(m_path)));
        default: {
            const QString detail = s.strm.msg ? QStringLiteral(" (%1)").arg(QString::fromLatin1(s.strm.msg)) : QString();
            throw MovaraError(QStringLiteral("The file \"%1\" is damaged: its compressed data is not valid%2.")
                                  .arg(shown(m_path), detail));
        }
        }
    }
    return true;
}

// read and pass start here, so using a closed reader gives an error instead of following a null
// pointer; requireIntactEnd and maxRemaining test m_state themselves.
ExchangeReader::State &ExchangeReader::openState()
{
    if (!m_state)
        throw MovaraError(QStringLiteral("No exchange file is open for reading."));
    return *m_state;
}

// A field may straddle two buffers: with 3 bytes left and 8 wanted, it copies 3, refills and
// copies 5.
void ExchangeReader::read(char *dst, qint64 size)
{
    State &s = openState();
    while (size > 0) {
        if (s.outPos == s.outLen && !refill())
            throwShort();
        const qint64 n = std::min<qint64>(size, s.outLen - s.outPos);
        std::memcpy(dst, s.out.constData() + s.outPos, size_t(n));
        s.outPos += n;
        dst += n;
        size -= n;
    }
}

quint16 ExchangeReader::ReadTag()
{
    char b[2];
    read(b, 2);
    return fromLittleEndian<quint16>(b);
}

quint8 ExchangeReader::ReadByte()
{
    char b;
    read(&b, 1);
    return quint8(b);
}

qint32 ExchangeReader::ReadInteger()
{
    char b[4];
    read(b, 4);
    return fromLittleEndian<qint32>(b);
}

double ExchangeReader::ReadDateTime()
{
    char b[8];
    read(b, 8);
    // The byte order is put right on the integer bits, and only then are they taken as a double.
    const quint64 bits = fromLittleEndian<quint64>(b);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray ExchangeReader::ReadStringBytes()
{
    const quint16 n = ReadTag();
    QByteArray bytes(n, Qt::Uninitialized);
    read(bytes.data(), n);
    // The text ends at the first zero byte, but all n bytes have been consumed, so the next field
    // still starts in the right place. Five bytes "AB", zero, "CD" give "AB".
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

QString ExchangeReader::ReadString() { return Windows1252::decode(ReadStringBytes()); }

void ExchangeReader::CopyBytes(qint64 count, QIODevice &target) { pass(count, &target); }

void ExchangeReader::SkipBytes(qint64 count) { pass(count, nullptr); }

void ExchangeReader::pass(qint64 count, QIODevice *target)
{
    State &s = openState();
    // An impossible count is refused before anything is written to target. If the stream breaks
    // off later, target keeps what it has received.
    checkSize(count);
    while (count > 0) {
        if (s.outPos == s.outLen && !refill())
            throwShort();
        const qint64 n = std::min<qint64>(count, s.outLen - s.outPos);
        if (target && target->write(s.out.constData() + s.outPos, n) != n)
            throw MovaraError(target->errorString());
        s.outPos += n;
        count -= n;
    }
}

// Drops what is left and inflates to the end, because zlib reports the end of the stream only
// after its check sum has matched.
void ExchangeReader::requireIntactEnd()
{
    if (!m_state)
        return;
    State &s = *m_state;
    s.outPos = s.outLen;
    while (refill())
        s.outPos = s.outLen;
    if (!s.streamEnded)
        throwShort();
}

// An upper bound, not the exact amount, for refusing absurd counts early. With nothing buffered
// and 100 compressed bytes left it gives 101 * 1032 + 65536 = 169768.
qint64 ExchangeReader::maxRemaining() const
{
    if (!m_state)
        return 0;
    const State &s = *m_state;
    const qint64 buffered = s.outLen - s.outPos;
    if (s.streamEnded)
        return buffered;
    const qint64 compressed = qint64(s.strm.avail_in) + (s.fileSize - s.file.pos());
    // Plus what inflate may still hold in its window from input already taken.
    return buffered + (compressed + 1) * ExchangeFormat::MaxInflateRatio + 65536;
}

void ExchangeReader::checkCount(qint64 count, qint64 minBytesEach) const
{
    // Dividing the bound avoids the overflow that count * minBytesEach could cause. At 169768
    // bytes and 30 per entry, 5658 entries pass and 5659 are refused.
    if (count < 0 || (minBytesEach > 0 && count > maxRemaining() / minBytesEach))
        throw MovaraError(QStringLiteral("The file \"%1\" is damaged: it announces %2 entries, more than it can hold.")
                              .arg(shown(m_path))
                              .arg(count));
}

void ExchangeReader::checkSize(qint64 size) const
{
    if (size < 0 || size > maxRemaining())
        throw MovaraError(QStringLiteral("The file \"%1\" is damaged: it announces %2 bytes of data, more than it can hold.")
                              .arg(shown(m_path))
                              .arg(size));
}
