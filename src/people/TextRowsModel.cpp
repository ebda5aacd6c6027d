// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TextRowsModel.h"

// Holds the rows as string lists and answers the view's queries from them. Cell texts go through
// text(), which checks the row, and the column count comes from the headers, not from the rows.
TextRowsModel::TextRowsModel(QStringList headers, QObject *parent)
    : QAbstractTableModel(parent), m_headers(std::move(headers))
{
}

void TextRowsModel::setRows(std::vector<QStringList> rows)
{
    // Views drop their indexes and selection on the reset, so a row has to be selected again
    // afterwards.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QString TextRowsModel::text(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return QString();
    // value() gives an empty string when the row has no such column.
    return m_rows[row].value(column);
}

// A table has no child rows, so a valid parent gets 0.
int TextRowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TextRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant TextRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.column() >= m_headers.size())
        return QVariant();
    return text(index.row(), index.column());
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
        return QVariant();
    return m_headers.at(section);
}

Qt::ItemFlags TextRowsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
