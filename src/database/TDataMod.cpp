// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TDataMod.h"

#include "Catalogue.h"
#include "NativeStatement.h"
#include "SqlText.h"
#include "base/MovaraError.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>

namespace {

// openCollectionQuery() joins these lines with line breaks, so a blank at a line's end makes no
// difference. Keep the ORDER BY clause alone on the last line, because fetchCollectionQuery() is
// given that line separately to learn the title order.
const QStringList InitialCollectionQuery{
    QStringLiteral("SELECT collection.UPC, collection.NAME, "),
    QStringLiteral("collection.COLLECTION_NUMBER, collection.PRODUCTION_YEAR,"),
    QStringLiteral("collection.DIRECTOR_ID"),
    QStringLiteral("FROM collection "),
    QStringLiteral("ORDER BY collection.NAME"),
};

// Guards names that are spliced into SQL text, since SQLite cannot bind a table or column name as
// a parameter.
bool isIdentifier(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(text).hasMatch();
}

// Accepts one word with an optional single length, so CHAR(35) passes while DECIMAL(10,2) and
// CHAR(35) NOT NULL do not: commas and blanks are refused.
bool isColumnType(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]+(\\([0-9]+\\))?$"));
    return re.match(text).hasMatch();
}

} // namespace

// Opens nothing yet; create() or checkUsable() does that. Qt registers connections by name, so the
// UUID keeps two modules in one process from replacing each other's connection.
TDataMod::TDataMod(const QString &applicationFolder, Access access, QObject *parent)
    : QObject(parent),
      m_access(access),
      m_connectionName(QStringLiteral("movara-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_databasePath(Catalogue::resolveAlias(Catalogue::Alias, applicationFolder)),
      m_collectionQuery(std::make_unique<TCollectionQuery>())
{
    // The filter is worked out at each evaluation, so a change to the title text or the overview
    // matches takes effect at the next refilter. The module owns the query, so the captured
    // pointer stays good.
    m_collectionQuery->setRecordFilter([this] { return titleAndOverviewFilter(); });
}

TDataMod::~TDataMod()
{
    // Closing tells the bound controls, which may read the store again; a
    // failure there has nowhere to go at release.
    try {
        m_collectionQuery->close();
    } catch (...) {
    }
    // Prepared statements go before the connection they were prepared on is closed.
    m_statements.clear();
    m_dataVersion.reset();
    if (m_db.isValid()) {
        // Whatever startTransaction() began and nobody committed is given up here.
        if (m_inTransaction)
            m_db.rollback();
        m_db.close();
    }
    // Qt wants no QSqlDatabase copy left when a connection is removed, so the member is emptied
    // first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void TDataMod::create(CollectionRows rows)
{
    // Both filters are reset before any row is read, so that the first opening shows the
    // collection unnarrowed.
    OverviewFilterActive = false;
    TitleFilterText.clear();

    openDatabase();
    // The stage moves on only after a step has succeeded; when a later step throws, stage() still
    // names the last one completed.
    m_stage = Stage::DatabaseOpen;

    // This comes before the table checks because the answer decides whether PART belongs to the
    // columns demanded of actorassgn. Under AsFound or ReadOnly a missing PART is accepted.
    bool hasRoles = ColumnExists(QStringLiteral("ACTORASSGN"), QStringLiteral("PART"));
    if (!hasRoles && m_access == Access::Upgrade) {
        AddColumn(QStringLiteral("ACTORASSGN"), QStringLiteral("PART"), QStringLiteral("CHAR(35)"));
        hasRoles = true;
    }
    m_stage = Stage::SchemaUpgraded;

    ProfileDisplayEnabled = true;

    for (const char *table : {"studios", "collection", "actors", "actorassgn", "directproduce"}) {
        const QString name = QLatin1String(table);
        QStringList columns = requiredColumns(name);
        if (name == QLatin1String("actorassgn") && hasRoles)
            columns << QStringLiteral("PART");
        checkTable(name, columns);
    }
    m_stage = Stage::TablesOpen;

    const QStringList opening = m_openingLines.isEmpty() ? InitialCollectionQuery : m_openingLines;
    if (rows == CollectionRows::Read) {
        openCollectionQuery(opening);
        m_openingRowsStamp = catalogueStamp();
    } else {
        // Only the statement is kept, for reopenCollectionQuery() to run later; no stamp is taken
        // because no rows are held.
        m_collectionQueryLines = opening;
    }
    m_stage = Stage::CollectionQueryOpen;

    checkTable(QStringLiteral("onlinelist"), requiredColumns(QStringLiteral("onlinelist")));
    // With the rows left unread the query is empty, and this does nothing.
    m_collectionQuery->first();

    OpenCredits(QString());

    Clauses = FilterClauseLists();
    ActorMatchCount = 0;
    ForceImageReload = true;
    m_stage = Stage::Complete;
}

void TDataMod::openDatabase()
{
    // The catalogue is never created here: a missing file is an error.
    const QFileInfo file(m_databasePath);
    if (!file.exists())
        throw MovaraError(Catalogue::missingText(m_databasePath));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // Without this option SQLite would take the whole URI for a plain file name and ignore the
    // mode given below. The mode matters because mode=rw, unlike Qt's default, does not create a
    // file that vanished after the check above.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    QUrl uri = QUrl::fromLocalFile(file.absoluteFilePath());
    uri.setScheme(QStringLiteral("file"));
    if (m_access != Access::ReadOnly)
        uri.setQuery(QStringLiteral("mode=rw"));
    else if (QFileInfo(file.absolutePath()).isWritable())
        uri.setQuery(QStringLiteral("mode=ro"));
    else
        // Nothing can change a file on read-only media, and a WAL catalogue
        // there cannot have the shared-memory file it would need otherwise.
        uri.setQuery(QStringLiteral("mode=ro&immutable=1"));
    m_db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    if (!m_db.open())
        throw MovaraError(SqlText::errorText(m_db.lastError()) + QStringLiteral("\r") + m_databasePath);
    // Reading the schema is the first access: it fails for a file that is not a catalogue.
    execText(m_access == Access::Upgrade ? QStringLiteral("PRAGMA journal_mode=WAL")
                                         : QStringLiteral("PRAGMA schema_version"));
    // Every commit waits for the disk, but those of a CommitBatch.
    execText(QStringLiteral("PRAGMA synchronous=FULL"));
    execText(QStringLiteral("PRAGMA read_uncommitted=1"));
    execText(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // Bulk list reads and large title lists touch many index pages; a 32 MB
    // page cache (filled only as used) keeps them out of the file system.
    execText(QStringLiteral("PRAGMA cache_size=-32768"));
}

// LIMIT 0 makes SQLite describe the columns without reading a row. A table that does not exist
// throws instead of giving false. Names compare without regard to case, as SQLite compares them.
bool TDataMod::ColumnExists(const QString &table, const QString &column)
{
    if (!isIdentifier(table))
        throw MovaraError(QStringLiteral("Invalid table name: %1").arg(table));
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(table)))
        fail(q.lastError());
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TDataMod::AddColumn(const QString &table, const QString &column, const QString &type)
{
    if (!isIdentifier(table) || !isIdentifier(column) || !isColumnType(type))
        throw MovaraError(QStringLiteral("Invalid column definition: %1 %2 %3").arg(table, column, type));
    execText(QStringLiteral("ALTER TABLE \"") + table + QStringLiteral("\"\nADD ") + column
             + QLatin1Char(' ') + type);
    // The cached statements were prepared against the old table layout; dropping them has each
    // prepared afresh at its next use. This also ends every reference prepared() has handed out.
    m_statements.clear();
}

QStringList TDataMod::requiredColumns(const QString &table)
{
    if (table == QLatin1String("collection")) {
        QStringList columns;
        for (int c = 0; c < Col::Count; ++c)
            columns << Col::name(Col::Index(c));
        return columns;
    }
    if (table == QLatin1String("actors"))
        return {QStringLiteral("ID"), QStringLiteral("FIRST_NAME"), QStringLiteral("LAST_NAME"),
                QStringLiteral("MIDDLE_NAME")};
    if (table == QLatin1String("actorassgn"))
        return {QStringLiteral("UPC"), QStringLiteral("ID"), QStringLiteral("NUM")};
    if (table == QLatin1String("studios"))
        return {QStringLiteral("ID"), QStringLiteral("NAME")};
    if (table == QLatin1String("directproduce"))
        return {QStringLiteral("ID"), QStringLiteral("FIRST_NAME"), QStringLiteral("LAST_NAME")};
    if (table == QLatin1String("onlinelist"))
        return {QStringLiteral("UPC"), QStringLiteral("NAME"), QStringLiteral("PRODUCTION_YEAR"),
                QStringLiteral("TIMESTAMP_D"), QStringLiteral("TIMESTAMP_T")};
    // registeredusers: present, its layout unused.
    return {QStringLiteral("*")};
}

// Compiling the SELECT is the whole test: a missing table or column fails it, and LIMIT 0 reads no
// row. Both arguments go into the text unchecked and unquoted, so pass only names fixed in the
// program.
void TDataMod::checkTable(const QString &table, const QStringList &columns)
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(columns.join(QStringLiteral(", ")), table)))
        fail(q.lastError());
}

