// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ServiceFile.h"

#include "ExchangeFormat.h"
#include "ExchangeReader.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

bool IsServiceFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    char length[4];
    if (file.read(length, 4) != 4)
        return false;
    qint32 declared;
    std::memcpy(&declared, length, 4);
    if (qint64(qFromLittleEndian(declared)) != size)
        return false;
    char signatureLength[2];
    if (file.read(signatureLength, 2) != 2)
        return false;
    quint16 n;
    std::memcpy(&n, signatureLength, 2);
    n = qFromLittleEndian(n);
    if (n != ExchangeFormat::Signature.size())
        return false;
    return file.read(n) == ExchangeFormat::Signature;
}

QStringList ReadRedirectFile(const QString &path)
{
    ExchangeReader reader;
    reader.OpenExchangeFile(path);
    const qint32 count = reader.ReadInteger();
    reader.checkCount(count, 2);
    QStringList addresses;
    for (qint32 i = 0; i < count; ++i)
        addresses << reader.ReadString();
    reader.requireIntactEnd();
    return addresses;
}
