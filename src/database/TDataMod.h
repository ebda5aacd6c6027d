// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "BackupSteps.h"
#include "CalculatedNames.h"
#include "CatalogueRows.h"
#include "CollectionRow.h"
#include "FoldedNames.h"
#include "TCollectionQuery.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class NativeStatement;
class QSqlError;
class QSqlQuery;
struct sqlite3;

// The six filter clause lists the filter pages keep and the collection query
// joins, in this order.
struct FilterClauseLists
{
    QStringList genre;
    QStringList studio;
    QStringList actor;
    QStringList director;
    QStringList video;
    QStringList other;

    bool allEmpty() const
    {
        return genre.isEmpty() && studio.isEmpty() && actor.isEmpty() && director.isEmpty()
            && video.isEmpty() && other.isEmpty();
    }
};

// The data module: the only owner of the catalogue connection and of every
// statement run on it. Everything runs on the user-interface thread.
//
// Errors: every operation that reaches the store throws MovaraError carrying
// the store's own message; nothing is caught here. create() stops at the step
// that failed and leaves the module in that partly opened state.
class TDataMod : public QObject
{
    Q_OBJECT
public:
    enum class Stage { Closed, DatabaseOpen, SchemaUpgraded, TablesOpen, CollectionQueryOpen, Complete };

    // How the catalogue is opened.
    enum class Access {
        // The program: reads and writes; creation adds actorassgn.PART when it
        // is missing and switches the journal to WAL.
        Upgrade,
        // Writes only what the caller stores: schema and journal stay as found.
        AsFound,
        // Never writes. When the catalogue's folder cannot be written (read-only
        // media) the file is opened as immutable, so a WAL catalogue still reads.
        ReadOnly,
    };

    // applicationFolder ends with a separator; the alias "movara" resolves to
    // the catalogue file in it.
    explicit TDataMod(const QString &applicationFolder, Access access = Access::Upgrade,
                      QObject *parent = nullptr);
    ~TDataMod() override;

    // What creation does with the collection query: the program reads its
    // rows; a command that shows no titles leaves it closed, with its
    // statement set (reopenCollectionQuery() reads them), and reads none.
    enum class CollectionRows { Read, LeftUnread };
    // The creation steps in order. Throws MovaraError at the failing step; a
    // missing catalogue file fails the first step with Catalogue::missingText.
    // Without Access::Upgrade, a catalogue without actorassgn.PART is read as
    // found: its credits have blank roles.
    void create(CollectionRows rows = CollectionRows::Read);
    Stage stage() const { return m_stage; }
    QString databasePath() const { return m_databasePath; }

    // Checks that the catalogue is a database holding the seven tables, opening
    // it when it is not open yet; changes nothing. Throws MovaraError with
    // Catalogue::missingText or Catalogue::unusableText.
    void checkUsable();

    // --- schema -----------------------------------------------------------
    bool ColumnExists(const QString &table, const QString &column);
    void AddColumn(const QString &table, const QString &column, const QString &type);

    // --- settings the calculated fields read -------------------------------
    void setShowYearInTitleList(bool show);
    bool showYearInTitleList() const { return m_showYear; }
    void setActorNameFormat(CalculatedNames::ActorNameFormat format) { m_nameFormat = format; }
    CalculatedNames::ActorNameFormat actorNameFormat() const { return m_nameFormat; }

    // --- shared state ------------------------------------------------------
    QString TitleFilterText;          // upper-cased (TextMatch::upperAZ) by its owner
    bool OverviewFilterActive = false;
    QSet<QString> OverviewMatches;    // UPCs whose overview matches
    bool ProfileDisplayEnabled = true;
    bool ForceImageReload = true;
    FilterClauseLists Clauses;
    int ActorMatchCount = 0;
    QString OrderLine = QStringLiteral("ORDER BY COLLECTION.NAME");

    // Record filters of the smaller tables: on while the text is not empty.
    void setActorFilter(const QString &text) { m_actorFilter = text; }
    void setDirectorFilter(const QString &text) { m_directorFilter = text; }
    void setStudioFilter(const QString &text) { m_studioFilter = text; }
    void setOnlineListFilter(const QString &text) { m_onlineListFilter = text; }
    QString actorFilter() const { return m_actorFilter; }
    QString directorFilter() const { return m_directorFilter; }
    QString studioFilter() const { return m_studioFilter; }
    QString onlineListFilter() const { return m_onlineListFilter; }

