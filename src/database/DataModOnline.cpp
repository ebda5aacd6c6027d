// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TDataMod: the online profile list.
#include "TDataMod.h"

#include "NativeStatement.h"
#include "SqlText.h"
#include "TextMatch.h"

#include <QSqlQuery>
#include <cstdio>

namespace {
// Reads by position, so every SELECT that feeds it must list UPC, NAME, PRODUCTION_YEAR,
// TIMESTAMP_D and TIMESTAMP_T in this order. A null year becomes 0; a stamp that is null or in
// another form becomes an invalid QDate or QTime.
OnlineListRow onlineListFromQuery(const QSqlQuery &q)
{
    OnlineListRow r;
    r.upc = q.value(0).toString();
    r.name = q.value(1).toString();
    r.productionYear = q.value(2).toInt();
    r.timestampDate = QDate::fromString(q.value(3).toString(), QStringLiteral("yyyy-MM-dd"));
    r.timestampTime = QTime::fromString(q.value(4).toString(), QStringLiteral("HH:mm:ss"));
    return r;
}
} // namespace

std::vector<OnlineListRow> TDataMod::onlineList()
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT UPC, NAME, PRODUCTION_YEAR, TIMESTAMP_D, TIMESTAMP_T FROM onlinelist "
        "ORDER BY NAME COLLATE NOCASE, UPC"));
    exec(q);
    const QString filter = TextMatch::upperAZ(m_onlineListFilter);
    std::vector<OnlineListRow> rows;
    while (q.next()) {
        // Tested on the bare column before the row is built, so a rejected title costs no date
        // parsing.
        if (!TextMatch::containsUpper(q.value(1).toString(), filter))
            continue;
        rows.push_back(onlineListFromQuery(q));
    }
    // prepared() hands out a reference, so the query outlives this call; without finish() a SELECT
    // left active could keep SQLite's read open.
    q.finish();
    return rows;
}

// Where several rows share a UPC the first by name is returned. The list filter plays no part.
std::optional<OnlineListRow> TDataMod::findOnlineList(const QString &upc)
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT UPC, NAME, PRODUCTION_YEAR, TIMESTAMP_D, TIMESTAMP_T FROM onlinelist WHERE UPC = ? "
        "ORDER BY NAME COLLATE NOCASE, UPC LIMIT 1"));
    q.addBindValue(SqlText::boundText(upc));
    exec(q);
    std::optional<OnlineListRow> row;
    if (q.next())
        row = onlineListFromQuery(q);
    q.finish();
    return row;
}

std::vector<qint64> TDataMod::onlineListKeys()
{
    // SQLite's LIKE ignores the case of the letters a to z only, as the
    // filter's rule does, and needs no upper-cased copy of every title.
    const QString &filter = m_onlineListFilter;
    // A row whose NAME is NULL is listed only without a filter, since NULL LIKE ? is not true. The
    // ESCAPE character must be the one likeContaining() puts before wildcards.
    NativeStatement q(m_db, filter.isEmpty()
                                ? "SELECT rowid FROM onlinelist ORDER BY NAME COLLATE NOCASE, UPC"
                                : "SELECT rowid FROM onlinelist WHERE NAME LIKE ? ESCAPE '\\' "
                                  "ORDER BY NAME COLLATE NOCASE, UPC");
    if (!filter.isEmpty())
        q.bindText(1, SqlText::likeContaining(filter).toUtf8());
    std::vector<qint64> keys;
    while (q.next())
        keys.push_back(q.int64Column(0));
    return keys;
}

// The key is a rowid as listed by onlineListKeys(); nullopt means that no row has it now.
std::optional<OnlineListRow> TDataMod::onlineListRow(qint64 key)
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT UPC, NAME, PRODUCTION_YEAR, TIMESTAMP_D, TIMESTAMP_T FROM onlinelist WHERE rowid = ?"));
    q.addBindValue(key);
    exec(q);
    std::optional<OnlineListRow> row;
    if (q.next())
        row = onlineListFromQuery(q);
    q.finish();
    return row;
}

// Counts the whole table whatever the filter, so it can exceed the number of keys listed.
int TDataMod::onlineListCount()
{
    return firstInteger(prepared(QStringLiteral("SELECT COUNT(*) FROM onlinelist"))).value_or(0);
}

void TDataMod::emptyOnlineList()
{
    execText(QStringLiteral("DELETE FROM onlinelist"));
    touchOnlineList();
}

namespace {

// "yyyy-MM-dd" and "HH:mm:ss" without the general formatter: a list has
// hundreds of thousands of stamps.
QByteArray isoDate(const QDate &d)
{
    // The zero padding matters: onlineListFromQuery() parses "2024-03-09", not "2024-3-9". Callers
    // pass valid dates only and bind NULL for the others.
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    return QByteArray(text, n);
}

QByteArray isoTime(const QTime &t)
{
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour(), t.minute(), t.second());
    return QByteArray(text, n);
}

} // namespace

void TDataMod::insertOnlineList(const OnlineListRow &row) { insertOnlineList(std::vector<OnlineListRow>{row}); }

void TDataMod::insertOnlineList(const std::vector<OnlineListRow> &rows)
{
    if (rows.empty())
        return;
    NativeStatement insert(m_db, "INSERT INTO onlinelist (UPC, NAME, PRODUCTION_YEAR, TIMESTAMP_D, TIMESTAMP_T) "
                                 "VALUES (?, ?, ?, ?, ?)");
    for (const OnlineListRow &row : rows) {
        insert.bindText(1, cutToWidth(row.upc, Width::Upc).toUtf8());
        insert.bindText(2, cutToWidth(row.name, Width::Title).toUtf8());
        insert.bindInteger(3, row.productionYear);
        // SQLite keeps bound values when a statement is reset, so the null is bound explicitly;
        // otherwise a row without a stamp could take that of the row before.
        if (row.timestampDate.isValid())
            insert.bindText(4, isoDate(row.timestampDate));
        else
            insert.bindNull(4);
        if (row.timestampTime.isValid())
            insert.bindText(5, isoTime(row.timestampTime));
        else
            insert.bindNull(5);
        insert.run();
    }
    // One signal for the whole batch. The single-row overload ends here too, so a loop over it
    // signals once per row unless the controls are held.
    touchOnlineList();
}

void TDataMod::holdOnlineListControls() { ++m_onlineListHolds; }

// Holds nest. With two holds and three changes, the first release only lowers the count to 1; the
// second reaches 0 and emits one signal. A release without a hold does nothing, as the count is
// tested before it is lowered.
void TDataMod::releaseOnlineListControls()
{
    if (m_onlineListHolds > 0 && --m_onlineListHolds == 0 && m_onlineListPending) {
        // Cleared before the signal, so that a slot which holds and releases in turn does not emit
        // again for the same change.
        m_onlineListPending = false;
        Q_EMIT onlineListChanged();
    }
}

void TDataMod::touchOnlineList()
{
    if (m_onlineListHolds > 0) {
        m_onlineListPending = true;
        return;
    }
    Q_EMIT onlineListChanged();
}
