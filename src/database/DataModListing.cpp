// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TDataMod: the personal fields of the whole collection, read and stored in
// bulk for the collection listing. Both go straight to SQLite and follow the
// store's own order of rows, so their cost grows with the collection, not faster.
#include "TDataMod.h"

#include "NativeStatement.h"
#include "SqlText.h"
#include "base/MovaraError.h"

#include <algorithm>
#include <limits>

namespace {

// The columns of one row as findCollection would read them: the store's
// usual types straight away, any other through Qt's own conversions.
class StoredColumns
{
public:
    explicit StoredColumns(const NativeStatement &q) : m_q(q) {}

    QByteArrayView text(int column, QByteArray &holder) const
    {
        switch (m_q.type(column)) {
        case NativeStatement::Type::Text:
            return m_q.textColumn(column);
        case NativeStatement::Type::Null:
            return {};
        default:
            holder = m_q.qtValue(column).toString().toUtf8();
            return holder;
        }
    }

    int integer(int column) const
    {
        if (m_q.type(column) == NativeStatement::Type::Null)
            return 0;
        if (m_q.type(column) == NativeStatement::Type::Integer) {
            const qint64 v = m_q.int64Column(column);
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                return int(v);
        }
        bool ok = false;
        const int v = m_q.qtValue(column).toInt(&ok);
        return ok ? v : 0;
    }

    QDate date(int column) const
    {
        switch (m_q.type(column)) {
        case NativeStatement::Type::Null:
            return QDate();
        case NativeStatement::Type::Text:
            return CollectionRow::dateFromStoredText(m_q.textColumn(column));
        default:
            return CollectionRow::dateFromStoredText(m_q.qtValue(column).toString().toUtf8());
        }
    }

private:
    const NativeStatement &m_q;
};

QByteArrayView textAt(const std::vector<char> &texts, qsizetype from, qsizetype to)
{
    return QByteArrayView(texts.data() + from, to - from);
}

} // namespace

void TDataMod::forEachListingEntry(const std::function<void(const ListingFields &)> &visit)
{
    if (!m_db.isOpen())
        throw MovaraError(QStringLiteral("The catalogue %1 is not open.").arg(m_databasePath));
    // Both passes read one state of the catalogue.
    Savepoint snapshot(*this);

    // The fields the title index lacks, read front to back through the table
    // (in title order every row would be a jump to another page).
    struct Personal
    {
        qint64 rowid;
        qsizetype loanedTo;  // offsets in `texts`
        qsizetype loanedToLast;
        qsizetype end;
        int review;
        QDate loanDue;
        QDate purchased;
    };
    std::vector<Personal> personal;
    std::vector<char> texts;
    {
        NativeStatement table(m_db, "SELECT rowid, LOANED_TO, LOANED_TO_LAST, REVIEW_ID, LOANED_DUE, PURCH_DATE "
                                    "FROM collection ORDER BY rowid");
        const StoredColumns columns(table);
        QByteArray holder;
        while (table.next()) {
            Personal p{table.int64Column(0), qsizetype(texts.size()), 0, 0, columns.integer(3), columns.date(4),
                       columns.date(5)};
            const QByteArrayView loanedTo = columns.text(1, holder);
            texts.insert(texts.end(), loanedTo.begin(), loanedTo.end());
            p.loanedToLast = qsizetype(texts.size());
            const QByteArrayView loanedToLast = columns.text(2, holder);
            texts.insert(texts.end(), loanedToLast.begin(), loanedToLast.end());
            p.end = qsizetype(texts.size());
            personal.push_back(p);
        }
    }

    // Title order, the UPC and the number come from the title index alone.
    NativeStatement titles(m_db, "SELECT rowid, UPC, COLLECTION_NUMBER FROM collection ORDER BY NAME, UPC");
    const StoredColumns columns(titles);
    QByteArray holder;
    while (titles.next()) {
        ListingFields f;
        f.upc = columns.text(1, holder);
        f.collectionNumber = columns.integer(2);
        const qint64 rowid = titles.int64Column(0);
        // Row numbers mostly run without gaps; otherwise they are searched.
        auto p = personal.begin();
        if (!personal.empty() && rowid >= personal.front().rowid
            && rowid - personal.front().rowid < qint64(personal.size()))
            p += rowid - personal.front().rowid;
        if (p == personal.end() || p->rowid != rowid)
            p = std::lower_bound(personal.begin(), personal.end(), rowid,
                                 [](const Personal &e, qint64 id) { return e.rowid < id; });
        if (p != personal.end() && p->rowid == rowid) {
            f.loanedTo = textAt(texts, p->loanedTo, p->loanedToLast);
            f.loanedToLast = textAt(texts, p->loanedToLast, p->end);
            f.review = p->review;
            f.loanDue = p->loanDue;
            f.purchased = p->purchased;
        }
        visit(f);
    }
    snapshot.keep();
}

struct TDataMod::PersonalFieldsStore::Entry
{
    qint64 rowid;
    qint64 loanDue;    // Julian days; NoDay when blank
    qint64 purchased;
    quint32 sequence;  // the order of add(): of two entries for one row the later wins
    qint32 collectionNumber;
    qint32 review;
    quint32 texts;     // the borrower and the last borrower, in m_texts
    quint16 loanedToBytes;
    quint16 loanedToLastBytes;
};

namespace {

constexpr qint64 NoDay = std::numeric_limits<qint64>::min();

qint64 dayOf(const QDate &date) { return date.isValid() ? date.toJulianDay() : NoDay; }

void bindDate(NativeStatement &q, int position, qint64 day)
{
    const QVariant stored = CollectionRow::storedDate(day == NoDay ? QDate() : QDate::fromJulianDay(day));
    if (stored.isNull())
        q.bindNull(position);
    else
        q.bindText(position, stored.toString().toUtf8());
}

} // namespace