    // --- the collection query (qryCollection) ------------------------------
    TCollectionQuery &qryCollection() { return *m_collectionQuery; }
    // Runs the given lines (joined with line breaks) as the collection query.
    void openCollectionQuery(const QStringList &lines);
    // Closes and reopens it with its current statement.
    void reopenCollectionQuery();
    // Opens it holding at most the title with this UPC (exact match), for a
    // command about one title; its statement stays as it was.
    void openCollectionQueryOf(const QString &upc);
    QStringList collectionQueryLines() const { return m_collectionQueryLines; }
    // The statement create() opens the collection query with (the initial
    // text when none is set). Start-up sets the one its first activation
    // runs, so that the collection is read once.
    void setOpeningStatement(const QStringList &lines) { m_openingLines = lines; }
    // When `lines` are the opening statement, the collection query still
    // holds its rows and nothing was written to the catalogue since they were
    // read: re-evaluates the record filter over them and returns true.
    // Otherwise changes nothing and returns false (the caller runs the query).
    bool keepOpeningRowsFor(const QStringList &lines);
    // The record filter of qryCollection: the title filter text and, while
    // the overview filter is active, its match list.
    CollectionRecordFilter titleAndOverviewFilter();

    // --- collection table (tblCollection) ----------------------------------
    // Counted once per change of `collection` (by this module or by another
    // connection).
    int collectionCount();
    std::optional<CollectionRow> findCollection(const QString &upc);
    // Inserts a new row; its UPC must not be in the table yet.
    void insertCollection(const CollectionRow &row);
    // Stores every column of an existing row (by its UPC).
    void storeCollection(const CollectionRow &row);
    bool deleteCollection(const QString &upc);
    // Stores LOANED_TO, LOANED_TO_LAST, COLLECTION_NUMBER, REVIEW_ID,
    // LOANED_DUE and PURCH_DATE of row into the row with its UPC; false when
    // no row has that UPC. The other columns are left alone.
    bool storePersonalFields(const CollectionRow &row);
    // Personal fields of many rows, stored as storePersonalFields would store
    // each entry in turn (of a UPC given twice the later entry wins), but all
    // at the end, in the order the store keeps its rows and only where a
    // value changes, so that a large listing costs in proportion to its
    // size. Holds about 40 bytes an entry and its two borrowers.
    // Indexes dropped for a bulk write and built again once at its end: far
    // cheaper than growing them row by row. Both run inside the caller's
    // savepoint, whose rollback brings the indexes back with everything else.
    class DroppedIndexes
    {
    public:
        // The title-order indexes; with credits, also the index of the
        // credits by actor. Those the catalogue lacks are passed over.
        enum class Which { TitleOrders, TitleOrdersAndCredits };
        void drop(const QSqlDatabase &db, Which which);
        // Builds the dropped indexes again. Throws MovaraError.
        void rebuild(const QSqlDatabase &db);
        bool empty() const { return m_dropped.empty(); }

    private:
        // Name and statement of each index dropped.
        std::vector<std::pair<QByteArray, QByteArray>> m_dropped;
    };

    class PersonalFieldsStore
    {
    public:
        explicit PersonalFieldsStore(TDataMod &dataMod);
        ~PersonalFieldsStore();
        // False, and nothing kept, when no row has that UPC. Throws MovaraError.
        bool add(const QString &upc, const QString &loanedTo, const QString &loanedToLast, int collectionNumber,
                 int review, const QDate &loanDue, const QDate &purchased);
        // Writes what was added and forgets it. Throws MovaraError. Where
        // the numbers of many titles change, the title-order indexes are
        // built again at the end instead of changed entry by entry.
        void store();

