// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "CalculatedNames.h"
#include "CatalogueRows.h"
#include "CollectionRow.h"
#include "TCollectionQuery.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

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

    // applicationFolder ends with a separator; the alias "movara" resolves to
    // the catalogue file in it.
    explicit TDataMod(const QString &applicationFolder, QObject *parent = nullptr);
    ~TDataMod() override;

    // The creation steps in order. Throws MovaraError at the failing step.
    void create();
    Stage stage() const { return m_stage; }
    QString databasePath() const { return m_databasePath; }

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
    QStringList collectionQueryLines() const { return m_collectionQueryLines; }
    // The record filter of qryCollection over one row.
    bool passesTitleAndOverview(const CollectionQueryRow &row) const;

    // --- collection table (tblCollection) ----------------------------------
    int collectionCount();
    std::optional<CollectionRow> findCollection(const QString &upc);
    // Inserts a new row; its UPC must not be in the table yet.
    void insertCollection(const CollectionRow &row);
    // Stores every column of an existing row (by its UPC).
    void storeCollection(const CollectionRow &row);
    bool deleteCollection(const QString &upc);
    void emptyCollection();
    // Every row in title order ("BYNAME"), or in ascending COLLECTION_NUMBER
    // order ("BYNUM").
    enum class CollectionOrder { ByName, ByNumber };
    void forEachCollection(CollectionOrder order, const std::function<void(const CollectionRow &)> &visit);
    std::vector<int> collectionNumbersAscending();
    // (UPC, OVERVIEW) of every row, in table order.
    void forEachOverview(const std::function<void(const QString &, const QString &)> &visit);
    // Changes whenever a write reaches `collection`, so callers may cache.
    quint64 collectionGeneration() const { return m_collectionGeneration; }

    // --- the report query (qryCollectionReport) ----------------------------
    std::vector<CollectionRow> runCollectionReport();

    // --- credits query (qryActorsMatch) ------------------------------------
    const std::vector<CreditRow> &OpenCredits(const QString &upc);
    const std::vector<CreditRow> &credits() const { return m_credits; }
    QString creditsUpc() const { return m_creditsUpc; }
    // Re-reads the credits of the same UPC (after the name format changed).
    void refreshCredits();

    // --- stars-in and directs queries --------------------------------------
    std::vector<TitleCreditRow> OpenStarsIn(int actorId);
    std::vector<TitleCreditRow> OpenDirects(int directorId);

    // --- studios (tblStudio) -----------------------------------------------
    std::vector<StudioRow> studios();          // "INDEX_NAME" order, studio filter applied
    QString LookupStudioName(int studioId);    // whole table, whatever the filter

    // --- actors (tblActors) ------------------------------------------------
    std::vector<ActorRow> actors();            // "INDEX_LAST_NAME" order, actor filter applied
    std::optional<ActorRow> findActor(int id);

    // --- directors (tblDirectProduce, tblDirectorMatch) --------------------
    std::vector<DirectorRow> directors();      // "NAME" order, director filter applied
    std::optional<DirectorRow> findDirector(int id);

    // --- online list (tblOnlineList) ---------------------------------------
    std::vector<OnlineListRow> onlineList();   // "INDEX_NAME" order, online filter applied
    int onlineListCount();

    // Rows of each of the seven tables, in schema order.
    std::vector<std::pair<QString, int>> tableCounts();

    // --- new IDs -----------------------------------------------------------
    // Row count + 1, unless that ID is taken; then max(ID) + 1.
    int nextId(const QString &table);

    // --- transactions (one at a time) --------------------------------------
    bool inTransaction() const { return m_inTransaction; }
    void startTransaction();
    void commit();
    void rollback();

Q_SIGNALS:
    // A write reached `collection`.
    void collectionChanged();

private:
    QSqlQuery &prepared(const QString &sql);
    void exec(QSqlQuery &query);
    void execText(const QString &sql);
    void checkTable(const QString &table, const QStringList &columns);
    void openDatabase();
    void touchCollection();
    CollectionRow collectionFromQuery(const QSqlQuery &query) const;
    ActorRow actorFromQuery(const QSqlQuery &query) const;
    void bindCollection(QSqlQuery &query, const CollectionRow &row);

    QString m_connectionName;
    QString m_databasePath;
    QSqlDatabase m_db;
    Stage m_stage = Stage::Closed;
    std::unique_ptr<TCollectionQuery> m_collectionQuery;
    QStringList m_collectionQueryLines;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;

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
};
