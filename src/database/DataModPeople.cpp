// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TDataMod: actors, credits, directors and studios, with their calculated
// names and record filters.
#include "TDataMod.h"

#include "SqlText.h"
#include "TextMatch.h"
#include "base/MovaraError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using CalculatedNames::actorFullName;
using CalculatedNames::directorFullName;

// Expects ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME in this order, which differs from the order that
// the actor list is sorted by. The full name is calculated on each read from m_nameFormat, so rows
// already handed out keep the format they were read with.
ActorRow TDataMod::actorFromQuery(const QSqlQuery &q) const
{
    ActorRow a;
    a.id = q.value(0).toInt();
    a.firstName = q.value(1).toString();
    a.middleName = q.value(2).toString();
    a.lastName = q.value(3).toString();
    a.fullName = actorFullName(m_nameFormat, a.firstName, a.middleName, a.lastName,
                               CalculatedNames::FullNameWidth);
    return a;
}

DirectorRow TDataMod::directorFromQuery(const QSqlQuery &q) const
{
    DirectorRow d{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), QString()};
    d.fullName = directorFullName(d.firstName, d.lastName);
    return d;
}

// An inner join: a credit whose ID has no row in actors is left out of the result, though it is
// still in actorassgn. NUM sets the order and, together with the UPC, is what deleteCredit() and
// storeCreditPart() use to find a credit.
std::vector<CreditRow> TDataMod::creditsOf(const QString &upc)
{
    QSqlQuery &q = prepared(QStringLiteral(
        "select actors.*, actorassgn.* from actors, actorassgn\n"
        "where actorassgn.upc = :UPC\n"
        "and actorassgn.ID = actors.ID\n"
        "order by actorassgn.NUM"));
    q.bindValue(QStringLiteral(":UPC"), upc);
    exec(q);
    // A catalogue from before roles, read as found, has no PART: its roles are blank.
    const int part = q.record().indexOf(QStringLiteral("PART"));
    std::vector<CreditRow> credits;
    while (q.next()) {
        CreditRow c;
        // Both tables have an ID column, and a lookup by name finds the first, that of actors.
        c.id = q.value(QStringLiteral("ID")).toInt();
        c.firstName = q.value(QStringLiteral("FIRST_NAME")).toString();
        c.lastName = q.value(QStringLiteral("LAST_NAME")).toString();
        c.middleName = q.value(QStringLiteral("MIDDLE_NAME")).toString();
        c.upc = q.value(QStringLiteral("UPC")).toString();
        // Taken by position because the name ID already leads to the actors column. Both tables
        // are selected with *, so a column added to actors, or put earlier in actorassgn, moves
        // what position 5 holds.
        c.assignedId = q.value(5).toInt();
        c.num = q.value(QStringLiteral("NUM")).toInt();
        c.part = part < 0 ? QString() : q.value(part).toString();
        c.fullName = actorFullName(m_nameFormat, c.firstName, c.middleName, c.lastName,
                                   CalculatedNames::CreditsFullNameWidth);
        credits.push_back(std::move(c));
    }
    q.finish();
    return credits;
}

// The returned reference is to m_credits itself, so the next OpenCredits() or refreshCredits()
// replaces its rows under the caller. The UPC is remembered for refreshCredits(); creditsOf()
// reads the same rows without touching either member.
const std::vector<CreditRow> &TDataMod::OpenCredits(const QString &upc)
{
    m_creditsUpc = upc;
    m_credits = creditsOf(upc);
    return m_credits;
}

// Like the other credit writes below, this changes the table only. m_credits keeps the old rows
// until refreshCredits() or OpenCredits() reads them again.
void TDataMod::deleteCredits(const QString &upc)
{
    QSqlQuery &q = prepared(QStringLiteral("DELETE FROM actorassgn WHERE UPC = ?"));
    q.addBindValue(SqlText::boundText(upc));
    exec(q);
}

// NUM is not supplied here, so its value is left to the table's definition. The texts are cut to
// their column widths before they are bound.
void TDataMod::insertCredit(const QString &upc, int actorId, const QString &part)
{
    QSqlQuery &q = prepared(QStringLiteral("INSERT INTO actorassgn (UPC, ID, PART) VALUES (?, ?, ?)"));
    q.addBindValue(SqlText::boundText(upc, Width::Upc));
    q.addBindValue(actorId);
    q.addBindValue(SqlText::boundText(part, Width::Role));
    exec(q);
}

