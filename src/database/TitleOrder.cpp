// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TitleOrder.h"

#include <array>

namespace TitleOrder {

namespace {

// Latin letters that have no decomposition into a base letter and a mark.
QString lettersOf(char16_t lower)
{
    switch (lower) {
    case u'ß': return QStringLiteral("ss");
    case u'æ': return QStringLiteral("ae");
    case u'œ': return QStringLiteral("oe");
    case u'ø': return QStringLiteral("o");
    case u'đ': return QStringLiteral("d");
    case u'ð': return QStringLiteral("d");
    case u'ł': return QStringLiteral("l");
    case u'þ': return QStringLiteral("th");
    case u'ı': return QStringLiteral("i");
    case u'ħ': return QStringLiteral("h");
    case u'ŧ': return QStringLiteral("t");
    default: return QString(QChar(lower));
    }
}

// The compatibility decomposition splits é into e and a combining acute, which the loop drops. The
// result may be longer than one character, or empty when c is itself a combining mark.
QString foldOne(char16_t c)
{
    QString folded;
    for (QChar part : QString(QChar(c)).normalized(QString::NormalizationForm_KD)) {
        if (part.category() == QChar::Mark_NonSpacing || part.category() == QChar::Mark_Enclosing)
            continue;
        // Lower case comes first because lettersOf lists only small letters: Æ becomes æ, then
        // "ae".
        folded += lettersOf(part.toLower().unicode());
    }
    return folded;
}

// The Latin blocks, where nearly every accented title's letters lie, are
// folded once; any other character as it comes.
constexpr char16_t TableEnd = 0x0250;
const std::array<QString, TableEnd> &latinTable()
{
    // Built on the first call and shared by later ones; the language runs this initialiser once
    // even if several threads arrive together.
    static const std::array<QString, TableEnd> table = [] {
        std::array<QString, TableEnd> t;
        for (char16_t c = 0; c < TableEnd; ++c)
            t[c] = c < 0x80 ? QString(QChar(c).toLower()) : foldOne(c);
        return t;
    }();
    return table;
}

char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

} // namespace

Direction ofOrderLine(const QString &orderLine)
{
    // Trims the ends and turns each run of white space into one space, so "order by
    // collection.name desc" still matches. A line with further columns or "ASC" ends as Unordered.
    const QString line = orderLine.simplified().toUpper();
    static const QString ByName = QStringLiteral("ORDER BY COLLECTION.NAME");
    if (line == ByName)
        return Direction::Ascending;
    if (line == ByName + QStringLiteral(" DESC"))
        return Direction::Descending;
    return Direction::Unordered;
}

bool needsKey(const QString &name)
{
    for (QChar c : name)
        if (c.unicode() >= 0x80)
            return true;
    return false;
}

QString foldedKey(const QString &name)
{
    const auto &table = latinTable();
    QString key;
    // The room for two more is only a hint; a name with more letters like ß, which adds one, makes
    // the string grow.
    key.reserve(name.size() + 2);
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            key.append(QChar(lowerAscii(u)));
        else if (u < TableEnd)
            key.append(table[u]);
        else
            key.append(foldOne(u));
    }
    return key;
}

// Only `plain` is lowered here, so `key` must come from foldedKey. "Lock" against "leon" is
// decided at the second letter: o is after e, giving 1.
int comparePlainToKey(const QString &plain, const QString &key)
{
    const qsizetype n = std::min(plain.size(), key.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = lowerAscii(plain[i].unicode());
        const char16_t b = key[i].unicode();
        if (a != b)
            return a < b ? -1 : 1;
    }
    // With one a prefix of the other, the shorter goes first: "Leon" before "leone".
    return plain.size() < key.size() ? -1 : plain.size() > key.size() ? 1 : 0;
}

} // namespace TitleOrder
