// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TDataMod: many new profiles at once, for an import from another catalogue.
// Qt's per-value conversions cost more than the store itself here, so the
// rows go in through native statements.
#include "TDataMod.h"

#include "NativeStatement.h"
#include "base/MovaraError.h"
#include "SqlText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <exception>

namespace {

// Reads the UPCs a catalogue already has and inserts many titles and credits through reused native
// statements. A BulkInsert prepares its insert and, for a large import, drops some indexes before
// the first row; collection() and credits() then add rows, and finish() builds the indexes again.
// If finish() was not called, the destructor does it, unless an error is unwinding. The caller's
// savepoint must enclose the whole run, since it restores dropped indexes after a failure.
QSet<QString> textsOf(const QSqlDatabase &db, const char *sql)
{
    NativeStatement query(db, sql);
    QSet<QString> texts;
    while (query.next())
        texts.insert(query.stringColumn(0));
    return texts;
}

// Mark c + 1 belongs to Col::Index c, the numbering that BulkInsert::collection binds by.
QByteArray insertText()
{
    QStringList names;
    QStringList marks;
    for (int c = 0; c < Col::Count; ++c) {
        names << Col::name(Col::Index(c));
        marks << QStringLiteral("?");
    }
    return (QStringLiteral("INSERT INTO collection (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
            + marks.join(QLatin1Char(',')) + QLatin1Char(')'))
        .toUtf8();
}

} // namespace

QSet<QString> TDataMod::collectionUpcs() { return textsOf(m_db, "SELECT UPC FROM collection"); }

QSet<QString> TDataMod::creditedUpcs() { return textsOf(m_db, "SELECT DISTINCT UPC FROM actorassgn"); }

// Indexes are dropped only if the import reaches RowsWorthRebuilding and is at least as large as
// the present collection. With 8000 titles held, 7999 expected rows always leave them in place.
// Titles are counted only once the first test has passed.
TDataMod::BulkInsert::BulkInsert(TDataMod &dataMod, qsizetype expectedRows) : m_dataMod(dataMod)
{
    static const QByteArray InsertCollection = insertText();
    m_collection = std::make_unique<NativeStatement>(m_dataMod.m_db, InsertCollection.constData());
    if (expectedRows < RowsWorthRebuilding || expectedRows < m_dataMod.collectionCount())
        return;
    // The lookups of an import go by UPC, which these indexes do not lead with.
    m_droppedIndexes.drop(m_dataMod.m_db, DroppedIndexes::Which::TitleOrdersAndCredits);
}

// Remembers each index's own CREATE statement, so rebuild() restores it as this file had it; an
// index the file lacks is simply not in the list.
void TDataMod::DroppedIndexes::drop(const QSqlDatabase &db, Which which)
{
    NativeStatement indexes(db, which == Which::TitleOrders
                                    ? "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND name IN "
                                      "('collection_BYNAME', 'collection_BYNUM')"
                                    : "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND name IN "
                                      "('collection_BYNAME', 'collection_BYNUM', 'actorassgn_ID')");
    while (indexes.next())
        m_dropped.emplace_back(indexes.textColumn(0).toByteArray(), indexes.textColumn(1).toByteArray());
    // Dropping starts only after the listing has been read to its end, because SQLite refuses to
    // drop an index while a SELECT is still running on the connection.
    for (const auto &[name, statement] : m_dropped)
        NativeStatement(db, ("DROP INDEX " + name).constData()).run();
}

// The list is cleared after the last index is built, so a second call does nothing.
void TDataMod::DroppedIndexes::rebuild(const QSqlDatabase &db)
{
    for (const auto &[name, statement] : m_dropped)
        NativeStatement(db, statement.constData()).run();
    m_dropped.clear();
}

TDataMod::BulkInsert::~BulkInsert()
{
    // The insert statements are released first, so none is still held on the connection when the
    // indexes are built.
    m_collection.reset();
    for (std::unique_ptr<NativeStatement> &statement : m_credits)
        statement.reset();
    // While an error unwinds, the caller's savepoint brings the indexes back
    // with everything else.
    if (!m_droppedIndexes.empty() && std::uncaught_exceptions() == 0) {
        // An exception leaving a destructor would end the program, so an error here is dropped; a
        // caller that must know of it calls finish() itself.
        try {
            finish();
        } catch (const MovaraError &) {
        }
    }
    // Also runs while an error unwinds, but only if a title went in; credits alone do not set
    // m_inserted.
    if (m_inserted)
        m_dataMod.touchCollection();
}

void TDataMod::BulkInsert::finish() { m_droppedIndexes.rebuild(m_dataMod.m_db); }

// Binds every column for every row, so nothing from the previous row stays in the reused
// statement. SQLite numbers its parameters from 1, hence c + 1.
void TDataMod::BulkInsert::collection(const CollectionRow &row)
{
    // The values CollectionRow::storeValue gives, bound without a QVariant each.
    for (int c = 0; c < Col::Count; ++c) {
        const Col::Index column = Col::Index(c);
        const ColumnDef &def = Col::def(column);
        switch (def.kind) {
        case ColumnKind::Text:
        case ColumnKind::Memo: {
            const QString text = row.text(column);
            // Texts have no null case here: a blank one is bound as empty text, unlike the other
            // kinds.
            m_collection->bindText(c + 1, (def.width > 0 ? QStringView(text).left(def.width) : QStringView(text)).toUtf8());
            break;
        }
        case ColumnKind::Date:
            if (row.isBlank(column))
                m_collection->bindNull(c + 1);
            else
                bindDate(c + 1, row.date(column));
            break;
        case ColumnKind::Time:
            if (row.isBlank(column))
                m_collection->bindNull(c + 1);
            else
                m_collection->bindText(c + 1, row.storeValue(column).toString().toUtf8());
            break;
        case ColumnKind::Int16:
        case ColumnKind::Int32:
        case ColumnKind::Boolean:
            if (row.isBlank(column))
                m_collection->bindNull(c + 1);
            else
                m_collection->bindInteger(c + 1, row.integer(column));
            break;
        }
    }
    m_collection->run();
    m_inserted = true;
}

// The date must be valid; collection() binds null for a blank one before it gets here.
void TDataMod::BulkInsert::bindDate(int position, const QDate &date)
{
    // The ISO text of CollectionRow::storedDate, written directly for the years it has four digits for.
    const int year = date.year();
    if (year < 1000 || year > 9999) {
        m_collection->bindText(position, CollectionRow::storedDate(date).toString().toUtf8());
        return;
    }
    const int month = date.month();
    const int day = date.day();
    // Each digit is cut out by division: 9 March 2004 gives 2, 0, 0, 4, then 0, 3 and 0, 9, so
    // "2004-03-09".
    const char text[10] = {char('0' + year / 1000),      char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                           char('0' + year % 10),        '-',                         char('0' + month / 10),
                           char('0' + month % 10),       '-',                         char('0' + day / 10),
                           char('0' + day % 10)};
    // The array has no closing zero, so its length must be given.
    m_collection->bindText(position, QByteArrayView(text, 10));
}

// Inserts the credits in groups of up to CreditsPerStatement, cutting UPC and part to their column
// widths; an empty list runs nothing.
void TDataMod::BulkInsert::credits(const QString &upc, const std::vector<std::pair<int, QString>> &credits)
{
    const QByteArray boundUpc = SqlText::boundText(upc, Width::Upc).toUtf8();
    for (std::size_t start = 0; start < credits.size(); start += CreditsPerStatement) {
        const int count = int(std::min<std::size_t>(CreditsPerStatement, credits.size() - start));
        // Slot count - 1 keeps the statement for exactly count rows, prepared at first need. If
        // CreditsPerStatement were 10, 23 credits would run as 10, 10 and 3, using slots 9 and 2.
        std::unique_ptr<NativeStatement> &statement = m_credits[count - 1];
        if (!statement) {
            QStringList rows;
            for (int i = 0; i < count; ++i)
                rows << QStringLiteral("(?, ?, ?)");
            statement = std::make_unique<NativeStatement>(
                m_dataMod.m_db, (QStringLiteral("INSERT INTO actorassgn (UPC, ID, PART) VALUES ") + rows.join(QStringLiteral(", ")))
                                    .toUtf8()
                                    .constData());
        }
        for (int i = 0; i < count; ++i) {
            const auto &[actorId, part] = credits[start + i];
            // Row i owns parameters 3i + 1 to 3i + 3, so the third row (i = 2) binds 7, 8 and 9.
            statement->bindText(3 * i + 1, boundUpc);
            statement->bindInteger(3 * i + 2, actorId);
            statement->bindText(3 * i + 3, SqlText::boundText(part, Width::Role).toUtf8());
        }
        statement->run();
    }
}
