// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "Windows1252.h"

#include <QHash>
#include <array>

namespace {

// 0x80-0x9F; the unassigned bytes keep their own value.
constexpr std::array<char16_t, 32> High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Built on the first call and only read afterwards; C++ initialises a local static once even when
// threads race. Entry i maps back to byte 0x80 + i, so 0x0192 at index 3 encodes as 0x83.
const QHash<char16_t, char> &reverseHigh()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < int(High.size()); ++i)
            t.insert(High[i], char(0x80 + i));
        return t;
    }();
    return table;
}

} // namespace

namespace Windows1252 {

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    const QHash<char16_t, char> &reverse = reverseHigh();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // In these two ranges byte and code unit are equal. 0x80-0x9F must go through the table:
        // U+0081 is in it, while U+0080 is not and becomes "?".
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
            continue;
        }
        // Steps over the low half so that a pair gives one "?"; c still holds the high half, which
        // the table lacks.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        const auto it = reverse.constFind(c);
        out.append(it == reverse.constEnd() ? '?' : it.value());
    }
    return out;
}

QString decode(const char *bytes, qsizetype size)
{
    QString out(size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        // Where char is signed, bytes from 0x80 up would otherwise be negative and miss the table
        // range.
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(High[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

} // namespace Windows1252
