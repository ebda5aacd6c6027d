// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TCollectionQuery.h"

#include "CalculatedNames.h"
#include "SubstringSearch.h"
#include "TextMatch.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <numeric>

namespace {

// Row sets are numbered across all queries, so no two ever share a number.
quint64 nextFetch()
{
    // The counter is atomic, so queries on different threads get different numbers too; the first
    // one given is 1.
    static std::atomic<quint64> last{0};
    return ++last;
}

void append(std::vector<char> &out, QByteArrayView bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// The bit of a character in Entry::characters; -1 for the others.
int characterBit(char c)
{
    // "A" is bit 0, "7" is bit 33 and the blank bit 36. Small letters need no bit, as
    // appendUpperAZ raises them before asking.
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= '0' && c <= '9')
        return 26 + (c - '0');
    return c == ' ' ? 36 : -1;
}

// upperAZ on UTF-8 (bytes of multi-byte sequences are never a to z), and a
// NUL; gives the characters' bits.
quint64 appendUpperAZ(std::vector<char> &out, QByteArrayView utf8)
{
    quint64 characters = 0;
    for (char c : utf8) {
        if (c >= 'a' && c <= 'z')
            c = char(c - ('a' - 'A'));
        out.push_back(c);
        if (const int bit = characterBit(c); bit >= 0)
            characters |= quint64(1) << bit;
    }
    // The NUL keeps a search over the joined names from matching across two of them: "AB" and "CD"
    // do not hold "BC".
    out.push_back('\0');
    return characters;
}

} // namespace

void TCollectionQuery::Rows::add(QByteArrayView upc, QByteArrayView name, int collectionNumber, int productionYear,
                                 int directorId)
{
    // UTF-8 bytes from 0x80 up are the characters outside ASCII.
    if (std::any_of(name.begin(), name.end(), [](char c) { return uchar(c) >= 0x80; }))
        m_accented.push_back(m_entries.size());
    // The entry records the buffers' present sizes as its offsets, so it must be pushed before the
    // bytes are appended. The UPC and the name lie back to back, and no end is stored for the
    // name. The views passed in must not point into this object's own buffers, which may move as
    // they grow.
    m_entries.push_back(Entry{quint32(m_text.size()), quint32(m_upper.size()), quint32(upc.size()),
                              collectionNumber, productionYear, directorId, 0});
    append(m_text, upc);
    append(m_text, name);
    m_entries.back().characters = appendUpperAZ(m_upper, name);
}

void TCollectionQuery::Rows::add(const CollectionQueryRow &row)
{
    add(row.upc.toUtf8(), row.name.toUtf8(), row.collectionNumber, row.productionYear, row.directorId);
}

QByteArrayView TCollectionQuery::Rows::upcBytes(qsizetype row) const
{
    const Entry &e = m_entries[size_t(row)];
    return QByteArrayView(m_text.data() + e.text, e.upcBytes);
}

QByteArrayView TCollectionQuery::Rows::nameBytes(qsizetype row) const
{
    const Entry &e = m_entries[size_t(row)];
    const qsizetype start = qsizetype(e.text) + e.upcBytes;
    // A name ends where the next row's text starts, or at the buffer's end for the last row. This
    // holds because rows are just appended, in order.
    const qsizetype end = size_t(row) + 1 < m_entries.size() ? qsizetype(m_entries[size_t(row) + 1].text)
                                                             : qsizetype(m_text.size());
    return QByteArrayView(m_text.data() + start, end - start);
}

QByteArrayView TCollectionQuery::Rows::upperName(qsizetype row) const
{
    const Entry &e = m_entries[size_t(row)];
    const qsizetype end = size_t(row) + 1 < m_entries.size() ? qsizetype(m_entries[size_t(row) + 1].upper)
                                                             : qsizetype(m_upper.size());
    // One byte less leaves out the closing NUL.
    return QByteArrayView(m_upper.data() + e.upper, end - 1 - qsizetype(e.upper));
}

QString TCollectionQuery::Rows::upc(qsizetype row) const { return QString::fromUtf8(upcBytes(row)); }

