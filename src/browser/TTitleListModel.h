// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class TCollectionQuery;

// The rows the collection query shows, as two columns: DISPLAY_NAME and
// COLLECTION_NUMBER. The query changes its rows first and reports later
// (while bound controls do not follow it), so the model keeps the row count
// of its last reset and answers nothing for rows the query no longer has.
class TTitleListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { DisplayName = 0, CollectionNumber = 1 };

    explicit TTitleListModel(QObject *parent = nullptr);

    // The query may be replaced or go away (it is then treated as empty).
    void setQuery(TCollectionQuery *query);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

public Q_SLOTS:
    // The query's rows changed as a whole.
    void reload();

private:
    QPointer<TCollectionQuery> m_query;
    int m_rows = 0;
};
