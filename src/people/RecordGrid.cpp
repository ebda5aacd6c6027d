// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "RecordGrid.h"

#include "TextRowsModel.h"

#include <QHeaderView>
#include <algorithm>

// Shows rows of text from a model the grid owns and steers the selection by row number. New rows
// go into the model first and the selection is set afterwards, since a model reset clears it. Row
// numbers from callers pass through setCurrentRow(), which brings them into range.
RecordGrid::RecordGrid(const QStringList &headers, QWidget *parent)
    : QTableView(parent), m_model(new TextRowsModel(headers, this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
}

void RecordGrid::setRows(std::vector<QStringList> rows, int select)
{
    m_model->setRows(std::move(rows));
    setCurrentRow(select);
}

int RecordGrid::rowCount() const { return m_model->rowCount(); }

int RecordGrid::currentRow() const
{
    const QModelIndex current = currentIndex();
    // The current index can stay valid while its row is deselected, so both are checked.
    return current.isValid() && selectionModel()->isRowSelected(current.row(), QModelIndex()) ? current.row() : -1;
}

void RecordGrid::setCurrentRow(int row)
{
    // std::clamp needs a low bound no greater than the high one, which 0 and -1 would break.
    if (rowCount() == 0) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_model->index(std::clamp(row, 0, rowCount() - 1), 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void RecordGrid::moveSelection(int delta)
{
    // With 10 rows and row 9 current, delta 1 asks for row 10 and is clamped to 9.
    if (rowCount() > 0)
        setCurrentRow(currentRow() < 0 ? 0 : currentRow() + delta);
}

QString RecordGrid::text(int row, int column) const { return m_model->text(row, column); }
