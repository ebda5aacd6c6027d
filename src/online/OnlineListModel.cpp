// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineListModel.h"

#include "base/MovaraError.h"
#include "database/TDataMod.h"

#include <algorithm>

namespace {
// Enough for several screens of rows; beyond it the cache starts again.
constexpr int CachedRows = 4096;
} // namespace

OnlineListModel::OnlineListModel(TDataMod &dataMod, QObject *parent) : QAbstractTableModel(parent), m_dataMod(dataMod)
{
    // The kept keys must be dropped before reload(), which would otherwise reuse them and show the
    // list as it was. Passing this as the context ends the connection with the model.
    connect(&m_dataMod, &TDataMod::onlineListChanged, this, [this] {
        m_allKeys.reset();
        reload();
    });
}

int OnlineListModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_keys.size());
}

int OnlineListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString OnlineListModel::yearText(int productionYear)
{
    return productionYear == 0 ? QString() : QString::number(productionYear);
}

QVariant OnlineListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const OnlineListRow *row = cached(index.row());
    // An empty cell stands for a row that could not be read or no longer exists; data() itself
    // lets no storage error into painting.
    if (!row)
        return QString();
    switch (index.column()) {
    case TitleColumn:
        return row->name;
    case YearColumn:
        return yearText(row->productionYear);
    case UpcColumn:
        return row->upc;
    default:
        return {};
    }
}

QVariant OnlineListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TitleColumn:
        return QStringLiteral("Title");
    case YearColumn:
        return QStringLiteral("Year");
    case UpcColumn:
        return QStringLiteral("UPC");
    default:
        return {};
    }
}

void OnlineListModel::reload()
{
    // The keys are read into a local before the reset begins. If the store throws, the model keeps
    // its former rows and no reset is left half done.
    std::vector<qint64> keys;
    // Filtered keys are read afresh at each reload and leave m_allKeys alone, so removing the
    // filter can bring back the full list without a read.
    if (!m_dataMod.onlineListFilter().isEmpty()) {
        keys = m_dataMod.onlineListKeys();
    } else {
        if (!m_allKeys)
            m_allKeys = m_dataMod.onlineListKeys();
        keys = *m_allKeys;
    }
    beginResetModel();
    m_keys = std::move(keys);
    // The cache is indexed by row number, not key, so its entries mean nothing once the keys have
    // changed.
    m_rows.clear();
    endResetModel();
}

// The pointer leads into m_rows and holds until the next insert or clear there. Callers must copy
// what they need before asking for another row.
const OnlineListRow *OnlineListModel::cached(int row) const
{
    if (row < 0 || row >= int(m_keys.size()))
        return nullptr;
    auto it = m_rows.constFind(row);
    if (it != m_rows.constEnd())
        return &it.value();
    std::optional<OnlineListRow> read;
    try {
        read = m_dataMod.onlineListRow(m_keys[size_t(row)]);
    } catch (const MovaraError &) {
        // Painting goes on; the next read tries the store again.
        return nullptr;
    }
    // A row that is gone is not cached, so a later request asks the store again.
    if (!read)
        return nullptr;
    // Empties the cache outright instead of tracking which rows were used last; visible rows are
    // simply read again.
    if (m_rows.size() >= CachedRows)
        m_rows.clear();
    return &m_rows.insert(row, std::move(*read)).value();
}

std::optional<OnlineListRow> OnlineListModel::rowAt(int row) const
{
    if (row < 0 || row >= int(m_keys.size()))
        return std::nullopt;
    // A null here may hide a storage error that cached() swallowed, so the row is read once more
    // below, where the error can propagate.
    if (const OnlineListRow *cachedRow = cached(row))
        return *cachedRow;
    // Outside painting the store's error reaches the caller.
    return m_dataMod.onlineListRow(m_keys[size_t(row)]);
}

qint64 OnlineListModel::keyAt(int row) const
{
    return row >= 0 && row < int(m_keys.size()) ? m_keys[size_t(row)] : -1;
}

// A linear search over the keys, so its cost grows with the length of the list.
int OnlineListModel::rowOfKey(qint64 key) const
{
    const auto it = std::find(m_keys.begin(), m_keys.end(), key);
    return it == m_keys.end() ? -1 : int(it - m_keys.begin());
}
