// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QStringList>

// The search rules of the find boxes under the actor and director lists. An
// item matches when its text, with a to z upper-cased, contains the search
// text upper-cased the same way. Results are item positions, -1 for none.
namespace FindInList {

// The first matching item from the top; the empty text matches nothing.
int findFirst(const QStringList &items, const QString &text);

// The first match after `selected` to the end, then from the top; the selected
// item itself is not tested. With nothing selected (-1) every item is tested.
// The empty text matches nothing here either.
int findNext(const QStringList &items, int selected, const QString &text);

}