void TDataMod::setShowYearInTitleList(bool show)
{
    // The query keeps its own copy of the setting, so both must change together. Nothing here
    // tells the controls; the caller has to have the titles drawn again.
    m_showYear = show;
    m_collectionQuery->setShowYear(show);
}

void TDataMod::fail(const QSqlError &error) const
{
    // Qt reports nothing for a statement on a connection that is not open.
    if (!m_db.isOpen())
        throw MovaraError(QStringLiteral("The catalogue %1 is not open.").arg(m_databasePath));
    throw MovaraError(SqlText::errorText(error));
}

// Gives one shared query for each SQL text, so a caller must be done with its result before the
// same text is asked for again. The hash holds shared pointers, which keeps a returned reference
// good while other statements are added, until m_statements is cleared. A statement that fails to
// prepare throws before it is stored.
QSqlQuery &TDataMod::prepared(const QString &sql)
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto query = std::make_shared<QSqlQuery>(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(sql))
            fail(query->lastError());
        it = m_statements.insert(sql, query);
    }
    return *it.value();
}

void TDataMod::exec(QSqlQuery &query)
{
    if (!query.exec())
        fail(query.lastError());
}

void TDataMod::execText(const QString &sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        fail(q.lastError());
}

int TDataMod::nextId(const QString &table) { return newIds(table).take(); }

