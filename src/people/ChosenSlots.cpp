// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ChosenSlots.h"

#include <algorithm>

// Keeps three choices in an array where 0 marks an empty slot; callers count slots from 1, the
// array from 0.
int ChosenSlots::value(int slot) const { return slot >= 1 && slot <= Count ? m_values[slot - 1] : 0; }

bool ChosenSlots::holds(int value) const
{
    // Without the zero test, an empty slot would count as a match for 0.
    return value != 0 && std::find(m_values.begin(), m_values.end(), value) != m_values.end();
}

bool ChosenSlots::allFilled() const
{
    return std::all_of(m_values.begin(), m_values.end(), [](int v) { return v != 0; });
}

bool ChosenSlots::assign(int value)
{
    if (value == 0)
        return false;
    const auto empty = std::find(m_values.begin(), m_values.end(), 0);
    if (empty == m_values.end())
        return false;
    *empty = value;
    return true;
}

void ChosenSlots::remove(int slot)
{
    if (slot < 1 || slot > Count)
        return;
    // remove(1) on 5, 7, 9 gives 7, 9, 0.
    for (int i = slot - 1; i < Count - 1; ++i)
        m_values[i] = m_values[i + 1];
    m_values[Count - 1] = 0;
}
