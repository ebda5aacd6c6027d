// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

// One fetched row of the collection query.
struct CollectionQueryRow
{
    QString upc;
    QString name;
    int collectionNumber = 0; // blank reads 0
    int productionYear = 0;
    int directorId = 0;
};

// The record filter of the collection query. A row passes when its name,
// upper-cased by TextMatch::upperAZ, holds `nameHolds` (empty: every name)
// and, when `keepsUpc` is set, when that keeps the row's UPC.
struct CollectionRecordFilter
{
    QString nameHolds;  // already upper-cased
    std::function<bool(const QString &upc)> keepsUpc;
    // Two filters with the same non-zero key keep the same UPCs.
    quint64 keepsUpcKey = 0;
};

// The collection query `qryCollection` as the windows see it: the rows the
// query fetched, narrowed by the record filter, and a cursor. Re-evaluating
// the record filter never runs the query again; when the filter only grew
// stricter since its last evaluation (the name text was lengthened, the
// rest kept), only the rows shown are tested again. Bound controls follow it
// through two signals; while controls are disabled neither is emitted, and
// enabling them again reports one change of everything.
//
// The rows are held packed (UTF-8 texts in one buffer), about 40 bytes a
// title plus twice its texts; a row is made into a CollectionQueryRow when
// asked for.
class TCollectionQuery : public QObject
{
    Q_OBJECT
public:
    // The current filter, asked for at each evaluation.
    using RecordFilterSource = std::function<CollectionRecordFilter()>;

    // Rows as the query reads them, handed to open().
    class Rows
    {
    public:
        // Texts are UTF-8.
        void add(QByteArrayView upc, QByteArrayView name, int collectionNumber, int productionYear, int directorId);
        void add(const CollectionQueryRow &row);
        qsizetype size() const { return qsizetype(m_entries.size()); }
        // The rows whose names hold a character outside ASCII, ascending
        // (the ones TitleOrder::needsKey names).
        const std::vector<std::size_t> &accented() const { return m_accented; }
        QString upc(qsizetype row) const;
        QString name(qsizetype row) const;
        // The same rows in `order` (indexes into these rows).
        Rows reordered(const std::vector<int> &order) const;

    private:
        friend class TCollectionQuery;
        struct Entry
        {
            quint32 text;   // UPC then name, in m_text
            quint32 upper;  // the upper-cased name in m_upper
            quint32 upcBytes;
            qint32 collectionNumber;
            qint32 productionYear;
            qint32 directorId;
            quint64 characters;  // which of A to Z, 0 to 9 and the blank the upper-cased name holds
        };
        std::vector<Entry> m_entries;
        std::vector<char> m_text;
        // Every upper-cased name followed by a NUL, so one search runs over all of them.
        std::vector<char> m_upper;
        std::vector<std::size_t> m_accented;

        QByteArrayView upcBytes(qsizetype row) const;
        QByteArrayView nameBytes(qsizetype row) const;
        QByteArrayView upperName(qsizetype row) const;
    };

    explicit TCollectionQuery(QObject *parent = nullptr);

    void setRecordFilter(RecordFilterSource source);
    void setShowYear(bool show) { m_showYear = show; }

    // Replaces the rows (the query was run); the filter applies as they are
    // read and the cursor goes to the first row that passes. `order` lists
    // the rows' indexes in the order they are shown; empty: as given. The
    // rows are held in that order, so every search keeps it.
    void open(Rows rows, const std::vector<int> &order = {});
    void open(const std::vector<CollectionQueryRow> &rows, const std::vector<int> &order = {});
    void close();
    // Lets go of the rows before the query runs again, without telling the
    // controls: open() or close() follows at once.
    void dropRows();
    bool isOpen() const { return m_open; }

    // Switching the record filter off and on: re-evaluates it over the
    // fetched rows; the cursor goes to the first row that passes.
    void refilter();

    int rowCount() const { return int(m_visible.size()); }
    int fetchedCount() const { return int(m_rows.m_entries.size()); }
    CollectionQueryRow row(int index) const { return fetchedRow(m_visible[index]); }
    QString upc(int index) const;
    int collectionNumber(int index) const;
    QString displayName(int index) const;

    // -1 when the query shows no row.
    int currentIndex() const { return m_current; }
    // The current row, valid until the cursor moves or the rows change.
    const CollectionQueryRow *current() const { return m_current >= 0 ? &m_currentRow : nullptr; }
    QString currentUpc() const;
    // Moves the cursor; out-of-range indexes are clamped, no-op when empty.
    void moveTo(int index);
    void first() { moveTo(0); }
    void next() { moveTo(m_current + 1); }
    void prior() { moveTo(m_current - 1); }
    // Exact match on UPC among the rows shown; false (cursor unchanged) when none.
    bool locate(const QString &upc);
    // The current row of one run of the query: while the key stays the same,
    // so do the title and the values the query read for it (a refilter that
    // leaves the same title current keeps the key).
    struct RowKey
    {
        quint64 fetch = 0;
        int row = -1;
        bool operator==(const RowKey &) const = default;
    };
    RowKey currentRowKey() const;

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

Q_SIGNALS:
    // The rows shown changed as a whole (reopened or refiltered).
    void rowsReset();
    // The current row changed, or everything did: the display follows.
    void currentChanged();

private:
    using Entry = Rows::Entry;
    CollectionQueryRow fetchedRow(int fetched) const;
    QByteArrayView upcBytes(const Entry &e) const;
    QByteArrayView nameBytes(int fetched) const;
    QByteArrayView upperName(int fetched) const;
    // The fetched rows whose upper-cased name holds `needle` (UTF-8, no NUL), in order.
    std::vector<int> rowsHolding(const QByteArray &needle) const;
    // Re-evaluates the filter; `narrowing` tests only the rows shown.
    void rebuildVisible(bool narrowing);
    void setCurrent(int index);
    void notifyAll();
    void notifyCurrent();

    Rows m_rows;
    quint64 m_fetch = 0;  // names the row set held
    std::vector<int> m_visible;
    RecordFilterSource m_source;
    CollectionRecordFilter m_applied;
    bool m_appliedValid = false;
    int m_current = -1;
    CollectionQueryRow m_currentRow;
    int m_disabled = 0;
    bool m_pendingReset = false;
    bool m_pendingCurrent = false;
    bool m_open = false;
    bool m_showYear = false;
};
