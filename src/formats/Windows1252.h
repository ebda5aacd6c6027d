// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>

// The single-byte code page of exchange-file strings. Bytes 0x80-0x9F carry
// the typographic characters of Windows-1252; its five unassigned bytes map to
// the C1 control characters of the same value, so every byte reads back.
namespace Windows1252 {
// One byte per character; a character the code page cannot hold becomes "?"
// (one "?" per character, surrogate pairs included).
QByteArray encode(const QString &text);
QString decode(const char *bytes, qsizetype size);
inline QString decode(const QByteArray &bytes) { return decode(bytes.constData(), bytes.size()); }
}
