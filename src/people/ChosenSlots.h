// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <array>

// The three chosen genre codes or studio IDs of the genre and studio dialog;
// 0 is an empty slot. Assigning fills the first empty slot and removing closes
// the gap, so slots filled this way never have an empty one before a filled one.
class ChosenSlots
{
public:
    static constexpr int Count = 3;

    ChosenSlots() = default;
    ChosenSlots(int slot1, int slot2, int slot3) : m_values{slot1, slot2, slot3} {}

    // Slot 1..3; 0 for any other number.
    int value(int slot) const;
    bool holds(int value) const;
    bool allFilled() const;

    // Puts value into the first empty slot; false (nothing changed) when the
    // value is 0 or all three slots are filled.
    bool assign(int value);
    // Empties slot 1..3 and moves the slots after it forward.
    void remove(int slot);

    // "&Assign >>" is enabled while the pick list has an entry and slot 3 is empty.
    bool assignEnabled(int pickEntries) const { return pickEntries > 0 && m_values[2] == 0; }
    // "<< &Remove" is enabled when the selected slot holds a value.
    bool removeEnabled(int slot) const { return value(slot) != 0; }

    bool operator==(const ChosenSlots &other) const { return m_values == other.m_values; }

private:
    std::array<int, Count> m_values{0, 0, 0};
};