bool TDataMod::deleteCredit(const QString &upc, int num)
{
    QSqlQuery &q = prepared(QStringLiteral("DELETE FROM actorassgn WHERE UPC = ? AND NUM = ?"));
    q.addBindValue(SqlText::boundText(upc));
    q.addBindValue(num);
    exec(q);
    return q.numRowsAffected() > 0;
}

// SQLite counts the rows an UPDATE matches, even if the new value equals the old one. True
// therefore means that the credit exists, not that its part changed.
bool TDataMod::storeCreditPart(const QString &upc, int num, const QString &part)
{
    QSqlQuery &q = prepared(QStringLiteral("UPDATE actorassgn SET PART = ? WHERE UPC = ? AND NUM = ?"));
    q.addBindValue(SqlText::boundText(part, Width::Role));
    q.addBindValue(SqlText::boundText(upc));
    q.addBindValue(num);
    exec(q);
    return q.numRowsAffected() > 0;
}

// The caller binds the values first. No row gives nullopt, but a row holding NULL gives 0, because
// a null QVariant converts to 0: a MAX(ID) over an empty table would return 0, not nullopt.
std::optional<int> TDataMod::firstInteger(QSqlQuery &q)
{
    exec(q);
    std::optional<int> id;
    if (q.next())
        id = q.value(0).toInt();
    q.finish();
    return id;
}

namespace {

struct NameTableText
{
    const char *everyRow;   // ID, then the names
    const char *oneRow;     // the names of the row with an ID
};

// Indexed by the number of a NameTable value, with no range check: 0 is studios, 1 directors, 2
// actors. A new enumerator needs its entry at the same position. Within an entry both texts must
// give the names in the order the find and insert methods pass them: first, middle, last.
const NameTableText &textOf(int table)
{
    static const NameTableText Texts[] = {
        {"SELECT ID, NAME FROM studios", "SELECT NAME FROM studios WHERE ID = ?"},
        {"SELECT ID, FIRST_NAME, LAST_NAME FROM directproduce",
         "SELECT FIRST_NAME, LAST_NAME FROM directproduce WHERE ID = ?"},
        {"SELECT ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME FROM actors",
         "SELECT FIRST_NAME, MIDDLE_NAME, LAST_NAME FROM actors WHERE ID = ?"},
    };
    return Texts[table];
}

} // namespace

FoldedNameIndex &TDataMod::nameIndex(NameTable table)
{
    // Another connection's commit changes data_version; the indexes may then be stale.
    const bool inTransaction = m_inTransaction || m_openSavepoints > 0;
    if (!inTransaction || !m_nameIndexCheckedInTransaction) {
        const std::optional<int> version = firstInteger(prepared(QStringLiteral("PRAGMA data_version")));
        if (version != m_nameIndexVersion) {
            forgetNameIndexes();
            m_nameIndexVersion = version;
        }
        // A check made outside a transaction sets this back to false, so the next transaction
        // checks again.
        m_nameIndexCheckedInTransaction = inTransaction;
    }
    FoldedNameIndex &index = m_nameIndexes[int(table)];
    if (index.isBuilt())
        return index;
    QSqlQuery &rows = prepared(QString::fromLatin1(textOf(int(table)).everyRow));
    exec(rows);
    // The column count lets one loop serve all three tables: studios gives 2 columns and one name,
    // actors gives 4 columns and three names. Column 0 is the ID.
    const int columns = rows.record().count();
    QStringList names;
    while (rows.next()) {
        names.clear();
        for (int c = 1; c < columns; ++c)
            names << rows.value(c).toString();
        index.add(names, rows.value(0).toInt());
    }
    rows.finish();
    index.markBuilt();
    return index;
}

