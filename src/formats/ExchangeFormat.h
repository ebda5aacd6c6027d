// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>

// The fixed parts of every exchange file: a plain header (the file's length as
// a 32-bit integer, then the signature as a string) followed by one zlib
// stream of fields. All numbers are little-endian.
namespace ExchangeFormat {
inline const QByteArray Signature = QByteArrayLiteral("Quillmark Software");
constexpr int HeaderSize = 4 + 2 + 18;
constexpr int BufferSize = 65536;
constexpr int MaxStringBytes = 65535;
// The most a deflate stream can grow when inflated (zlib's own bound).
constexpr qint64 MaxInflateRatio = 1032;

// Shown when a listing or a profile list carries a format number above 1.
inline const QString NewerFormatMessage = QStringLiteral(
    "This file format is newer than this version of Movara.\r"
    "You will need to obtain a newer copy of Movara to proceed.");
}
