// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

// One fetched row of the collection query.
struct CollectionQueryRow
{
    QString upc;
    QString name;
    QString nameUpper;        // upperAZ(name), kept for the title filter
    int collectionNumber = 0; // blank reads 0
    int productionYear = 0;
    int directorId = 0;
};

// The collection query `qryCollection` as the windows see it: the rows the
// query fetched, narrowed by the record filter, and a cursor. Re-evaluating
// the record filter never runs the query again. Bound controls follow it
// through two signals; while controls are disabled neither is emitted, and
// enabling them again reports one change of everything.
class TCollectionQuery : public QObject
{
    Q_OBJECT
public:
    using RecordFilter = std::function<bool(const CollectionQueryRow &)>;

    explicit TCollectionQuery(QObject *parent = nullptr);

    void setRecordFilter(RecordFilter filter);
    void setShowYear(bool show) { m_showYear = show; }

    // Replaces the rows (the query was run); the filter applies as they are
    // read and the cursor goes to the first row that passes. `order` lists
    // the rows' indexes in the order they are shown; empty: as given.
    void open(std::vector<CollectionQueryRow> rows, std::vector<int> order = {});
    void close();
    bool isOpen() const { return m_open; }

    // Switching the record filter off and on: re-evaluates it over every
    // fetched row; the cursor goes to the first row that passes.
    void refilter();

    int rowCount() const { return int(m_visible.size()); }
    int fetchedCount() const { return int(m_rows.size()); }
    const CollectionQueryRow &row(int index) const { return m_rows[m_visible[index]]; }
    QString displayName(int index) const;

    // -1 when the query shows no row.
    int currentIndex() const { return m_current; }
    const CollectionQueryRow *current() const;
    QString currentUpc() const;
    // Moves the cursor; out-of-range indexes are clamped, no-op when empty.
    void moveTo(int index);
    void first() { moveTo(0); }
    void next() { moveTo(m_current + 1); }
    void prior() { moveTo(m_current - 1); }
    // Exact match on UPC among the rows shown; false (cursor unchanged) when none.
    bool locate(const QString &upc);

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

Q_SIGNALS:
    // The rows shown changed as a whole (reopened or refiltered).
    void rowsReset();
    // The current row changed, or everything did: the display follows.
    void currentChanged();

private:
    void rebuildVisible();
    void notifyAll();
    void notifyCurrent();

    std::vector<CollectionQueryRow> m_rows;
    std::vector<int> m_order;    // empty: the rows' own order
    std::vector<int> m_visible;
    RecordFilter m_filter;
    int m_current = -1;
    int m_disabled = 0;
    bool m_pendingReset = false;
    bool m_pendingCurrent = false;
    bool m_open = false;
    bool m_showYear = false;
};
