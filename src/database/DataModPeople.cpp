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
        c.id = q.value(QStringLiteral("ID")).toInt();
        c.firstName = q.value(QStringLiteral("FIRST_NAME")).toString();
        c.lastName = q.value(QStringLiteral("LAST_NAME")).toString();
        c.middleName = q.value(QStringLiteral("MIDDLE_NAME")).toString();
        c.upc = q.value(QStringLiteral("UPC")).toString();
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

const std::vector<CreditRow> &TDataMod::OpenCredits(const QString &upc)
{
    m_creditsUpc = upc;
    m_credits = creditsOf(upc);
    return m_credits;
}

void TDataMod::deleteCredits(const QString &upc)
{
    QSqlQuery &q = prepared(QStringLiteral("DELETE FROM actorassgn WHERE UPC = ?"));
    q.addBindValue(SqlText::boundText(upc));
    exec(q);
}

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

bool TDataMod::storeCreditPart(const QString &upc, int num, const QString &part)
{
    QSqlQuery &q = prepared(QStringLiteral("UPDATE actorassgn SET PART = ? WHERE UPC = ? AND NUM = ?"));
    q.addBindValue(SqlText::boundText(part, Width::Role));
    q.addBindValue(SqlText::boundText(upc));
    q.addBindValue(num);
    exec(q);
    return q.numRowsAffected() > 0;
}

std::optional<int> TDataMod::firstInteger(QSqlQuery &q)
{
    exec(q);
    std::optional<int> id;
    if (q.next())
        id = q.value(0).toInt();
    q.finish();
    return id;
}

std::optional<int> TDataMod::findStudioId(const QString &name)
{
    QSqlQuery &q = prepared(QStringLiteral("SELECT ID FROM studios WHERE NAME = ? COLLATE NOCASE ORDER BY ID LIMIT 1"));
    q.addBindValue(SqlText::boundText(name));
    return firstInteger(q);
}

void TDataMod::insertStudio(int id, const QString &name)
{
    QSqlQuery &q = prepared(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (?, ?)"));
    q.addBindValue(id);
    q.addBindValue(SqlText::boundText(name, Width::StudioName));
    exec(q);
}

std::optional<int> TDataMod::findDirectorId(const QString &first, const QString &last)
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT ID FROM directproduce WHERE LAST_NAME = ? COLLATE NOCASE AND FIRST_NAME = ? COLLATE NOCASE "
        "ORDER BY ID LIMIT 1"));
    q.addBindValue(SqlText::boundText(last));
    q.addBindValue(SqlText::boundText(first));
    return firstInteger(q);
}

void TDataMod::insertDirector(int id, const QString &first, const QString &last)
{
    QSqlQuery &q = prepared(QStringLiteral("INSERT INTO directproduce (ID, FIRST_NAME, LAST_NAME) VALUES (?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(SqlText::boundText(first, Width::PersonName));
    q.addBindValue(SqlText::boundText(last, Width::PersonName));
    exec(q);
}

std::optional<int> TDataMod::findActorId(const QString &first, const QString &middle, const QString &last)
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT ID FROM actors WHERE LAST_NAME = ? COLLATE NOCASE AND FIRST_NAME = ? COLLATE NOCASE "
        "AND MIDDLE_NAME = ? COLLATE NOCASE ORDER BY ID LIMIT 1"));
    q.addBindValue(SqlText::boundText(last));
    q.addBindValue(SqlText::boundText(first));
    q.addBindValue(SqlText::boundText(middle));
    return firstInteger(q);
}

void TDataMod::insertActor(int id, const QString &first, const QString &middle, const QString &last)
{
    QSqlQuery &q = prepared(QStringLiteral(
        "INSERT INTO actors (ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME) VALUES (?, ?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(SqlText::boundText(first, Width::PersonName));
    q.addBindValue(SqlText::boundText(middle, Width::PersonName));
    q.addBindValue(SqlText::boundText(last, Width::PersonName));
    exec(q);
}

std::optional<int> TDataMod::findDirectorIdExact(const QString &first, const QString &last)
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT ID FROM directproduce WHERE LAST_NAME = ? COLLATE BINARY AND FIRST_NAME = ? COLLATE BINARY "
        "ORDER BY ID LIMIT 1"));
    q.addBindValue(SqlText::boundText(last));
    q.addBindValue(SqlText::boundText(first));
    return firstInteger(q);
}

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
    return q.numRowsAffected() > 0;
}

void TDataMod::refreshCredits() { OpenCredits(m_creditsUpc); }

namespace {

QString hidingLine(const QString &hiddenTitles)
{
    return hiddenTitles.isEmpty() ? QString() : QStringLiteral("\nand ") + hiddenTitles;
}

} // namespace

std::vector<TitleCreditRow> TDataMod::OpenStarsIn(int actorId, const QString &hiddenTitles)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    const QString text = QStringLiteral(
        "select DISTINCT Collection.UPC, Collection.NAME, ActorAssgn.ID, ActorAssgn.UPC, ActorAssgn.PART\n"
        "from Actors, actorAssgn, Collection where Collection.UPC = ActorAssgn.UPC\n"
        "and ActorAssgn.ID = ") + QString::number(actorId) + hidingLine(hiddenTitles)
        + QStringLiteral("\norder by Collection.NAME");
    if (!q.exec(text))
        fail(q.lastError());
    std::vector<TitleCreditRow> rows;
    while (q.next())
        rows.push_back(TitleCreditRow{q.value(0).toString(), q.value(1).toString(), q.value(4).toString()});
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
        if (filter.isEmpty()
            || TextMatch::containsUpper(actorFullName(m_nameFormat, a.firstName, a.middleName, a.lastName, 0),
                                        filter))
            rows.push_back(std::move(a));
    }
    q.finish();
    return rows;
}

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
