// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AddList.h"

#include "profile/ProfileEditRules.h"

#include <algorithm>

// Edits the rows in place: add() overwrites the blank row that isEmpty() detects, and remove()
// restores it when the last row goes, so m_rows never runs empty. A blank UPC matches nothing.
bool AddList::containsUpc(const QString &upc) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const AddListRow &r) { return !r.upc.isEmpty() && r.upc == upc; });
}

int AddList::add(const AddListRow &row)
{
    if (isEmpty()) {
        m_rows.front() = row;
        return 0;
    }
    m_rows.push_back(row);
    return rowCount() - 1;
}

void AddList::setPersonal(int index, const QString &num, const QString &review)
{
    AddListRow &r = m_rows.at(size_t(index));
    r.num = num;
    r.review = review;
}

void AddList::remove(int index)
{
    if (m_rows.size() == 1) {
        m_rows.front() = AddListRow();
        return;
    }
    // The index is clamped: with three rows, 7 deletes row 2 and -1 deletes row 0.
    m_rows.erase(m_rows.begin() + std::clamp(index, 0, rowCount() - 1));
}

std::vector<int> AddList::chosenNumbers() const
{
    std::vector<int> numbers;
    numbers.reserve(m_rows.size());
    for (const AddListRow &r : m_rows)
        numbers.push_back(ProfileEditRules::decimalOrZero(r.num));
    return numbers;
}