// nullopt says that no row has the ID, which differs from a list of blank names. The count must
// not exceed the names that textOf() selects for the table; findByFoldedNames() passes 1 for
// studios, 2 for directors and 3 for actors.
std::optional<QStringList> TDataMod::namesOf(NameTable table, int id, int count)
{
    QSqlQuery &q = prepared(QString::fromLatin1(textOf(int(table)).oneRow));
    q.addBindValue(id);
    exec(q);
    std::optional<QStringList> names;
    if (q.next()) {
        names.emplace();
        for (int c = 0; c < count; ++c)
            *names << q.value(c).toString();
    }
    q.finish();
    return names;
}

// The index only proposes IDs; each one is compared with the names now in the table before it is
// accepted. An entry too many thus costs one lookup, while a missing entry would hide an existing
// person or studio. The first candidate that passes is returned.
std::optional<int> TDataMod::findByFoldedNames(NameTable table, const QStringList &names)
{
    for (const int id : nameIndex(table).candidates(names)) {
        const std::optional<QStringList> stored = namesOf(table, id, int(names.size()));
        if (stored && FoldedNames::equal(*stored, names))
            return id;
    }
    return std::nullopt;
}

void TDataMod::namesInserted(NameTable table, const QStringList &names, int id)
{
    // An index not yet built is left alone: its first use reads the whole table, this row
    // included, and adding the row here as well would enter it twice.
    FoldedNameIndex &index = m_nameIndexes[int(table)];
    if (index.isBuilt())
        index.add(names, id);
}

// Drops the indexes of all three tables, so the next search in each reads that table again from
// the start.
void TDataMod::forgetNameIndexes()
{
    for (FoldedNameIndex &index : m_nameIndexes)
        index.clear();
}

std::optional<int> TDataMod::findStudioId(const QString &name)
{
    return findByFoldedNames(NameTable::Studios, {name});
}

void TDataMod::insertStudio(int id, const QString &name)
{
    // The cut text goes both to the row and to the index, so the index holds what a fresh build
    // would read from the table.
    const QString stored = SqlText::boundText(name, Width::StudioName);
    QSqlQuery &q = prepared(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (?, ?)"));
    q.addBindValue(id);
    q.addBindValue(stored);
    exec(q);
    namesInserted(NameTable::Studios, {stored}, id);
}

std::optional<int> TDataMod::findDirectorId(const QString &first, const QString &last)
{
    return findByFoldedNames(NameTable::Directors, {first, last});
}

void TDataMod::insertDirector(int id, const QString &first, const QString &last)
{
    const QStringList stored{SqlText::boundText(first, Width::PersonName), SqlText::boundText(last, Width::PersonName)};
    QSqlQuery &q = prepared(QStringLiteral("INSERT INTO directproduce (ID, FIRST_NAME, LAST_NAME) VALUES (?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(stored[0]);
    q.addBindValue(stored[1]);
    exec(q);
    // Follows exec(), so an insert that throws leaves no index entry for a row that was not
    // stored.
    namesInserted(NameTable::Directors, stored, id);
}

std::optional<int> TDataMod::findActorId(const QString &first, const QString &middle, const QString &last)
{
    return findByFoldedNames(NameTable::Actors, {first, middle, last});
}

void TDataMod::insertActor(int id, const QString &first, const QString &middle, const QString &last)
{
    const QStringList stored{SqlText::boundText(first, Width::PersonName), SqlText::boundText(middle, Width::PersonName),
                             SqlText::boundText(last, Width::PersonName)};
    QSqlQuery &q = prepared(QStringLiteral(
        "INSERT INTO actors (ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME) VALUES (?, ?, ?, ?)"));
    q.addBindValue(id);
    for (const QString &name : stored)
        q.addBindValue(name);
    exec(q);
    namesInserted(NameTable::Actors, stored, id);
}

// COLLATE BINARY overrides any collation of the columns, so "LEE" does not find "Lee", unlike
// findDirectorId(). It asks the table directly and needs no name index. Among equal names the
// lowest ID wins.
std::optional<int> TDataMod::findDirectorIdExact(const QString &first, const QString &last)
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT ID FROM directproduce WHERE LAST_NAME = ? COLLATE BINARY AND FIRST_NAME = ? COLLATE BINARY "
        "ORDER BY ID LIMIT 1"));
    q.addBindValue(SqlText::boundText(last));
    q.addBindValue(SqlText::boundText(first));
    return firstInteger(q);
}

