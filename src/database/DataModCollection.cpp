// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TDataMod: the collection table, the collection query and the report query.
#include "TDataMod.h"

#include "NativeStatement.h"
#include "SqlText.h"
#include "TextMatch.h"
#include "TitleOrder.h"
#include "base/MovaraError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <numeric>

namespace {

// Reads and writes rows of the collection table, fills the list behind m_collectionQuery and reads
// the report's rows. Full-row statements name their columns in Col::Index order, so a value's
// position in a result or a binding is its column index. Opening the list goes through
// fetchCollectionQuery to readCollectionQuery, which fetches the rows and then sets accented
// titles in place. Writes end in touchCollection(), while catalogueStamp() tells whether a
// remembered count or the opening rows still fit the catalogue.
QString allCollectionColumns()
{
    QStringList names;
    for (int c = 0; c < Col::Count; ++c)
        names << Col::name(Col::Index(c));
    return names.join(QStringLiteral(", "));
}

// The tail is a WHERE or ORDER BY clause. Columns are listed by name, not as *, because
// collectionFromQuery reads them by position and a file's table may have another order.
QString selectCollection(const QString &tail)
{
    return QStringLiteral("SELECT ") + allCollectionColumns() + QStringLiteral(" FROM collection ") + tail;
}

} // namespace

// Without an active overview filter only the title text restricts the rows, and neither keepsUpc
// nor its key is set here.
CollectionRecordFilter TDataMod::titleAndOverviewFilter()
{
    CollectionRecordFilter filter;
    filter.nameHolds = TitleFilterText;
    if (OverviewFilterActive) {
        // The same match list keeps its key, so typing in the title box
        // while an overview text is set still only narrows.
        if (m_overviewMatchesKey == 0 || OverviewMatches != m_keyedOverviewMatches) {
            // The key goes up only when the list differs from the remembered one: lists A, A, B
            // get keys 1, 1, 2 when counting starts at 0. The test for 0 gives the first list a
            // key of its own even if it equals the remembered list.
            m_keyedOverviewMatches = OverviewMatches;
            ++m_overviewMatchesKey;
        }
        // The lambda holds its own copy of the matches, so a later change to OverviewMatches does
        // not alter a filter already handed out.
        filter.keepsUpc = [matches = OverviewMatches](const QString &upc) { return matches.contains(upc); };
        filter.keepsUpcKey = m_overviewMatchesKey;
    }
    return filter;
}

// The last line must be the ordering line, since it alone tells readCollectionQuery how to place
// accented titles. The lines are remembered before the fetch, so reopenCollectionQuery can try
// them again after a failure.
void TDataMod::openCollectionQuery(const QStringList &lines)
{
    m_collectionQueryLines = lines;
    fetchCollectionQuery(lines.join(QLatin1Char('\n')).toUtf8(), nullptr, lines.isEmpty() ? QString() : lines.last());
}

// Leaves m_collectionQueryLines alone, so reopenCollectionQuery returns to the earlier list and
// not to this one title.
void TDataMod::openCollectionQueryOf(const QString &upc)
{
    fetchCollectionQuery("SELECT UPC, NAME, COLLECTION_NUMBER, PRODUCTION_YEAR, DIRECTOR_ID FROM collection "
                         "WHERE UPC = ?",
                         &upc, QString());
}

// The opening rows' stamp goes first, because the rows it vouches for are about to be replaced. If
// reading fails at any point the query is closed, so no partly filled list stays open, and the
// error goes on to the caller.
void TDataMod::fetchCollectionQuery(const QByteArray &sql, const QString *upc, const QString &orderLine)
{
    m_openingRowsStamp.reset();
    try {
        readCollectionQuery(sql, upc, orderLine);
    } catch (...) {
        m_collectionQuery->close();
        throw;
    }
}