QString TCollectionQuery::Rows::name(qsizetype row) const { return QString::fromUtf8(nameBytes(row)); }

// Each number in order is a row of this set: {2, 0, 1} puts the third row first. Rows are added
// afresh because their ends follow from their neighbours, so moving entries alone would break
// them.
TCollectionQuery::Rows TCollectionQuery::Rows::reordered(const std::vector<int> &order) const
{
    Rows out;
    out.m_entries.reserve(order.size());
    out.m_text.reserve(m_text.size());
    out.m_upper.reserve(m_upper.size());
    for (int i : order) {
        const Entry &e = m_entries[size_t(i)];
        out.add(upcBytes(i), nameBytes(i), e.collectionNumber, e.productionYear, e.directorId);
    }
    return out;
}

TCollectionQuery::TCollectionQuery(QObject *parent) : QObject(parent) {}

void TCollectionQuery::setRecordFilter(RecordFilterSource source)
{
    m_source = std::move(source);
    // The rows shown came from the former source, so the next rebuild must start from every row.
    // Nothing is filtered again until then.
    m_appliedValid = false;
}

void TCollectionQuery::open(Rows rows, const std::vector<int> &order)
{
    // Held in the order shown, so that the searches, which keep the rows'
    // order, keep that one too.
    m_rows = order.empty() ? std::move(rows) : rows.reordered(order);
    // A new number makes the row keys taken from the former rows differ from those of the new
    // ones.
    m_fetch = nextFetch();
    m_open = true;
    // No narrowing here: m_visible still holds positions in the former rows.
    rebuildVisible(false);
    notifyAll();
}

void TCollectionQuery::open(const std::vector<CollectionQueryRow> &rows, const std::vector<int> &order)
{
    Rows packed;
    for (const CollectionQueryRow &r : rows)
        packed.add(r);
    open(std::move(packed), order);
}

void TCollectionQuery::close()
{
    // The rows go and the state changes before the signals, so listeners find the query already
    // closed and empty.
    dropRows();
    m_open = false;
    notifyAll();
}

void TCollectionQuery::dropRows()
{
    m_rows = Rows();
    m_fetch = nextFetch();
    // Assigning a new vector gives the memory back, which clear() would not.
    m_visible = std::vector<int>();
    m_appliedValid = false;
    setCurrent(-1);
}

// The rebuild makes the first shown row current. A caller that wants to stay on its row must note
// the UPC before and locate() it afterwards.
void TCollectionQuery::refilter()
{
    rebuildVisible(true);
    notifyAll();
}

QByteArrayView TCollectionQuery::upcBytes(const Entry &e) const
{
    return QByteArrayView(m_rows.m_text.data() + e.text, e.upcBytes);
}

QByteArrayView TCollectionQuery::nameBytes(int fetched) const { return m_rows.nameBytes(fetched); }

QByteArrayView TCollectionQuery::upperName(int fetched) const { return m_rows.upperName(fetched); }

// Two numberings are in use: "fetched" is a position in m_rows, "index" one among the shown rows,
// and m_visible leads from index to fetched. With m_visible {4, 9}, index 1 is fetched row 9.
CollectionQueryRow TCollectionQuery::fetchedRow(int fetched) const
{
    const Entry &e = m_rows.m_entries[size_t(fetched)];
    return CollectionQueryRow{QString::fromUtf8(upcBytes(e)), QString::fromUtf8(nameBytes(fetched)),
                              e.collectionNumber, e.productionYear, e.directorId};
}

QString TCollectionQuery::upc(int index) const
{
    return QString::fromUtf8(upcBytes(m_rows.m_entries[size_t(m_visible[size_t(index)])]));
}

int TCollectionQuery::collectionNumber(int index) const
{
    return m_rows.m_entries[size_t(m_visible[size_t(index)])].collectionNumber;
}

QString TCollectionQuery::displayName(int index) const
{
    const int fetched = m_visible[size_t(index)];
    return CalculatedNames::displayName(QString::fromUtf8(nameBytes(fetched)),
                                        m_rows.m_entries[size_t(fetched)].productionYear, m_showYear);
}