bool TDataMod::idTaken(const QString &table, int id)
{
    QSqlQuery &taken = prepared(QStringLiteral("SELECT 1 FROM %1 WHERE ID = ?").arg(table));
    taken.addBindValue(id);
    exec(taken);
    const bool used = taken.next();
    // Resets the statement, since a SELECT left unfinished would hold its read on the catalogue
    // open.
    taken.finish();
    return used;
}

TDataMod::NewIds TDataMod::newIds(const QString &table)
{
    if (!isIdentifier(table))
        throw MovaraError(QStringLiteral("Invalid table name: %1").arg(table));
    QSqlQuery &count = prepared(QStringLiteral("SELECT COUNT(*), MAX(ID) FROM %1").arg(table));
    exec(count);
    count.next();
    const int rows = count.value(0).toInt();
    // MAX(ID) is NULL for an empty table and reads 0 here, so the first ID given is 1.
    const int maxId = count.value(1).toInt();
    count.finish();
    return NewIds(*this, table, rows, maxId);
}

TDataMod::NewIds::NewIds(TDataMod &dataMod, QString table, int count, int maxId)
    : m_dataMod(dataMod), m_table(std::move(table)), m_count(count), m_maxId(maxId)
{
}

int TDataMod::NewIds::take()
{
    const int candidate = m_count + 1;
    // With IDs 1, 2 and 7 the count is 3, so the next ID is 4, which is free. With 1, 2 and 4 the
    // candidate 4 is taken and the result is 5, one above the highest.
    const int id = m_dataMod.idTaken(m_table, candidate) ? m_maxId + 1 : candidate;
    // Counts the row the caller is about to insert. If that insert is left out, the count runs
    // ahead of the table for the rest of the run.
    ++m_count;
    m_maxId = std::max(m_maxId, id);
    return id;
}

std::vector<std::pair<QString, int>> TDataMod::tableCounts()
{
    std::vector<std::pair<QString, int>> counts;
    // Each count is a full COUNT(*), so the time grows with the size of the catalogue.
    for (const QString &table : Catalogue::TableNames) {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !q.next())
            fail(q.lastError());
        counts.emplace_back(table, q.value(0).toInt());
    }
    return counts;
}

// The tests run from the file inwards, and the first that fails decides the message: existence,
// size, opening, reading the schema, then the tables.
void TDataMod::checkUsable()
{
    if (!QFileInfo::exists(m_databasePath))
        throw MovaraError(Catalogue::missingText(m_databasePath));
    const auto unusable = [this](const QString &fault) {
        return MovaraError(Catalogue::unusableText(m_databasePath, fault));
    };
    // SQLite takes an empty file for an empty database; for a catalogue it is neither.
    if (QFileInfo(m_databasePath).size() == 0)
        throw unusable(QStringLiteral("the file is empty"));
    if (!m_db.isOpen()) {
        try {
            openDatabase();
        } catch (const MovaraError &e) {
            // The plain opening error is wrapped, so callers get the same form of message
            // whichever test failed.
            throw unusable(e.text());
        }
    }
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        throw unusable(SqlText::errorText(q.lastError()));
    QStringList present;
    // Table names are lower-cased because SQLite ignores their case while the search below does
    // not; the entries of Catalogue::TableNames must therefore be lower-case.
    while (q.next())
        present << q.value(0).toString().toLower();
    QStringList missing;
    for (const QString &table : Catalogue::TableNames)
        if (!present.contains(table))
            missing << table;
    if (missing.size() == 1)
        throw unusable(QStringLiteral("the table %1 is missing").arg(missing.first()));
    if (!missing.isEmpty())
        throw unusable(QStringLiteral("the tables %1 are missing").arg(missing.join(QStringLiteral(", "))));
}