    private:
        struct Entry;
        static constexpr qsizetype NumbersWorthRebuilding = 1000;
        // How many of the kept rows get another collection number, when
        // they are a quarter of the titles or more; otherwise 0.
        qsizetype changedNumbers();
        TDataMod &m_dataMod;
        std::unique_ptr<NativeStatement> m_find;
        // A deque grows without copying what it holds: a million entries never stand twice.
        std::deque<Entry> m_entries;
        std::vector<char> m_texts;
    };
    void emptyCollection();
    // Every row in title order ("BYNAME"), or in ascending COLLECTION_NUMBER
    // order ("BYNUM").
    enum class CollectionOrder { ByName, ByNumber };
    void forEachCollection(CollectionOrder order, const std::function<void(const CollectionRow &)> &visit);
    std::vector<int> collectionNumbersAscending();
    // The personal fields of one row as the collection listing carries them:
    // blank numbers read 0, blank dates are invalid. The texts are UTF-8 and
    // valid only during the visit.
    struct ListingFields
    {
        QByteArrayView upc;
        QByteArrayView loanedTo;
        QByteArrayView loanedToLast;
        int collectionNumber = 0;
        int review = 0;
        QDate loanDue;
        QDate purchased;
    };
    // Every row in title order ("BYNAME"), read straight from the store one
    // row at a time; the values are those findCollection would give.
    void forEachListingEntry(const std::function<void(const ListingFields &)> &visit);
    // (UPC, OVERVIEW) of every row, in table order.
    void forEachOverview(const std::function<void(const QString &, const QString &)> &visit);
    // Changes whenever a write reaches `collection`, so callers may cache.
    quint64 collectionGeneration() const { return m_collectionGeneration; }

    // --- many new profiles at once (an import; DataModImport.cpp) ----------
    // The UPCs of every row of `collection`, and those that have credits.
    QSet<QString> collectionUpcs();
    QSet<QString> creditedUpcs();
    // Inserts new collection rows and credits straight on SQLite, with the
    // values insertCollection and insertCredit would store, while it lives
    // (inside the caller's savepoint); the rows' UPCs must not be in the table.
    // Controls hear of the change once, when it ends. Throws MovaraError
    // with the store's message.
    //
    // When the rows to come are many and at least as many as the collection
    // holds, the indexes that serve only reading orders are dropped and built
    // again by finish(), which the caller runs before it keeps its savepoint:
    // building an index once is far cheaper than growing it row by row.
    class BulkInsert
    {
    public:
        BulkInsert(TDataMod &dataMod, qsizetype expectedRows);
        ~BulkInsert();
        BulkInsert(const BulkInsert &) = delete;
        BulkInsert &operator=(const BulkInsert &) = delete;
        void collection(const CollectionRow &row);
        // The credits of one UPC, in their order (actor ID and role each).
        void credits(const QString &upc, const std::vector<std::pair<int, QString>> &credits);
        // Builds the dropped indexes again.
        void finish();

    private:
        // Several credits go in by one statement: the table's AUTOINCREMENT
        // bookkeeping then runs once for them.
        static constexpr int CreditsPerStatement = 8;
        static constexpr qsizetype RowsWorthRebuilding = 1000;
        void bindDate(int position, const QDate &date);
        TDataMod &m_dataMod;
        std::unique_ptr<NativeStatement> m_collection;
        std::unique_ptr<NativeStatement> m_credits[CreditsPerStatement];
        DroppedIndexes m_droppedIndexes;
        bool m_inserted = false;
    };

    // --- the report query (qryCollectionReport) ----------------------------
    std::vector<CollectionRow> runCollectionReport();

    // --- credits query (qryActorsMatch) ------------------------------------
    const std::vector<CreditRow> &OpenCredits(const QString &upc);
    // The credits of a UPC in credit order (NUM), without touching the
    // credits query that the display shows.
    std::vector<CreditRow> creditsOf(const QString &upc);
    // Credits are removed and added by exact, case-sensitive UPC.
    void deleteCredits(const QString &upc);
    // NUM is given by the table, so credits keep the order of insertion.
    void insertCredit(const QString &upc, int actorId, const QString &part);
    // One credit, by its UPC and NUM; false when there is no such row.
    bool deleteCredit(const QString &upc, int num);
    // PART of one credit, cut to its width; false when there is no such row.
    bool storeCreditPart(const QString &upc, int num, const QString &part);
    const std::vector<CreditRow> &credits() const { return m_credits; }
    QString creditsUpc() const { return m_creditsUpc; }
    // Re-reads the credits of the same UPC (after the name format changed).
    void refreshCredits();