// The values are bound in the order of the WHERE clause: last, first, middle. A middle name stored
// as NULL matches nothing here, because = with NULL is never true.
std::optional<int> TDataMod::findActorIdExact(const QString &first, const QString &middle, const QString &last)
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT ID FROM actors WHERE LAST_NAME = ? COLLATE BINARY AND FIRST_NAME = ? COLLATE BINARY "
        "AND MIDDLE_NAME = ? COLLATE BINARY ORDER BY ID LIMIT 1"));
    q.addBindValue(SqlText::boundText(last));
    q.addBindValue(SqlText::boundText(first));
    q.addBindValue(SqlText::boundText(middle));
    return firstInteger(q);
}

bool TDataMod::storeDirectorNames(int id, const QString &first, const QString &last)
{
    QSqlQuery &q = prepared(QStringLiteral("UPDATE directproduce SET FIRST_NAME = ?, LAST_NAME = ? WHERE ID = ?"));
    q.addBindValue(SqlText::boundText(first, Width::PersonName));
    q.addBindValue(SqlText::boundText(last, Width::PersonName));
    q.addBindValue(id);
    exec(q);
    // A rename leaves the index with the old names and without the new ones, so a search for the
    // new names could miss the row. The price is a full read at the next search, which adds up
    // when renames and searches alternate.
    forgetNameIndexes();
    return q.numRowsAffected() > 0;
}

bool TDataMod::storeActorNames(int id, const QString &first, const QString &middle, const QString &last)
{
    QSqlQuery &q = prepared(QStringLiteral(
        "UPDATE actors SET FIRST_NAME = ?, MIDDLE_NAME = ?, LAST_NAME = ? WHERE ID = ?"));
    q.addBindValue(SqlText::boundText(first, Width::PersonName));
    q.addBindValue(SqlText::boundText(middle, Width::PersonName));
    q.addBindValue(SqlText::boundText(last, Width::PersonName));
    q.addBindValue(id);
    exec(q);
    forgetNameIndexes();
    return q.numRowsAffected() > 0;
}

// Passes the member by reference to a method that assigns it to itself; QString allows that, and
// the UPC stays the same.
void TDataMod::refreshCredits() { OpenCredits(m_creditsUpc); }

namespace {

// The argument is SQL text, not a bound value: it must be a complete condition that can follow
// "and". One with a top-level OR needs its own parentheses, since AND binds tighter and the OR
// would let rows past the ID test.
QString hidingLine(const QString &hiddenTitles)
{
    return hiddenTitles.isEmpty() ? QString() : QStringLiteral("\nand ") + hiddenTitles;
}

} // namespace

std::vector<TitleCreditRow> TDataMod::OpenStarsIn(int actorId, const QString &hiddenTitles)
{
    // Every credit of the actor on an owned title, once per role. The rows are
    // those of a join with every row of `actors` folded by DISTINCT, without
    // building it: that join has rows only while `actors` has one.
    QSqlQuery &q = prepared(QStringLiteral(
        "select DISTINCT Collection.UPC, Collection.NAME, ActorAssgn.ID, ActorAssgn.UPC, ActorAssgn.PART\n"
        "from actorAssgn, Collection where Collection.UPC = ActorAssgn.UPC\n"
        "and ActorAssgn.ID = :ID\n"
        "and exists (select 1 from Actors)") + hidingLine(hiddenTitles)
        + QStringLiteral("\norder by Collection.NAME"));
    q.bindValue(QStringLiteral(":ID"), actorId);
    exec(q);
    std::vector<TitleCreditRow> rows;
    // The WHERE clause fixes ActorAssgn.ID and joins the two UPCs as equal, so in effect DISTINCT
    // works on title and PART. Two credits with the same part on one title give one row, two
    // different parts give two. Position 4 is the PART.
    while (q.next())
        rows.push_back(TitleCreditRow{q.value(0).toString(), q.value(1).toString(), q.value(4).toString()});
    q.finish();
    return rows;
}

