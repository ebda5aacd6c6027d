// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/CatalogueRows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <optional>
#include <vector>

class TDataMod;

// The online list as a grid: the rows of onlinelist that pass the data
// module's online filter, in title order, with the columns Title, Year and
// UPC. Only the row keys are held; a row is read from the store when a view
// first asks for it, so a list of hundreds of thousands of rows opens and
// filters without loading them. Follows onlineListChanged; a filter change
// is applied by reload(). Main thread only.
//
// reload() propagates storage errors (MovaraError). A row the store cannot
// read while a view paints shows empty cells.
class OnlineListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { TitleColumn, YearColumn, UpcColumn, ColumnCount };

    explicit OnlineListModel(TDataMod &dataMod, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Reads the keys again with the current online filter. The unfiltered
    // keys are read once and kept until the rows change.
    void reload();
    std::optional<OnlineListRow> rowAt(int row) const;
    // The key of a row (-1 outside the list), and the row of a key (-1 when
    // it is not shown).
    qint64 keyAt(int row) const;
    int rowOfKey(qint64 key) const;

    // "PRODUCTION_YEAR as text": empty for a blank year.
    static QString yearText(int productionYear);

private:
    const OnlineListRow *cached(int row) const;

    TDataMod &m_dataMod;
    std::vector<qint64> m_keys;
    std::optional<std::vector<qint64>> m_allKeys;
    mutable QHash<int, OnlineListRow> m_rows;
};