    // --- stars-in and directs queries --------------------------------------
    // hiddenTitles, when not empty, is the collection query's adult condition
    // (built from integers only); the titles it keeps out stay out here too.
    std::vector<TitleCreditRow> OpenStarsIn(int actorId, const QString &hiddenTitles = QString());
    std::vector<TitleCreditRow> OpenDirects(int directorId, const QString &hiddenTitles = QString());

    // --- studios (tblStudio) -----------------------------------------------
    std::vector<StudioRow> studios();          // "INDEX_NAME" order, studio filter applied
    QString LookupStudioName(int studioId);    // whole table, whatever the filter

    // Name lookups of the profile reader, the name tables and the actor
    // dialog: the whole value of each name, compared by its full Unicode case
    // fold (FoldedNames). The first matching row in ID order wins. They keep
    // an index of each table's folded names in memory, built on first use;
    // it follows the inserts below, is built again after any other change of
    // these tables (renames, an undone savepoint or transaction), and after
    // another connection changed the catalogue.
    std::optional<int> findStudioId(const QString &name);
    void insertStudio(int id, const QString &name);
    std::optional<int> findDirectorId(const QString &first, const QString &last);
    void insertDirector(int id, const QString &first, const QString &last);
    std::optional<int> findActorId(const QString &first, const QString &middle, const QString &last);
    void insertActor(int id, const QString &first, const QString &middle, const QString &last);
    // The same lookups with every letter compared exactly, case included.
    std::optional<int> findDirectorIdExact(const QString &first, const QString &last);
    std::optional<int> findActorIdExact(const QString &first, const QString &middle, const QString &last);
    // Renames the row with that ID (every title showing it follows); false when there is none.
    bool storeDirectorNames(int id, const QString &first, const QString &last);
    bool storeActorNames(int id, const QString &first, const QString &middle, const QString &last);

    // --- actors (tblActors) ------------------------------------------------
    std::vector<ActorRow> actors();            // "INDEX_LAST_NAME" order, actor filter applied
    std::optional<ActorRow> findActor(int id);

    // --- directors (tblDirectProduce, tblDirectorMatch) --------------------
    std::vector<DirectorRow> directors();      // "NAME" order, director filter applied
    std::optional<DirectorRow> findDirector(int id);

    // --- online list (tblOnlineList) ---------------------------------------
    std::vector<OnlineListRow> onlineList();   // "INDEX_NAME" order, online filter applied
    int onlineListCount();
    // The first row with exactly this UPC, whatever the online filter.
    std::optional<OnlineListRow> findOnlineList(const QString &upc);
    // The keys of the rows that pass the online filter, in "INDEX_NAME"
    // order, for views that read the rows one at a time. A key stays valid
    // until the rows change (onlineListChanged).
    std::vector<qint64> onlineListKeys();
    // The row with that key; none when the key no longer names a row.
    std::optional<OnlineListRow> onlineListRow(qint64 key);
    void emptyOnlineList();
    void insertOnlineList(const OnlineListRow &row);
    // The same for many rows, in statements of up to OnlineListBatch rows.
    static constexpr int OnlineListBatch = 100;
    void insertOnlineList(const std::vector<OnlineListRow> &rows);
    // Controls showing onlinelist follow onlineListChanged. While held (the
    // holds nest), changes are only noted; the last release reports them once.
    void holdOnlineListControls();
    void releaseOnlineListControls();

    // Rows of each of the seven tables, in schema order.
    std::vector<std::pair<QString, int>> tableCounts();

    // --- new IDs -----------------------------------------------------------
    // Row count + 1, unless that ID is taken; then max(ID) + 1.
    int nextId(const QString &table);

    // nextId's rule for a run of inserts into one table, without counting the
    // table again for each: every take() must be followed by the insert of
    // that ID before the next take().
    class NewIds
    {
    public:
        int take();

    private:
        friend class TDataMod;
        NewIds(TDataMod &dataMod, QString table, int count, int maxId);
        TDataMod &m_dataMod;
        QString m_table;
        int m_count;
        int m_maxId;
    };
    NewIds newIds(const QString &table);

