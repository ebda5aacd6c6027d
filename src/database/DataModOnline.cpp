// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TDataMod: the online profile list.
#include "TDataMod.h"

#include "SqlText.h"
#include "TextMatch.h"

#include <QSqlQuery>

namespace {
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
        if (!TextMatch::containsUpper(q.value(1).toString(), filter))
            continue;
        rows.push_back(onlineListFromQuery(q));
    }
    q.finish();
    return rows;
}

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

int TDataMod::onlineListCount()
{
    QSqlQuery &q = prepared(QStringLiteral("SELECT COUNT(*) FROM onlinelist"));
    exec(q);
    q.next();
    const int n = q.value(0).toInt();
    q.finish();
    return n;
}

void TDataMod::emptyOnlineList()
{
    execText(QStringLiteral("DELETE FROM onlinelist"));
    touchOnlineList();
}

void TDataMod::bindOnlineList(QSqlQuery &q, const OnlineListRow &row)
{
    q.addBindValue(SqlText::boundText(row.upc, Width::Upc));
    q.addBindValue(SqlText::boundText(row.name, Width::Title));
    q.addBindValue(row.productionYear);
    q.addBindValue(row.timestampDate.isValid() ? QVariant(row.timestampDate.toString(Qt::ISODate)) : QVariant());
    q.addBindValue(row.timestampTime.isValid() ? QVariant(row.timestampTime.toString(Qt::ISODate)) : QVariant());
}

namespace {
QString insertOnlineListStatement(int rows)
{
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << QStringLiteral("(?, ?, ?, ?, ?)");
    return QStringLiteral("INSERT INTO onlinelist (UPC, NAME, PRODUCTION_YEAR, TIMESTAMP_D, TIMESTAMP_T) VALUES ")
        + values.join(QStringLiteral(", "));
}
} // namespace

void TDataMod::insertOnlineList(const OnlineListRow &row)
{
    QSqlQuery &q = prepared(insertOnlineListStatement(1));
    bindOnlineList(q, row);
    exec(q);
    touchOnlineList();
}

void TDataMod::insertOnlineList(const std::vector<OnlineListRow> &rows)
{
    static const QString Batch = insertOnlineListStatement(OnlineListBatch);
    size_t i = 0;
    for (; i + OnlineListBatch <= rows.size(); i += OnlineListBatch) {
        QSqlQuery &q = prepared(Batch);
        for (size_t k = i; k < i + OnlineListBatch; ++k)
            bindOnlineList(q, rows[k]);
        exec(q);
    }
    for (; i < rows.size(); ++i)
        insertOnlineList(rows[i]);
    if (!rows.empty())
        touchOnlineList();
}

void TDataMod::holdOnlineListControls() { ++m_onlineListHolds; }

void TDataMod::releaseOnlineListControls()
{
    if (m_onlineListHolds > 0 && --m_onlineListHolds == 0 && m_onlineListPending) {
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
