// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <vector>

// One row of the add list, as the grid shows it: every cell is text.
struct AddListRow
{
    QString title;
    QString year;
    QString num;     // chosen collection number; empty when not personalized
    QString upc;
    QString review;  // chosen review level index; empty when not personalized

    bool allEmpty() const
    {
        return title.isEmpty() && year.isEmpty() && num.isEmpty() && upc.isEmpty() && review.isEmpty();
    }
};

// The DVDs gathered in the online list dialog to be fetched when it closes.
// It always has at least one row; an empty list is one row whose cells are
// all empty. The dialog keeps it free of repeated UPCs.
class AddList
{
public:
    AddList() : m_rows(1) {}

    int rowCount() const { return int(m_rows.size()); }
    const AddListRow &row(int index) const { return m_rows.at(size_t(index)); }
    bool isEmpty() const { return m_rows.size() == 1 && m_rows.front().allEmpty(); }
    // Exact comparison.
    bool containsUpc(const QString &upc) const;

    // Fills the empty list's row, or appends a row; gives the row's index.
    int add(const AddListRow &row);
    void setPersonal(int index, const QString &num, const QString &review);
    // Deletes a row, the ones below moving up; the only row is emptied instead.
    void remove(int index);
    void clear() { m_rows.assign(1, AddListRow()); }

    // The "Num" column of every row read as an integer (an empty or
    // non-numeric cell reading 0).
    std::vector<int> chosenNumbers() const;

private:
    std::vector<AddListRow> m_rows;
};