void TDataMod::startTransaction()
{
    // Starts are not counted: after two starts the first commit() stores everything and the second
    // does nothing.
    if (m_inTransaction)
        return;
    if (!m_db.transaction())
        fail(m_db.lastError());
    m_inTransaction = true;
}

void TDataMod::commit()
{
    if (!m_inTransaction)
        return;
    // When the commit fails, the flag stays set, so the caller can still call rollback().
    if (!m_db.commit())
        fail(m_db.lastError());
    m_inTransaction = false;
    // Once the transaction has ended, commits of other connections become visible, so the next
    // name lookup must check its index again.
    m_nameIndexCheckedInTransaction = false;
}

void TDataMod::rollback()
{
    if (!m_inTransaction)
        return;
    // The flag is cleared before the store is asked, so the module counts the transaction as over
    // even when the rollback throws.
    m_inTransaction = false;
    m_nameIndexCheckedInTransaction = false;
    // The folded-name indexes may hold names inserted in this transaction, which are about to
    // vanish.
    forgetNameIndexes();
    if (!m_db.rollback())
        fail(m_db.lastError());
    touchCollection();
}

TDataMod::CommitBatch::CommitBatch(TDataMod &dataMod) : m_dataMod(dataMod)
{
    // Batches nest: only the first one switches the setting. The count goes up even on a closed
    // connection, so that it matches the destructor's.
    if (m_dataMod.m_commitBatches++ == 0 && m_dataMod.m_db.isOpen())
        QSqlQuery(QStringLiteral("PRAGMA synchronous=NORMAL"), m_dataMod.m_db).exec();
}

TDataMod::CommitBatch::~CommitBatch()
{
    // The count drops first in any case; only the end of the outermost batch, on an open
    // connection, restores the setting and runs the checkpoint.
    if (--m_dataMod.m_commitBatches != 0 || !m_dataMod.m_db.isOpen())
        return;
    // A checkpoint waits for the log to reach the disk before it copies it.
    QSqlQuery(QStringLiteral("PRAGMA synchronous=FULL"), m_dataMod.m_db).exec();
    QSqlQuery(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"), m_dataMod.m_db).exec();
}

TDataMod::Savepoint::Savepoint(TDataMod &dataMod)
    : m_dataMod(dataMod), m_name(QStringLiteral("movara_%1").arg(++dataMod.m_savepoints))
{
    // If this throws, the object was never built and its destructor does not run, so the open
    // count is raised only afterwards. The running number gives nested savepoints different names.
    m_dataMod.execText(QStringLiteral("SAVEPOINT ") + m_name);
    ++m_dataMod.m_openSavepoints;
}

TDataMod::Savepoint::~Savepoint()
{
    if (m_done)
        return;
    try {
        undo();
    } catch (...) {
        // Nothing more can be done here; the store keeps its own state.
    }
}

void TDataMod::Savepoint::keep()
{
    if (m_done)
        return;
    // A release the store refuses leaves the savepoint open, for the destructor to undo.
    m_dataMod.execText(QStringLiteral("RELEASE ") + m_name);
    m_done = true;
    m_dataMod.savepointClosed();
}

void TDataMod::Savepoint::undo()
{
    if (m_done)
        return;
    // Set before the store is asked, so that a failing undo is not tried a second time by the
    // destructor.
    m_done = true;
    m_dataMod.forgetNameIndexes();
    m_dataMod.savepointClosed();
    // ROLLBACK TO takes the changes back but leaves the savepoint on SQLite's stack; the RELEASE
    // after it removes it and, for an outermost savepoint, ends the transaction.
    m_dataMod.execText(QStringLiteral("ROLLBACK TO ") + m_name);
    m_dataMod.execText(QStringLiteral("RELEASE ") + m_name);
    // Rows may have returned to earlier values, so whatever was cached or shown since the
    // savepoint has to be read again.
    m_dataMod.touchCollection();
    m_dataMod.touchOnlineList();
}

void TDataMod::savepointClosed()
{
    // An inner savepoint going from 2 to 1, or the last one inside startTransaction(), leaves a
    // transaction open, and the index check made in it still holds.
    if (--m_openSavepoints == 0 && !m_inTransaction)
        m_nameIndexCheckedInTransaction = false;
}

void TDataMod::keepingWhatIsStored(const std::function<void()> &work)
{
    Savepoint savepoint(*this);
    try {
        work();
    } catch (...) {
        // The work's error is passed on only after its rows are released. Should keep() throw
        // here, its error replaces the first one and the savepoint's destructor undoes the work.
        savepoint.keep();
        throw;
    }
    savepoint.keep();
}

void TDataMod::touchCollection()
{
    // The number moves before the signal goes out, so a slot that compares collectionGeneration()
    // already sees its cache as outdated.
    ++m_collectionGeneration;
    Q_EMIT collectionChanged();
}