QString TCollectionQuery::currentUpc() const { return m_current >= 0 ? m_currentRow.upc : QString(); }

void TCollectionQuery::moveTo(int index)
{
    if (m_visible.empty())
        return;
    // Positions out of range go to the nearest end: of three rows, 10 gives 2 and -5 gives 0. A
    // move to the row already current sends no signal.
    index = std::clamp(index, 0, rowCount() - 1);
    if (index == m_current)
        return;
    setCurrent(index);
    notifyCurrent();
}

bool TCollectionQuery::locate(const QString &upc)
{
    // The UPC is converted once and compared as bytes, rather than making a QString of each row.
    // Just the shown rows are searched; when none matches, the current row stays.
    const QByteArray wanted = upc.toUtf8();
    for (int i = 0; i < rowCount(); ++i) {
        if (upcBytes(m_rows.m_entries[size_t(m_visible[size_t(i)])]) == wanted) {
            moveTo(i);
            return true;
        }
    }
    return false;
}

TCollectionQuery::RowKey TCollectionQuery::currentRowKey() const
{
    // The key holds the fetched position and not the index, so a row keeps its key when a filter
    // shifts it on the screen.
    return RowKey{m_fetch, m_current >= 0 ? m_visible[size_t(m_current)] : -1};
}

void TCollectionQuery::disableControls() { ++m_disabled; }

void TCollectionQuery::enableControls()
{
    // Calls nest, and the signals wait for the outermost one. A call without its disableControls
    // is ignored, which keeps the count from going below zero.
    if (m_disabled == 0)
        return;
    if (--m_disabled > 0)
        return;
    if (m_pendingReset || m_pendingCurrent) {
        // The flags are cleared before the signals, so a listener that disables and enables again
        // does not set off the same signals once more. Either flag sends both.
        m_pendingReset = false;
        m_pendingCurrent = false;
        Q_EMIT rowsReset();
        Q_EMIT currentChanged();
    }
}

std::vector<int> TCollectionQuery::rowsHolding(const QByteArray &needle) const
{
    // One search over every name; each hit names its row, and the search goes
    // on at the start of the next row.
    std::vector<int> rows;
    // For the names "UP", "CUP" and "ALI" the buffer is "UP", "CUP", "ALI", each with its NUL,
    // starting at 0, 3 and 7. The needle "UP" hits at 0, giving row 0; the search resumes at 3 and
    // hits at 4, giving row 1; from 7 it finds nothing. A row is thus listed once, in ascending
    // order, however often it holds the needle.
    const std::vector<char> &upper = m_rows.m_upper;
    const auto &entries = m_rows.m_entries;
    const size_t count = entries.size();
    size_t row = 0;
    size_t at = 0;
    for (;;) {
        at = SubstringSearch::find(upper.data(), upper.size(), at, needle.constData(), size_t(needle.size()));
        if (at == upper.size())
            break;
        // The hit is mostly in this row or one of the next few.
        for (int steps = 0; row + 1 < count && entries[row + 1].upper <= at; ++row) {
            // After a few single steps the hit is far off, so a binary search takes over: the
            // first entry starting beyond the hit, less one, is the row that holds it.
            if (++steps == 8) {
                row = size_t(std::upper_bound(entries.begin() + qsizetype(row), entries.end(), at,
                                              [](size_t position, const Entry &e) { return position < e.upper; })
                             - entries.begin())
                    - 1;
                break;
            }
        }
        rows.push_back(int(row));
        if (++row == count)
            break;
        at = entries[row].upper;
    }
    return rows;
}

