// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FindInList.h"

#include "database/TextMatch.h"

namespace FindInList {

// Looks for a text in a list by a plain scan, from the top or onwards from the selected item; the
// search text is upper-cased once, before the loop.
int findFirst(const QStringList &items, const QString &text)
{
    if (text.isEmpty())
        return -1;
    const QString needle = TextMatch::upperAZ(text);
    for (int i = 0; i < items.size(); ++i)
        if (TextMatch::containsUpper(items.at(i), needle))
            return i;
    return -1;
}

int findNext(const QStringList &items, int selected, const QString &text)
{
    if (text.isEmpty())
        return -1;
    const int n = int(items.size());
    // A selection outside the list counts as none, so the whole list is searched.
    if (selected < -1 || selected >= n)
        selected = -1;
    const QString needle = TextMatch::upperAZ(text);
    const int others = selected < 0 ? n : n - 1;
    for (int step = 1; step <= others; ++step) {
        // With 5 items and 3 selected the order is 4, 0, 1, 2; with none selected it is 0 to 4.
        const int i = selected < 0 ? step - 1 : (selected + step) % n;
        if (TextMatch::containsUpper(items.at(i), needle))
            return i;
    }
    return -1;
}

} // namespace FindInList