TDataMod::PersonalFieldsStore::PersonalFieldsStore(TDataMod &dataMod) : m_dataMod(dataMod)
{
    if (!m_dataMod.m_db.isOpen())
        throw MovaraError(QStringLiteral("The catalogue %1 is not open.").arg(m_dataMod.m_databasePath));
    m_find = std::make_unique<NativeStatement>(m_dataMod.m_db, "SELECT rowid FROM collection WHERE UPC = ?");
}

TDataMod::PersonalFieldsStore::~PersonalFieldsStore() = default;

bool TDataMod::PersonalFieldsStore::add(const QString &upc, const QString &loanedTo, const QString &loanedToLast,
                                        int collectionNumber, int review, const QDate &loanDue,
                                        const QDate &purchased)
{
    m_find->bindText(1, SqlText::boundText(upc).toUtf8());
    std::optional<qint64> rowid;
    while (m_find->next())
        rowid = m_find->int64Column(0);
    if (!rowid)
        return false;
    // Cut to their columns as a stored row would be; 30 characters of UTF-8 fit 16 bits.
    const QByteArray to = SqlText::boundText(loanedTo, Col::def(Col::LOANED_TO).width).toUtf8();
    const QByteArray last = SqlText::boundText(loanedToLast, Col::def(Col::LOANED_TO_LAST).width).toUtf8();
    m_entries.push_back(Entry{*rowid, dayOf(loanDue), dayOf(purchased), quint32(m_entries.size()), collectionNumber,
                              review, quint32(m_texts.size()), quint16(to.size()), quint16(last.size())});
    m_texts.insert(m_texts.end(), to.begin(), to.end());
    m_texts.insert(m_texts.end(), last.begin(), last.end());
    return true;
}

qsizetype TDataMod::PersonalFieldsStore::changedNumbers()
{
    // Read from a title-order index, which holds both and is far smaller than the table.
    std::vector<std::pair<qint64, int>> stored;
    NativeStatement numbers(m_dataMod.m_db, "SELECT rowid, COLLECTION_NUMBER FROM collection");
    while (numbers.next())
        stored.emplace_back(numbers.int64Column(0), numbers.intColumn(1));
    std::sort(stored.begin(), stored.end());
    qsizetype changed = 0;
    auto at = stored.begin();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries[i];
        if (i + 1 < m_entries.size() && m_entries[i + 1].rowid == e.rowid)
            continue;
        at = std::lower_bound(at, stored.end(), std::pair<qint64, int>(e.rowid, std::numeric_limits<int>::min()));
        if (at == stored.end() || at->first != e.rowid || at->second != e.collectionNumber)
            ++changed;
    }
    // A quarter of the titles renumbered cost more in the indexes than building them again.
    return 4 * changed >= qsizetype(stored.size()) ? changed : 0;
}

void TDataMod::PersonalFieldsStore::store()
{
    if (m_entries.empty())
        return;
    // In row order the table is written page after page instead of all over.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        return a.rowid != b.rowid ? a.rowid < b.rowid : a.sequence < b.sequence;
    });
    // One savepoint: rebuilt indexes and rows are stored together or not at all.
    Savepoint whole(m_dataMod);
    // Renumbered rows change both title-order indexes all over; past the page
    // cache that costs more than building them once.
    DroppedIndexes indexes;
    if (qsizetype(m_entries.size()) >= NumbersWorthRebuilding && changedNumbers() >= NumbersWorthRebuilding)
        indexes.drop(m_dataMod.m_db, DroppedIndexes::Which::TitleOrders);
    // The number is in both title-list indexes: a row whose number stays is
    // written without them, and a row that changes nothing is not written.
    NativeStatement all(m_dataMod.m_db,
                        "UPDATE collection SET COLLECTION_NUMBER = ?1, LOANED_TO = ?2, LOANED_TO_LAST = ?3, "
                        "REVIEW_ID = ?4, LOANED_DUE = ?5, PURCH_DATE = ?6 WHERE rowid = ?7 "
                        "AND COLLECTION_NUMBER IS NOT ?1");
    NativeStatement rest(m_dataMod.m_db,
                         "UPDATE collection SET LOANED_TO = ?2, LOANED_TO_LAST = ?3, REVIEW_ID = ?4, "
                         "LOANED_DUE = ?5, PURCH_DATE = ?6 WHERE rowid = ?7 AND COLLECTION_NUMBER IS ?1 "
                         "AND NOT (LOANED_TO IS ?2 AND LOANED_TO_LAST IS ?3 AND REVIEW_ID IS ?4 "
                         "AND LOANED_DUE IS ?5 AND PURCH_DATE IS ?6)");
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &e = m_entries[i];
        // Only the last entry for a row decides what it holds.
        if (i + 1 < m_entries.size() && m_entries[i + 1].rowid == e.rowid)
            continue;
        for (NativeStatement *q : {&all, &rest}) {
            q->bindInteger(1, e.collectionNumber);
            const qsizetype last = e.texts + e.loanedToBytes;
            q->bindText(2, textAt(m_texts, e.texts, last));
            q->bindText(3, textAt(m_texts, last, last + e.loanedToLastBytes));
            q->bindInteger(4, e.review);
            bindDate(*q, 5, e.loanDue);
            bindDate(*q, 6, e.purchased);
            q->bindInt64(7, e.rowid);
            if (q->run() > 0)
                m_dataMod.touchCollection();
        }
    }
    indexes.rebuild(m_dataMod.m_db);
    whole.keep();
    m_entries = std::deque<Entry>();
    m_texts = std::vector<char>();
}