void TDataMod::readCollectionQuery(const QByteArray &sql, const QString *boundUpc, const QString &orderLine)
{
    if (!m_db.isOpen())
        throw MovaraError(QStringLiteral("The catalogue %1 is not open.").arg(m_databasePath));
    NativeStatement q(m_db, sql);
    if (boundUpc)
        q.bindText(1, SqlText::boundText(*boundUpc).toUtf8());
    // Fields are found by name, so the query may list them in any order and may hold others; a
    // missing one gives a negative index and is refused before any row is read.
    const int upc = q.columnIndex("UPC");
    const int name = q.columnIndex("NAME");
    const int number = q.columnIndex("COLLECTION_NUMBER");
    const int year = q.columnIndex("PRODUCTION_YEAR");
    const int director = q.columnIndex("DIRECTOR_ID");
    if (upc < 0 || name < 0 || number < 0 || year < 0 || director < 0)
        throw MovaraError(QStringLiteral("The collection query lacks one of its fields."));
    // The old rows go first, so a large collection is never held twice.
    m_collectionQuery->dropRows();
    TCollectionQuery::Rows rows;
    while (q.next())
        rows.add(q.textColumn(upc), q.textColumn(name), q.intColumn(number), q.intColumn(year), q.intColumn(director));
    // The store's collation leaves accented letters after "z".
    std::vector<int> order;
    // With no accented title the order stays empty and the rows keep the order in which the store
    // gave them.
    if (!rows.accented().empty()) {
        // Row numbers in fetched order, such as 0, 1, 2 for three rows; titleOrder returns its
        // arrangement as such numbers. The lambdas read from rows, so this must be done before
        // rows is moved away below.
        std::vector<int> fetched(std::size_t(rows.size()));
        std::iota(fetched.begin(), fetched.end(), 0);
        order = TitleOrder::titleOrder(
            fetched, rows.accented(), TitleOrder::ofOrderLine(orderLine),
            [&rows](int r) { return rows.name(r); }, [&rows](int r) { return rows.upc(r); });
    }
    m_collectionQuery->open(std::move(rows), order);
}

// Returns true only if the open list was read with the same lines and the catalogue has the same
// stamp; otherwise the caller has to open the query itself. The stamp is compared last, as taking
// it asks the store.
bool TDataMod::keepOpeningRowsFor(const QStringList &lines)
{
    if (!m_openingRowsStamp || !m_collectionQuery->isOpen() || lines != m_collectionQueryLines
        || *m_openingRowsStamp != catalogueStamp())
        return false;
    // The rows serve once: a second call with the same lines finds no stamp and returns false.
    m_openingRowsStamp.reset();
    m_collectionQuery->refilter();
    return true;
}

void TDataMod::reopenCollectionQuery() { openCollectionQuery(m_collectionQueryLines); }

// Three counters are needed because each sees other changes: data_version moves when another
// connection commits but not for this connection's own writes, which totalChanges counts. With the
// catalogue closed both stay at -1.
TDataMod::CatalogueStamp TDataMod::catalogueStamp()
{
    CatalogueStamp stamp{m_collectionGeneration, -1, -1};
    if (m_db.isOpen()) {
        if (!m_dataVersion)
            m_dataVersion = std::make_unique<NativeStatement>(m_db, "PRAGMA data_version");
        // Stepped until no row is left, so the kept statement does not stay halfway through its
        // result and hold a read open.
        while (m_dataVersion->next())
            stamp.dataVersion = m_dataVersion->int64Column(0);
        stamp.totalChanges = NativeStatement::totalChanges(m_db);
    }
    return stamp;
}

// Counts again only when the stamp no longer matches. The stamp is taken before the count, so a
// change that lands between the two leaves an older stamp with a newer count, never the reverse.
int TDataMod::collectionCount()
{
    const CatalogueStamp stamp = catalogueStamp();
    if (!m_countStamp || !m_countStamp->sameCollection(stamp)) {
        m_count = firstInteger(prepared(QStringLiteral("SELECT COUNT(*) FROM collection"))).value_or(0);
        m_countStamp = stamp;
    }
    return m_count;
}

// Fits only queries made by selectCollection, where result position c is column c.
CollectionRow TDataMod::collectionFromQuery(const QSqlQuery &query) const
{
    CollectionRow row;
    for (int c = 0; c < Col::Count; ++c)
        row.setFromStore(Col::Index(c), query.value(c));
    return row;
}

// Binds one value for each column in Col::Index order; a value for a WHERE clause must be added
// after this call.
void TDataMod::bindCollection(QSqlQuery &query, const CollectionRow &row)
{
    for (int c = 0; c < Col::Count; ++c)
        query.addBindValue(row.storeValue(Col::Index(c)));
}

// Gives nullopt when no row has this UPC. The row is built before finish() releases the result.
std::optional<CollectionRow> TDataMod::findCollection(const QString &upc)
{
    QSqlQuery &q = prepared(selectCollection(QStringLiteral("WHERE UPC = ?")));
    q.addBindValue(upc);
    exec(q);
    std::optional<CollectionRow> row;
    if (q.next())
        row = collectionFromQuery(q);
    q.finish();
    return row;
}