    // --- transactions (one at a time) --------------------------------------
    bool inTransaction() const { return m_inTransaction; }
    void startTransaction();
    void commit();
    void rollback();

    // A savepoint: nested inside an open transaction, otherwise a transaction
    // of its own. keep() releases it (and commits when it is the outermost);
    // when the store refuses, it throws MovaraError and the savepoint stays
    // open to be undone. undo() rolls everything since it back. The destructor undoes a
    // savepoint that was neither kept nor undone, and never throws.
    class Savepoint
    {
    public:
        explicit Savepoint(TDataMod &dataMod);
        ~Savepoint();
        Savepoint(const Savepoint &) = delete;
        Savepoint &operator=(const Savepoint &) = delete;
        void keep();
        void undo();

    private:
        TDataMod &m_dataMod;
        QString m_name;
        bool m_done = false;
    };

    // Many commits in a row, each of which stands on its own (a refresh of
    // many profiles): while it lives a commit does not wait for the disk; its
    // end waits once for all of them. A crash keeps the file consistent
    // either way; a power cut may lose the commits of a batch not yet ended.
    // Never throws.
    class CommitBatch
    {
    public:
        explicit CommitBatch(TDataMod &dataMod);
        ~CommitBatch();
        CommitBatch(const CommitBatch &) = delete;
        CommitBatch &operator=(const CommitBatch &) = delete;

    private:
        TDataMod &m_dataMod;
    };

    // Runs work inside one savepoint (for speed) and keeps what it stored,
    // also when it throws; the error then goes on to the caller.
    void keepingWhatIsStored(const std::function<void()> &work);

    // --- backups and restores (DataModBackup.cpp) --------------------------
    // Rows were inserted, changed or deleted through this module since
    // create() opened the catalogue (changes rolled back count too).
    bool changedSinceOpen() const;
    // Writes a copy of the open catalogue to path, which must not exist:
    // SQLite's online backup inside one read transaction, so what other
    // connections write meanwhile stays out of it. The copy is one file
    // (rollback journal), has passed PRAGMA quick_check and holds the seven
    // tables. Refused while a transaction of this module is open. Returns the
    // number of titles in the copy. Throws MovaraError; then no copy is left.
    int BackUpTo(const QString &path, const BackupSteps &steps = {});
    // Ends every statement, checkpoints the WAL into the catalogue file and
    // closes the connection (stage Closed); create() opens it again. Bound
    // controls hear the collection query close. Throws MovaraError, staying
    // open, while a transaction is open (BusyMessage) or when another
    // connection keeps the checkpoint from reaching the end of the WAL
    // (InUseMessage). A checkpoint the store cannot do at all (a file damaged
    // inside) does not keep it from closing.
    void closeForReplace();

