// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ChosenSlots.h"
#include "database/CatalogueRows.h"

#include <QString>
#include <vector>

// The pick list of the genre and studio dialog: the candidates not yet
// chosen, in alphabetical order of their texts (ignoring case, in the user's
// locale). Each entry keeps its own value, so its place in the list says
// nothing about its code or ID.
struct PickEntry
{
    QString text;
    int value = 0;

    bool operator==(const PickEntry &other) const { return text == other.text && value == other.value; }
};

namespace PickList {

// Genre codes 1 to 19 whose name contains the filter text (a to z compared
// without case; an empty filter keeps all), without the chosen ones.
std::vector<PickEntry> genres(const ChosenSlots &chosen, const QString &filterText);
// The studios the studio filter let through, without the chosen IDs.
std::vector<PickEntry> studios(const std::vector<StudioRow> &passing, const ChosenSlots &chosen);

// Entries are drawn highlighted when selected, and the only entry always.
inline bool drawnHighlighted(bool selected, int entryCount) { return selected || entryCount == 1; }
}
