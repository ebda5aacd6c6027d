// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TDataMod: the online profile list.
#include "TDataMod.h"

#include "TextMatch.h"

#include <QSqlQuery>

std::vector<OnlineListRow> TDataMod::onlineList()
{
    QSqlQuery &q = prepared(QStringLiteral(
        "SELECT UPC, NAME, PRODUCTION_YEAR, TIMESTAMP_D, TIMESTAMP_T FROM onlinelist "
        "ORDER BY NAME COLLATE NOCASE, UPC"));
    exec(q);
    const QString filter = TextMatch::upperAZ(m_onlineListFilter);
    std::vector<OnlineListRow> rows;
    while (q.next()) {
        OnlineListRow r;
        r.name = q.value(1).toString();
        if (!TextMatch::containsUpper(r.name, filter))
            continue;
        r.upc = q.value(0).toString();
        r.productionYear = q.value(2).toInt();
        r.timestampDate = QDate::fromString(q.value(3).toString(), QStringLiteral("yyyy-MM-dd"));
        r.timestampTime = QTime::fromString(q.value(4).toString(), QStringLiteral("HH:mm:ss"));
        rows.push_back(std::move(r));
    }
    q.finish();
    return rows;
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
