// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "LegacyScramble.h"

#include <algorithm>

namespace LegacyScramble {

// Exclusive-or with the key is its own inverse, so unscrambling runs the same loop and then trims
// the padding. For example, 'A' (0x41) with key byte 0xC1 gives 0x80, and 0x80 with 0xC1 gives
// 0x41 again.
QString scramble(const QString &text, const QByteArray &key)
{
    const qsizetype n = std::max<qsizetype>(text.size(), key.size());
    QString out(n, QChar(0));
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = i < text.size() ? text.at(i).unicode() : char16_t(0);
        // Without the unsigned cast a key byte above 0x7F could be sign-extended and spoil the
        // upper half of the character.
        const char16_t k = i < key.size() ? char16_t(static_cast<unsigned char>(key.at(i))) : char16_t(0);
        out[i] = QChar(char16_t(c ^ k));
    }
    return out;
}

QString unscramble(const QString &stored, const QByteArray &key)
{
    const QString raw = scramble(stored, key);
    qsizetype begin = 0;
    qsizetype end = raw.size();
    while (begin < end && raw.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && raw.at(end - 1).unicode() <= 32)
        --end;
    return raw.mid(begin, end - begin);
}

} // namespace LegacyScramble
