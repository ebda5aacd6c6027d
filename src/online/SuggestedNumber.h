// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <vector>

// The collection number proposed for a DVD about to join the add list: the
// walk over the owned numbers in ascending order (blank as 0) that gives the
// first free number, passing over the numbers already chosen on the add
// list. With nothing chosen it is the proposed number of a DVD added alone.
int SuggestedCollectionNumber(const std::vector<int> &ownedAscending, const std::vector<int> &chosen);
