// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TTitleListModel.h"

#include "database/TCollectionQuery.h"

// Serves the query's rows to a view, storing just the row count and reading cell contents from the
// query when the view asks. setQuery moves the rowsReset connection to the new query and reloads
// at once; after that, each rowsReset brings another reload.
TTitleListModel::TTitleListModel(QObject *parent) : QAbstractTableModel(parent) {}

void TTitleListModel::setQuery(TCollectionQuery *query)
{
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    if (m_query)
        connect(m_query, &TCollectionQuery::rowsReset, this, &TTitleListModel::reload);
    reload();
}

void TTitleListModel::reload()
{
    beginResetModel();
    // The count changes between the begin and end calls, so that views drop their old indexes
    // before they see the new size.
    m_rows = m_query ? m_query->rowCount() : 0;
    endResetModel();
}

int TTitleListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows; }

int TTitleListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

QVariant TTitleListModel::data(const QModelIndex &index, int role) const
{
    // Both counts are tested: with m_rows at 10 and a query shrunk to 7, rows 7 to 9 come back
    // empty. A destroyed query turns the QPointer null while m_rows still holds the old count.
    if (!index.isValid() || !m_query || index.row() >= m_rows || index.row() >= m_query->rowCount())
        return {};
    if (role == Qt::DisplayRole) {
        if (index.column() == DisplayName)
            return m_query->displayName(index.row());
        const int number = m_query->row(index.row()).collectionNumber;
        // A blank number reads 0 and is shown blank.
        return number == 0 ? QString() : QString::number(number);
    }
    if (role == Qt::TextAlignmentRole && index.column() == CollectionNumber)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TTitleListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == DisplayName ? QStringLiteral("DISPLAY_NAME") : QStringLiteral("COLLECTION_NUMBER");
}

Qt::ItemFlags TTitleListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
