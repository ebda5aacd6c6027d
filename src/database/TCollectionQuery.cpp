// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TCollectionQuery.h"

#include "CalculatedNames.h"
#include "TextMatch.h"

#include <algorithm>
#include <string_view>

namespace {

std::string_view view(QByteArrayView bytes) { return std::string_view(bytes.data(), size_t(bytes.size())); }

void append(std::vector<char> &out, QByteArrayView bytes) { out.insert(out.end(), bytes.begin(), bytes.end()); }

// upperAZ on UTF-8 (bytes of multi-byte sequences are never a to z), and a NUL.
void appendUpperAZ(std::vector<char> &out, QByteArrayView utf8)
{
    for (const char c : utf8)
        out.push_back(c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c);
    out.push_back('\0');
}

} // namespace

void TCollectionQuery::Rows::reserve(qsizetype rows, qsizetype textBytes)
{
    m_entries.reserve(size_t(rows));
    m_text.reserve(size_t(textBytes));
    m_upper.reserve(size_t(textBytes));
}

void TCollectionQuery::Rows::add(QByteArrayView upc, QByteArrayView name, int collectionNumber, int productionYear,
                                 int directorId)
{
    m_entries.push_back(Entry{quint32(m_text.size()), quint32(m_upper.size()), quint32(upc.size()),
                              collectionNumber, productionYear, directorId});
    append(m_text, upc);
    append(m_text, name);
    appendUpperAZ(m_upper, name);
}

void TCollectionQuery::Rows::add(const CollectionQueryRow &row)
{
    add(row.upc.toUtf8(), row.name.toUtf8(), row.collectionNumber, row.productionYear, row.directorId);
}

TCollectionQuery::TCollectionQuery(QObject *parent) : QObject(parent) {}

void TCollectionQuery::setRecordFilter(RecordFilterSource source)
{
    m_source = std::move(source);
    m_appliedValid = false;
}

void TCollectionQuery::open(Rows rows)
{
    m_rows = std::move(rows);
    m_open = true;
    rebuildVisible(false);
    notifyAll();
}

void TCollectionQuery::open(const std::vector<CollectionQueryRow> &rows)
{
    Rows packed;
    for (const CollectionQueryRow &r : rows)
        packed.add(r);
    open(std::move(packed));
}

void TCollectionQuery::close()
{
    dropRows();
    m_open = false;
    notifyAll();
}

void TCollectionQuery::dropRows()
{
    m_rows = Rows();
    m_visible = std::vector<int>();
    m_appliedValid = false;
    setCurrent(-1);
}

void TCollectionQuery::refilter()
{
    rebuildVisible(true);
    notifyAll();
}

QByteArrayView TCollectionQuery::upcBytes(const Entry &e) const
{
    return QByteArrayView(m_rows.m_text.data() + e.text, e.upcBytes);
}

QByteArrayView TCollectionQuery::nameBytes(int fetched) const
{
    const Entry &e = m_rows.m_entries[size_t(fetched)];
    const qsizetype start = qsizetype(e.text) + e.upcBytes;
    const qsizetype end = size_t(fetched) + 1 < m_rows.m_entries.size() ? qsizetype(m_rows.m_entries[size_t(fetched) + 1].text)
                                                                        : qsizetype(m_rows.m_text.size());
    return QByteArrayView(m_rows.m_text.data() + start, end - start);
}

QByteArrayView TCollectionQuery::upperName(int fetched) const
{
    const Entry &e = m_rows.m_entries[size_t(fetched)];
    const qsizetype end = size_t(fetched) + 1 < m_rows.m_entries.size() ? qsizetype(m_rows.m_entries[size_t(fetched) + 1].upper)
                                                                        : qsizetype(m_rows.m_upper.size());
    return QByteArrayView(m_rows.m_upper.data() + e.upper, end - 1 - qsizetype(e.upper));
}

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
    index = std::clamp(index, 0, rowCount() - 1);
    if (index == m_current)
        return;
    setCurrent(index);
    notifyCurrent();
}

bool TCollectionQuery::locate(const QString &upc)
{
    const QByteArray wanted = upc.toUtf8();
    for (int i = 0; i < rowCount(); ++i) {
        if (upcBytes(m_rows.m_entries[size_t(m_visible[size_t(i)])]) == wanted) {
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

void TCollectionQuery::rebuildVisible(bool narrowing)
{
    const CollectionRecordFilter filter = m_source ? m_source() : CollectionRecordFilter();
    // Only rows shown now can pass a filter that is at least as strict.
    narrowing = narrowing && m_appliedValid && filter.nameHolds.contains(m_applied.nameHolds)
        && (!m_applied.keepsUpc
            || (filter.keepsUpc && filter.keepsUpcKey != 0 && filter.keepsUpcKey == m_applied.keepsUpcKey));
    m_applied = filter;
    m_appliedValid = true;

    const auto keeps = [&](int fetched) {
        return !filter.keepsUpc || filter.keepsUpc(QString::fromUtf8(upcBytes(m_rows.m_entries[size_t(fetched)])));
    };
    std::vector<int> visible;
    const int fetched = fetchedCount();
    visible.reserve(narrowing ? m_visible.size() : size_t(fetched));
    if (filter.nameHolds.isEmpty()) {
        if (narrowing) {
            for (int i : m_visible)
                if (keeps(i))
                    visible.push_back(i);
        } else {
            for (int i = 0; i < fetched; ++i)
                if (keeps(i))
                    visible.push_back(i);
        }
    } else if (!filter.nameHolds.isValidUtf16()) {
        // A lone surrogate has no UTF-8 form: the names are compared as texts.
        const auto holds = [&](int i) {
            return TextMatch::upperAZ(QString::fromUtf8(nameBytes(i))).contains(filter.nameHolds) && keeps(i);
        };
        if (narrowing) {
            for (int i : m_visible)
                if (holds(i))
                    visible.push_back(i);
        } else {
            for (int i = 0; i < fetched; ++i)
                if (holds(i))
                    visible.push_back(i);
        }
    } else {
        // A substring of UTF-8 texts is a substring of their characters.
        const QByteArray needleBytes = filter.nameHolds.toUtf8();
        const std::string_view needle = view(needleBytes);
        if (narrowing || needleBytes.contains('\0')) {
            const auto candidates = [&](auto &&visit) {
                if (narrowing)
                    for (int i : m_visible)
                        visit(i);
                else
                    for (int i = 0; i < fetched; ++i)
                        visit(i);
            };
            candidates([&](int i) {
                if (view(upperName(i)).find(needle) != std::string_view::npos && keeps(i))
                    visible.push_back(i);
            });
        } else {
            // One search over every name; each hit names its row, and the
            // search goes on at the next row.
            const std::string_view all(m_rows.m_upper.data(), m_rows.m_upper.size());
            const auto &entries = m_rows.m_entries;
            size_t at = 0;
            auto row = entries.begin();
            while ((at = all.find(needle, at)) != std::string_view::npos) {
                row = std::upper_bound(row, entries.end(), at,
                                       [](size_t position, const Entry &e) { return position < e.upper; }) - 1;
                const int i = int(row - entries.begin());
                if (keeps(i))
                    visible.push_back(i);
                ++row;
                if (row == entries.end())
                    break;
                at = row->upper;
            }
        }
    }
    m_visible = std::move(visible);
    setCurrent(m_visible.empty() ? -1 : 0);
}

void TCollectionQuery::setCurrent(int index)
{
    m_current = index;
    m_currentRow = index >= 0 ? fetchedRow(m_visible[size_t(index)]) : CollectionQueryRow();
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
