// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QStringList>
#include <QTableView>
#include <vector>

class TextRowsModel;

// The read-only list grids of the people dialogs: whole-row selection, one
// row selected at a time, no row numbers, the last column filling the width.
class RecordGrid : public QTableView
{
    Q_OBJECT
public:
    RecordGrid(const QStringList &headers, QWidget *parent);

    // Replaces the rows and selects row `select` (clamped; none when the grid is empty).
    void setRows(std::vector<QStringList> rows, int select = 0);
    int rowCount() const;
    // -1 when no row is selected.
    int currentRow() const;
    void setCurrentRow(int row);
    // The next (delta 1) or previous (-1) row, never past the ends.
    void moveSelection(int delta);
    QString text(int row, int column) const;

private:
    TextRowsModel *m_model;
};
