// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TDataMod: the collection table, the collection query and the report query.
#include "TDataMod.h"

#include "SqlText.h"
#include "TextMatch.h"
#include "TitleOrder.h"
#include "base/MovaraError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString allCollectionColumns()
{
    QStringList names;
    for (int c = 0; c < Col::Count; ++c)
        names << Col::name(Col::Index(c));
    return names.join(QStringLiteral(", "));
}

QString selectCollection(const QString &tail)
{
    return QStringLiteral("SELECT ") + allCollectionColumns() + QStringLiteral(" FROM collection ") + tail;
}

} // namespace

bool TDataMod::passesTitleAndOverview(const CollectionQueryRow &row) const
{
    if (!TitleFilterText.isEmpty() && !row.nameUpper.contains(TitleFilterText))
        return false;
    return !OverviewFilterActive || OverviewMatches.contains(row.upc);
}

void TDataMod::openCollectionQuery(const QStringList &lines)
{
    m_collectionQueryLines = lines;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.exec(lines.join(QLatin1Char('\n')))) {
        const QSqlError error = q.lastError();
        m_collectionQuery->close();
        fail(error);
    }
    const QSqlRecord record = q.record();
    const int upc = record.indexOf(QStringLiteral("UPC"));
    const int name = record.indexOf(QStringLiteral("NAME"));
    const int number = record.indexOf(QStringLiteral("COLLECTION_NUMBER"));
    const int year = record.indexOf(QStringLiteral("PRODUCTION_YEAR"));
    const int director = record.indexOf(QStringLiteral("DIRECTOR_ID"));
    if (upc < 0 || name < 0 || number < 0 || year < 0 || director < 0) {
        m_collectionQuery->close();
        throw MovaraError(QStringLiteral("The collection query lacks one of its fields."));
    }
    std::vector<CollectionQueryRow> rows;
    std::vector<std::size_t> accented;  // rows the title order places afterwards
    while (q.next()) {
        CollectionQueryRow r;
        r.upc = q.value(upc).toString();
        r.name = q.value(name).toString();
        if (TitleOrder::needsKey(r.name))
            accented.push_back(rows.size());
        r.nameUpper = TextMatch::upperAZ(r.name);
        r.collectionNumber = q.value(number).toInt();
        r.productionYear = q.value(year).toInt();
        r.directorId = q.value(director).toInt();
        rows.push_back(std::move(r));
    }
    if (q.lastError().isValid()) {
        m_collectionQuery->close();
        fail(q.lastError());
    }
    // The store's collation leaves accented letters after "z".
    std::vector<int> order = TitleOrder::titleOrder(
        rows, accented, TitleOrder::ofOrderLine(lines.isEmpty() ? QString() : lines.last()),
        [](const CollectionQueryRow &r) -> const QString & { return r.name; },
        [](const CollectionQueryRow &r) -> const QString & { return r.upc; });
    m_collectionQuery->open(std::move(rows), std::move(order));
}

void TDataMod::reopenCollectionQuery() { openCollectionQuery(m_collectionQueryLines); }

int TDataMod::collectionCount()
{
    return firstInteger(prepared(QStringLiteral("SELECT COUNT(*) FROM collection"))).value_or(0);
}

CollectionRow TDataMod::collectionFromQuery(const QSqlQuery &query) const
{
    CollectionRow row;
    for (int c = 0; c < Col::Count; ++c)
        row.setFromStore(Col::Index(c), query.value(c));
    return row;
}

void TDataMod::bindCollection(QSqlQuery &query, const CollectionRow &row)
{
    for (int c = 0; c < Col::Count; ++c)
        query.addBindValue(row.storeValue(Col::Index(c)));
}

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
    const bool removed = q.numRowsAffected() > 0;
    touchCollection();
    return removed;
}

bool TDataMod::storePersonalFields(const CollectionRow &row)
{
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
    for (int c = 0; c < Col::Count; ++c)
        positions[c] = record.indexOf(Col::name(Col::Index(c)));
    while (q.next()) {
        CollectionRow row;
        for (int c = 0; c < Col::Count; ++c)
            if (positions[c] >= 0)
                row.setFromStore(Col::Index(c), q.value(positions[c]));
        rows.push_back(std::move(row));
    }
    TitleOrder::placeAccentedTitles(
        rows, TitleOrder::Direction::Ascending, [](const CollectionRow &r) { return r.text(Col::NAME); },
        [](const CollectionRow &r) { return r.upc(); });
    return rows;
}
