// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TextMatch.h"

namespace TextMatch {

// Works on a copy and keeps the length: "é1z" becomes "é1Z".
QString upperAZ(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - (u'a' - u'A')));
    }
    return out;
}

bool containsUpper(const QString &haystack, const QString &needleUpper)
{
    if (needleUpper.isEmpty())
        return true;
    // A needle still holding a letter a to z can never match, since the haystack has none left.
    return upperAZ(haystack).contains(needleUpper, Qt::CaseSensitive);
}

} // namespace TextMatch