void TCollectionQuery::rebuildVisible(bool narrowing)
{
    // Without a source the default filter applies. Narrowing from "AL" to "ALI" may reuse the
    // shown rows, since a name with "ALI" also holds "AL"; "AB" starts from every row. A former
    // UPC test must come back with the same key, and a key of 0 never counts as the same. The
    // former filter is therefore compared before m_applied is replaced.
    const CollectionRecordFilter filter = m_source ? m_source() : CollectionRecordFilter();
    // Only rows shown now can pass a filter that is at least as strict.
    narrowing = narrowing && m_appliedValid && filter.nameHolds.contains(m_applied.nameHolds)
        && (!m_applied.keepsUpc
            || (filter.keepsUpc && filter.keepsUpcKey != 0 && filter.keepsUpcKey == m_applied.keepsUpcKey));
    m_applied = filter;
    m_appliedValid = true;

    const int fetched = fetchedCount();
    // The rows that may pass, in fetched order; every row when `all`.
    std::vector<int> candidates;
    bool all = !narrowing;
    // This empties m_visible until the end of the rebuild, so the filter's UPC test must not ask
    // this query for its shown rows.
    if (narrowing)
        candidates = std::move(m_visible);
    const auto everyRow = [&] {
        std::vector<int> rows(static_cast<size_t>(fetched));
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    };
    // The needle is compared with raised names as it stands, so the source must give it with a to
    // z already raised; "ali" would find nothing.
    const QByteArray needle = filter.nameHolds.toUtf8();
    if (filter.nameHolds.isEmpty()) {
        if (all)
            candidates = everyRow();
    } else if (!filter.nameHolds.isValidUtf16() || needle.contains('\0')) {
        // A lone surrogate has no UTF-8 form: the names are compared as texts.
        if (all)
            candidates = everyRow();
        // A needle with a NUL comes here too, because in the joined buffer it could match the end
        // of a name.
        std::erase_if(candidates, [&](int i) {
            return !TextMatch::upperAZ(QString::fromUtf8(nameBytes(i))).contains(filter.nameHolds);
        });
    } else if (const int bit = needle.size() == 1 ? characterBit(needle[0]) : -1; bit >= 0) {
        // One letter, digit or blank: the bits of each name answer alone.
        const quint64 wanted = quint64(1) << bit;
        const auto lacks = [&](int i) { return (m_rows.m_entries[size_t(i)].characters & wanted) == 0; };
        if (all) {
            candidates.reserve(size_t(fetched));
            for (int i = 0; i < fetched; ++i)
                if (!lacks(i))
                    candidates.push_back(i);
        } else {
            std::erase_if(candidates, lacks);
        }
    } else if (!all && candidates.size() < size_t(fetched) / 16) {
        // A substring of UTF-8 texts is a substring of their characters.
        std::erase_if(candidates, [&](int i) {
            // With few rows left, fewer than 1000 of 16000, looking at each name replaces the
            // search over the whole buffer.
            const QByteArrayView name = upperName(i);
            return SubstringSearch::find(name.data(), size_t(name.size()), 0, needle.constData(), size_t(needle.size()))
                == size_t(name.size());
        });
    } else if (all) {
        candidates = rowsHolding(needle);
    } else {
        const std::vector<int> holding = rowsHolding(needle);
        std::vector<int> both;
        both.reserve(std::min(holding.size(), candidates.size()));
        // Both lists must ascend for this. The candidates do, since each way of filling or
        // thinning them keeps the fetched order.
        std::set_intersection(holding.begin(), holding.end(), candidates.begin(), candidates.end(),
                              std::back_inserter(both));
        candidates = std::move(both);
    }
    // The UPC test comes last because it builds a QString and calls out for each row; the name
    // test has shortened the list by then.
    if (filter.keepsUpc) {
        std::erase_if(candidates, [&](int i) {
            return !filter.keepsUpc(QString::fromUtf8(upcBytes(m_rows.m_entries[size_t(i)])));
        });
    }
    m_visible = std::move(candidates);
    // This must follow the new m_visible, from which setCurrent reads the row.
    setCurrent(m_visible.empty() ? -1 : 0);
}

void TCollectionQuery::setCurrent(int index)
{
    m_current = index;
    // The current row is kept as a copy, so currentUpc() need not look it up. Any change to
    // m_visible or m_rows must be followed by a call here, with -1 when no row is left.
    m_currentRow = index >= 0 ? fetchedRow(m_visible[size_t(index)]) : CollectionQueryRow();
}

void TCollectionQuery::notifyAll()
{
    // While controls are disabled the change is just noted; however many there are, enableControls
    // sends one pair of signals.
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
