// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FoldedNames.h"

#include <algorithm>
#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

namespace FoldedNames {

QString fold(const QString &text)
{
    // Most names are plain ASCII, whose fold is its lower case: no need for ICU.
    const char16_t *begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = begin + text.size();
    if (std::all_of(begin, end, [](char16_t c) { return c < 0x80; })) {
        QString lower = text;
        for (QChar &c : lower)
            if (c.unicode() >= u'A' && c.unicode() <= u'Z')
                c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
        return lower;
    }
    // Qt folds one character to one; the full fold may make up to three of one ("ß" to "ss").
    QString folded(text.size() * 3, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_strFoldCase(reinterpret_cast<UChar *>(folded.data()), int32_t(folded.size()),
                                         reinterpret_cast<const UChar *>(text.constData()), int32_t(text.size()),
                                         U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status))
        return text.toCaseFolded();
    folded.resize(length);
    return folded;
}

bool equal(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && fold(a[i]) != fold(b[i]))
            return false;
    return true;
}

} // namespace FoldedNames

void FoldedNameIndex::clear()
{
    m_ids.clear();
    m_built = false;
}

size_t FoldedNameIndex::keyOf(const QStringList &names)
{
    size_t key = names.size();
    for (const QString &name : names)
        key = qHashMulti(key, FoldedNames::fold(name));
    return key;
}

void FoldedNameIndex::add(const QStringList &names, int id) { m_ids.insert(keyOf(names), id); }

std::vector<int> FoldedNameIndex::candidates(const QStringList &names) const
{
    const auto [first, last] = m_ids.equal_range(keyOf(names));
    std::vector<int> ids(first, last);
    std::sort(ids.begin(), ids.end());
    return ids;
}
