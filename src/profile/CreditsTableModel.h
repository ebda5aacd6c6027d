// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/CatalogueRows.h"

#include <QAbstractTableModel>
#include <vector>

// The credits grid over a copy of the credits query: "Actors" (the
// calculated name, drawn like a link) and "Role", in assignment order.
class CreditsTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { ActorColumn = 0, RoleColumn = 1 };

    explicit CreditsTableModel(QObject *parent = nullptr);

    void setCredits(const std::vector<CreditRow> &credits);
    // Detached, the grid shows no rows; the credits are kept for the attach.
    void setAttached(bool attached);
    const CreditRow *credit(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<CreditRow> m_credits;
    bool m_attached = true;
};
