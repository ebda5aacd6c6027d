// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TCollectionQuery.h"

#include "CalculatedNames.h"

#include <algorithm>

TCollectionQuery::TCollectionQuery(QObject *parent) : QObject(parent) {}

void TCollectionQuery::setRecordFilter(RecordFilter filter) { m_filter = std::move(filter); }

void TCollectionQuery::open(std::vector<CollectionQueryRow> rows, std::vector<int> order)
{
    m_rows = std::move(rows);
    m_order = std::move(order);
    m_open = true;
    rebuildVisible();
    notifyAll();
}

void TCollectionQuery::close()
{
    m_rows.clear();
    m_order.clear();
    m_visible.clear();
    m_current = -1;
    m_open = false;
    notifyAll();
}

void TCollectionQuery::refilter()
{
    rebuildVisible();
    notifyAll();
}

QString TCollectionQuery::displayName(int index) const
{
    const CollectionQueryRow &r = row(index);
    return CalculatedNames::displayName(r.name, r.productionYear, m_showYear);
}

const CollectionQueryRow *TCollectionQuery::current() const
{
    return m_current >= 0 ? &row(m_current) : nullptr;
}

QString TCollectionQuery::currentUpc() const
{
    const CollectionQueryRow *r = current();
    return r ? r->upc : QString();
}

void TCollectionQuery::moveTo(int index)
{
    if (m_visible.empty())
        return;
    index = std::clamp(index, 0, rowCount() - 1);
    if (index == m_current)
        return;
    m_current = index;
    notifyCurrent();
}

bool TCollectionQuery::locate(const QString &upc)
{
    for (int i = 0; i < rowCount(); ++i) {
        if (row(i).upc == upc) {
            moveTo(i);
            return true;
        }
    }
    return false;
}

void TCollectionQuery::disableControls() { ++m_disabled; }

void TCollectionQuery::enableControls()
{
    if (m_disabled == 0)
        return;
    if (--m_disabled > 0)
        return;
    if (m_pendingReset || m_pendingCurrent) {
        m_pendingReset = false;
        m_pendingCurrent = false;
        Q_EMIT rowsReset();
        Q_EMIT currentChanged();
    }
}

void TCollectionQuery::rebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(m_rows.size());
    const auto consider = [this](int i) {
        if (!m_filter || m_filter(m_rows[std::size_t(i)]))
            m_visible.push_back(i);
    };
    if (m_order.empty()) {
        for (int i = 0; i < int(m_rows.size()); ++i)
            consider(i);
    } else {
        for (int i : m_order)
            consider(i);
    }
    m_current = m_visible.empty() ? -1 : 0;
}

void TCollectionQuery::notifyAll()
{
    if (m_disabled > 0) {
        m_pendingReset = true;
        return;
    }
    Q_EMIT rowsReset();
    Q_EMIT currentChanged();
}

void TCollectionQuery::notifyCurrent()
{
    if (m_disabled > 0) {
        m_pendingCurrent = true;
        return;
    }
    Q_EMIT currentChanged();
}