void TDataMod::insertCollection(const CollectionRow &row)
{
    QStringList marks;
    for (int c = 0; c < Col::Count; ++c)
        marks << QStringLiteral("?");
    QSqlQuery &q = prepared(QStringLiteral("INSERT INTO collection (") + allCollectionColumns()
                            + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    bindCollection(q, row);
    exec(q);
    touchCollection();
}

// Overwrites every column, blanks included, so the row must be complete. It is matched by the UPC
// it carries, so this cannot change a title's UPC, and an unknown UPC updates nothing.
void TDataMod::storeCollection(const CollectionRow &row)
{
    QStringList sets;
    for (int c = 0; c < Col::Count; ++c)
        sets << Col::name(Col::Index(c)) + QStringLiteral(" = ?");
    QSqlQuery &q = prepared(QStringLiteral("UPDATE collection SET ") + sets.join(QStringLiteral(", "))
                            + QStringLiteral(" WHERE UPC = ?"));
    bindCollection(q, row);
    q.addBindValue(row.upc());
    exec(q);
    touchCollection();
}

bool TDataMod::deleteCollection(const QString &upc)
{
    QSqlQuery &q = prepared(QStringLiteral("DELETE FROM collection WHERE UPC = ?"));
    q.addBindValue(upc);
    exec(q);
    // Read straight after the statement ran, before touchCollection() is called.
    const bool removed = q.numRowsAffected() > 0;
    touchCollection();
    return removed;
}

// Writes just these six columns and ignores the rest of the row; returns false when no title has
// the UPC.
bool TDataMod::storePersonalFields(const CollectionRow &row)
{
    // One list builds both the SET clause and the bindings, which keeps each value at its own
    // mark.
    static const Col::Index Personal[] = {Col::LOANED_TO, Col::LOANED_TO_LAST, Col::COLLECTION_NUMBER,
                                          Col::REVIEW_ID,  Col::LOANED_DUE,     Col::PURCH_DATE};
    QStringList sets;
    for (Col::Index c : Personal)
        sets << Col::name(c) + QStringLiteral(" = ?");
    QSqlQuery &q = prepared(QStringLiteral("UPDATE collection SET ") + sets.join(QStringLiteral(", "))
                            + QStringLiteral(" WHERE UPC = ?"));
    for (Col::Index c : Personal)
        q.addBindValue(row.storeValue(c));
    q.addBindValue(SqlText::boundText(row.upc()));
    exec(q);
    const bool stored = q.numRowsAffected() > 0;
    if (stored)
        touchCollection();
    return stored;
}

void TDataMod::emptyCollection()
{
    execText(QStringLiteral("DELETE FROM collection"));
    touchCollection();
}

// Uses a query of its own, not one from prepared(), so visit can run prepared statements while
// this one is still stepping. UPC settles the order of equal names or numbers. Accented titles
// stay where the store sorts them.
void TDataMod::forEachCollection(CollectionOrder order, const std::function<void(const CollectionRow &)> &visit)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    const QString tail = order == CollectionOrder::ByName
        ? QStringLiteral("ORDER BY NAME, UPC")
        : QStringLiteral("ORDER BY COLLECTION_NUMBER, UPC");
    if (!q.exec(selectCollection(tail)))
        fail(q.lastError());
    while (q.next())
        visit(collectionFromQuery(q));
}

// Duplicates are kept and a blank number reads as 0; SQLite sorts nulls first, so blank, 3, 3, 7
// gives 0, 3, 3, 7.
std::vector<int> TDataMod::collectionNumbersAscending()
{
    QSqlQuery &q = prepared(QStringLiteral("SELECT COLLECTION_NUMBER FROM collection ORDER BY COLLECTION_NUMBER, UPC"));
    exec(q);
    std::vector<int> numbers;
    while (q.next())
        numbers.push_back(q.value(0).toInt());
    q.finish();
    return numbers;
}

// The titles come in no promised order, and a null overview arrives as an empty text.
void TDataMod::forEachOverview(const std::function<void(const QString &, const QString &)> &visit)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT UPC, OVERVIEW FROM collection")))
        fail(q.lastError());
    while (q.next())
        visit(q.value(0).toString(), q.value(1).toString());
}

std::vector<CollectionRow> TDataMod::runCollectionReport()
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT collection.* FROM collection\nORDER BY collection.name")))
        fail(q.lastError());
    std::vector<CollectionRow> rows;
    const QSqlRecord record = q.record();
    std::vector<int> positions(Col::Count);
    // The result of collection.* follows the file's own table order, so each column is looked up
    // by name, once for all rows. A column the file lacks gets -1 and stays as the new
    // CollectionRow has it.
    for (int c = 0; c < Col::Count; ++c)
        positions[c] = record.indexOf(Col::name(Col::Index(c)));
    while (q.next()) {
        CollectionRow row;
        for (int c = 0; c < Col::Count; ++c)
            if (positions[c] >= 0)
                row.setFromStore(Col::Index(c), q.value(positions[c]));
        rows.push_back(std::move(row));
    }
    // The store has sorted by its own collation; this step then puts the accented titles in their
    // places, with the UPC at hand as a second key.
    TitleOrder::placeAccentedTitles(
        rows, TitleOrder::Direction::Ascending, [](const CollectionRow &r) { return r.text(Col::NAME); },
        [](const CollectionRow &r) { return r.upc(); });
    return rows;
}
