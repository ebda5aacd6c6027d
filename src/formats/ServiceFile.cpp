// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ServiceFile.h"

#include "ExchangeFormat.h"
#include "ExchangeReader.h"
#include "ExchangeWriter.h"

#include <QBuffer>
#include <QFile>
#include <QUrl>
#include <QtEndian>
#include <cstring>

namespace {

// Recognises exchange files by their header, and reads and writes redirect files, which hold a
// count and then one address string per entry. The header test takes any open QIODevice positioned
// at its start, so files on disk and bytes in memory go through the same code. It reads forward
// through the length, the signature's length and the signature, and gives up at the first
// mismatch.
bool hasServiceHeader(QIODevice &file)
{
    const qint64 size = file.size();
    char length[4];
    if (file.read(length, 4) != 4)
        return false;
    qint32 declared;
    std::memcpy(&declared, length, 4);
    // Compared as 64-bit values, so the size of a file beyond the 32-bit range is not cut down to
    // a false match.
    if (qint64(qFromLittleEndian(declared)) != size)
        return false;
    char signatureLength[2];
    if (file.read(signatureLength, 2) != 2)
        return false;
    quint16 n;
    std::memcpy(&n, signatureLength, 2);
    n = qFromLittleEndian(n);
    // Checked before the read below, so the file's own number never decides how much is read.
    if (n != ExchangeFormat::Signature.size())
        return false;
    return file.read(n) == ExchangeFormat::Signature;
}

} // namespace

bool IsServiceFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && hasServiceHeader(file);
}

bool IsServiceData(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    return buffer.open(QIODevice::ReadOnly) && hasServiceHeader(buffer);
}

namespace {

// Far more than any list of mirrors; a few bytes of zlib can stand for far
// more addresses than that.
constexpr qsizetype MaxRedirectCharacters = 1 << 20;

// Every later download starts with the address, so nothing else may pass.
bool isServiceAddress(const QString &text)
{
    if (!text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) || !text.endsWith(QLatin1Char('/')))
        return false;
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

} // namespace

QStringList ReadRedirectFile(const QString &path)
{
    ExchangeReader reader;
    reader.OpenExchangeFile(path);
    const qint32 count = reader.ReadInteger();
    reader.checkCount(count, 2);
    QStringList addresses;
    qsizetype kept = 0;
    for (qint32 i = 0; i < count; ++i) {
        const QString address = reader.ReadString();
        // The string is read before this test, so skipping an entry leaves the reader at the next
        // one.
        if (kept > MaxRedirectCharacters || !isServiceAddress(address))
            continue;
        // The address that crosses the limit is counted though not added, which also shuts out
        // shorter ones after it. With 1048570 characters kept, a 20-character address brings the
        // count to 1048590, and the rest are skipped.
        kept += address.size();
        if (kept <= MaxRedirectCharacters)
            addresses << address;
    }
    reader.requireIntactEnd();
    return addresses;
}

void WriteRedirectFile(const QString &path, const QStringList &addresses, FileSync sync)
{
    ExchangeWriter writer;
    writer.BeginExchangeFile(path, sync);
    writer.WriteInteger(qint32(addresses.size()));
    for (const QString &address : addresses)
        writer.WriteString(address);
    writer.EndExchangeFile();
}