    // Files apart from the open catalogue, each on a short connection of its
    // own that never writes to it. checkCatalogueFile runs quick_check or the
    // full integrity_check and looks for the seven tables with the columns
    // the program reads; it returns the number of titles. copyCatalogueFile
    // writes a copy of from to the new file to as BackUpTo does and returns
    // the titles in it. Both throw MovaraError with a text that names the file
    // and the reason; a failed copy leaves nothing at to.
    enum class FileCheck { Quick, Full };
    static int checkCatalogueFile(const QString &path, FileCheck check);
    static int copyCatalogueFile(const QString &from, const QString &to, const BackupSteps &steps = {});
    inline static const QString BusyMessage =
        QStringLiteral("The catalogue cannot be copied or replaced while changes to it are under way.");
    inline static const QString InUseMessage =
        QStringLiteral("The catalogue cannot be replaced while another program is using it.");

Q_SIGNALS:
    // A write reached `collection`.
    void collectionChanged();
    // The rows of onlinelist changed.
    void onlineListChanged();

private:
    // Throws the store's message; on a catalogue that never opened, says so.
    [[noreturn]] void fail(const QSqlError &error) const;
    QSqlQuery &prepared(const QString &sql);
    void exec(QSqlQuery &query);
    void execText(const QString &sql);
    void checkTable(const QString &table, const QStringList &columns);
    // The seven tables in schema order, and the columns of each the program
    // reads without the one the schema upgrade adds (actorassgn.PART).
    static QStringList requiredColumns(const QString &table);
    // The seven tables of a file open on db, and its number of titles.
    static int checkTablesAndCount(sqlite3 *db, const QString &path);
    // The copy of source (inside a read transaction) at a new path, in one
    // file, checked; nothing is left at path when it fails.
    static int writeCopy(sqlite3 *source, const QString &path, const BackupSteps &steps);
    void openDatabase();
    void touchCollection();
    CollectionRow collectionFromQuery(const QSqlQuery &query) const;
    ActorRow actorFromQuery(const QSqlQuery &query) const;
    DirectorRow directorFromQuery(const QSqlQuery &query) const;
    bool idTaken(const QString &table, int id);
    // Runs the query and gives the first column of its first row.
    std::optional<int> firstInteger(QSqlQuery &query);
    void touchOnlineList();
    void bindCollection(QSqlQuery &query, const CollectionRow &row);
    // What the catalogue holds, as far as a cache can tell: while the stamp
    // stays the same, neither this module nor another connection has written
    // to any table.
    struct CatalogueStamp
    {
        quint64 generation = 0;    // this module's writes to `collection`
        qint64 dataVersion = -1;   // other connections' commits
        qint64 totalChanges = -1;  // rows this connection changed in any table
        bool sameCollection(const CatalogueStamp &o) const
        {
            return generation == o.generation && dataVersion == o.dataVersion;
        }
        bool operator==(const CatalogueStamp &) const = default;
    };
    CatalogueStamp catalogueStamp();
    // Runs the statement (with the UPC bound, when given) as the collection
    // query; on failure the query is closed.
    // `orderLine` is the statement's last line, which says its title order.
    void fetchCollectionQuery(const QByteArray &sql, const QString *boundUpc, const QString &orderLine);
    void readCollectionQuery(const QByteArray &sql, const QString *boundUpc, const QString &orderLine);

    // The three tables whose names are matched by their case fold.
    enum class NameTable { Studios, Directors, Actors };
    // The table's index, built first when it is not (or no longer) current.
    FoldedNameIndex &nameIndex(NameTable table);
    std::optional<int> findByFoldedNames(NameTable table, const QStringList &names);
    // The first `count` names of the row with that ID.
    std::optional<QStringList> namesOf(NameTable table, int id, int count);
    void namesInserted(NameTable table, const QStringList &names, int id);
    void forgetNameIndexes();
    void savepointClosed();

    Access m_access;
    QString m_connectionName;
    QString m_databasePath;
    QSqlDatabase m_db;
    Stage m_stage = Stage::Closed;
    std::unique_ptr<TCollectionQuery> m_collectionQuery;
    QStringList m_collectionQueryLines;
    QStringList m_openingLines;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    std::unique_ptr<NativeStatement> m_dataVersion;

    bool m_showYear = false;
    CalculatedNames::ActorNameFormat m_nameFormat = CalculatedNames::ActorNameFormat::FirstMiddleLast;
    QString m_actorFilter;
    QString m_directorFilter;
    QString m_studioFilter;
    QString m_onlineListFilter;

    std::vector<CreditRow> m_credits;
    QString m_creditsUpc;
    bool m_inTransaction = false;
    quint64 m_collectionGeneration = 0;
    std::optional<CatalogueStamp> m_countStamp;
    int m_count = 0;
    // Set while the collection query holds the rows of its opening statement.
    std::optional<CatalogueStamp> m_openingRowsStamp;
    QSet<QString> m_keyedOverviewMatches;
    quint64 m_overviewMatchesKey = 0;
    int m_onlineListHolds = 0;
    bool m_onlineListPending = false;
    int m_savepoints = 0;
    FoldedNameIndex m_nameIndexes[3];
    // PRAGMA data_version when the indexes were last found current. Inside a
    // transaction of this connection, another's commits stay unseen, so one
    // check in it is enough.
    std::optional<qint64> m_nameIndexVersion;
    bool m_nameIndexCheckedInTransaction = false;
    int m_openSavepoints = 0;
    int m_commitBatches = 0;
};