std::vector<TitleCreditRow> TDataMod::OpenDirects(int directorId, const QString &hiddenTitles)
{
    QSqlQuery &q = prepared(QStringLiteral(
        "select DISTINCT Collection.UPC, Collection.NAME\n"
        "from Collection\n"
        "where Collection.DIRECTOR_ID = :ID ") + hidingLine(hiddenTitles) + QStringLiteral("\n"
        "order by Collection.NAME"));
    q.bindValue(QStringLiteral(":ID"), directorId);
    exec(q);
    std::vector<TitleCreditRow> rows;
    // Directing has no role, so the third field stays blank and a title appears once.
    while (q.next())
        rows.push_back(TitleCreditRow{q.value(0).toString(), q.value(1).toString(), QString()});
    q.finish();
    return rows;
}

std::vector<StudioRow> TDataMod::studios()
{
    QSqlQuery &q = prepared(QStringLiteral("SELECT ID, NAME FROM studios ORDER BY NAME COLLATE NOCASE, ID"));
    exec(q);
    const QString filter = TextMatch::upperAZ(m_studioFilter);
    std::vector<StudioRow> rows;
    while (q.next()) {
        StudioRow s{q.value(0).toInt(), q.value(1).toString()};
        if (TextMatch::containsUpper(s.name, filter))
            rows.push_back(std::move(s));
    }
    q.finish();
    return rows;
}

// An unknown ID and a studio with a blank name both give an empty string; the caller cannot tell
// them apart.
QString TDataMod::LookupStudioName(int studioId)
{
    QSqlQuery &q = prepared(QStringLiteral("SELECT NAME FROM studios WHERE ID = ?"));
    q.addBindValue(studioId);
    exec(q);
    const QString name = q.next() ? q.value(0).toString() : QString();
    q.finish();
    return name;
}

std::vector<ActorRow> TDataMod::actors()
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME FROM actors "
        "ORDER BY LAST_NAME COLLATE NOCASE, FIRST_NAME COLLATE NOCASE, MIDDLE_NAME COLLATE NOCASE, ID"));
    exec(q);
    const QString filter = TextMatch::upperAZ(m_actorFilter);
    std::vector<ActorRow> rows;
    while (q.next()) {
        ActorRow a = actorFromQuery(q);
        // The filter is tested against a name built anew with width 0, not against a.fullName,
        // which was built for FullNameWidth. Testing for an empty filter first saves building that
        // second name for every row.
        if (filter.isEmpty()
            || TextMatch::containsUpper(actorFullName(m_nameFormat, a.firstName, a.middleName, a.lastName, 0),
                                        filter))
            rows.push_back(std::move(a));
    }
    q.finish();
    return rows;
}

// Looks in the whole table, so it also finds an actor that the current filter keeps out of
// actors().
std::optional<ActorRow> TDataMod::findActor(int id)
{
    QSqlQuery &q = prepared(QStringLiteral("SELECT ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME FROM actors WHERE ID = ?"));
    q.addBindValue(id);
    exec(q);
    std::optional<ActorRow> row;
    if (q.next())
        row = actorFromQuery(q);
    q.finish();
    return row;
}

std::vector<DirectorRow> TDataMod::directors()
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT ID, FIRST_NAME, LAST_NAME FROM directproduce "
        "ORDER BY LAST_NAME COLLATE NOCASE, FIRST_NAME COLLATE NOCASE, ID"));
    exec(q);
    const QString filter = TextMatch::upperAZ(m_directorFilter);
    std::vector<DirectorRow> rows;
    while (q.next()) {
        DirectorRow d = directorFromQuery(q);
        // The text searched is the plain "first last", not d.fullName. For Ann Lee the filter "n
        // le" becomes "N LE" and matches across the space, while "Lee, Ann" finds nothing.
        if (TextMatch::containsUpper(d.firstName + QLatin1Char(' ') + d.lastName, filter))
            rows.push_back(std::move(d));
    }
    q.finish();
    return rows;
}

std::optional<DirectorRow> TDataMod::findDirector(int id)
{
    QSqlQuery &q = prepared(QStringLiteral("SELECT ID, FIRST_NAME, LAST_NAME FROM directproduce WHERE ID = ?"));
    q.addBindValue(id);
    exec(q);
    std::optional<DirectorRow> row;
    if (q.next())
        row = directorFromQuery(q);
    q.finish();
    return row;
}
