// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// A read-only table of texts under fixed column headers: what the people
// dialogs' grids show. Each row has one text per column (missing ones read
// as the empty text).
class TextRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TextRowsModel(QStringList headers, QObject *parent = nullptr);

    void setRows(std::vector<QStringList> rows);
    QString text(int row, int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QStringList m_headers;
    std::vector<QStringList> m_rows;
};
