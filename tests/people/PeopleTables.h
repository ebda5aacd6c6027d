// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "CatalogueFixture.h"

#include <QString>

// The people tables of a test catalogue as plain text, read on a connection
// of their own (so only committed rows show), and quick ways to fill them.
namespace PeopleTables {

// Every row as "a|b|c", joined with ";", in the given order.
inline QString dump(CatalogueFixture &db, const QString &table, const QString &columns, const QString &order)
{
    return db.sqlValue(QStringLiteral("SELECT group_concat(line, ';') FROM (SELECT %1 AS line FROM %2 ORDER BY %3)")
                           .arg(columns, table, order))
        .toString();
}
inline QString actors(CatalogueFixture &db)
{
    return dump(db, QStringLiteral("actors"), QStringLiteral("ID||'|'||FIRST_NAME||'|'||MIDDLE_NAME||'|'||LAST_NAME"),
                QStringLiteral("ID"));
}
inline QString directors(CatalogueFixture &db)
{
    return dump(db, QStringLiteral("directproduce"), QStringLiteral("ID||'|'||FIRST_NAME||'|'||LAST_NAME"),
                QStringLiteral("ID"));
}
inline QString credits(CatalogueFixture &db)
{
    return dump(db, QStringLiteral("actorassgn"), QStringLiteral("UPC||'|'||ID||'|'||PART"), QStringLiteral("NUM"));
}

// Rows with IDs firstId.. named "First<i> Last<i>" (actors) or "F<i> L<i>" (directors).
inline void fillActors(CatalogueFixture &db, int count, int firstId = 1)
{
    db.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                          "INSERT INTO actors (ID, FIRST_NAME, LAST_NAME, MIDDLE_NAME) "
                          "SELECT i, 'First' || i, 'Last' || i, '' FROM n")
               .arg(firstId)
               .arg(firstId + count - 1));
}
inline void fillDirectors(CatalogueFixture &db, int count)
{
    db.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                          "INSERT INTO directproduce (ID, FIRST_NAME, LAST_NAME) SELECT i, 'F' || i, 'L' || i FROM n")
               .arg(count));
}
}
