// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SuggestedNumber.h"

#include <algorithm>

int SuggestedCollectionNumber(const std::vector<int> &ownedAscending, const std::vector<int> &chosen)
{
    const auto isChosen = [&](int n) { return std::find(chosen.begin(), chosen.end(), n) != chosen.end(); };
    int n = 1;
    for (int owned : ownedAscending) {
        bool free = false;
        while (n < owned) {
            if (!isChosen(n)) {
                free = true;
                break;
            }
            ++n;
        }
        if (free)
            break;
        // Numbers of 0 or below and repeated numbers also move the candidate on.
        ++n;
    }
    while (isChosen(n))
        ++n;
    return n;
}
