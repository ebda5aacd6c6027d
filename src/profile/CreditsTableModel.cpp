// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CreditsTableModel.h"

#include <QBrush>
#include <QFont>

// Serves a copied list of credits to Qt views as a read-only table of two columns. setCredits and
// setAttached change the state inside a model reset, so that views drop their old indexes and read
// again. rowCount hides the rows while detached; credit() checks its bounds against it and data()
// fetches through credit(), so both give nothing in that state too.
CreditsTableModel::CreditsTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void CreditsTableModel::setCredits(const std::vector<CreditRow> &credits)
{
    beginResetModel();
    m_credits = credits;
    endResetModel();
}

void CreditsTableModel::setAttached(bool attached)
{
    // An unchanged state returns early because a reset would cost the view its selection and
    // current cell.
    if (attached == m_attached)
        return;
    beginResetModel();
    m_attached = attached;
    endResetModel();
}

const CreditRow *CreditsTableModel::credit(int row) const
{
    // The pointer leads into m_credits, so it must not be kept across a setCredits call.
    return (row >= 0 && row < rowCount()) ? &m_credits[std::size_t(row)] : nullptr;
}

int CreditsTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_attached ? 0 : int(m_credits.size());
}

int CreditsTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

QVariant CreditsTableModel::data(const QModelIndex &index, int role) const
{
    const CreditRow *c = index.isValid() ? credit(index.row()) : nullptr;
    if (!c)
        return QVariant();
    const bool actor = index.column() == ActorColumn;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:  // the narrow credits column elides long names
        return actor ? c->fullName : c->part;
    case Qt::ForegroundRole:
        return actor ? QVariant(QBrush(Qt::blue)) : QVariant();
    case Qt::FontRole:
        if (actor) {
            QFont f;
            f.setUnderline(true);
            return f;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant CreditsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return section == ActorColumn ? QStringLiteral("Actors") : QStringLiteral("Role");
}
