// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A row with every column of `collection` set, different for each i.
inline CollectionRow everyColumn(const QString &upc, int i)
{
    CollectionRow row;
    for (int c = 0; c < Col::Count; ++c) {
        const Col::Index column = Col::Index(c);
        switch (Col::def(column).kind) {
        case ColumnKind::Text:
            row.setText(column, QStringLiteral("%1-%2").arg(i).arg(c));
            break;
        case ColumnKind::Memo:
            row.setText(column, QStringLiteral("Overview %1 ").arg(i).repeated(20));
            break;
        case ColumnKind::Int16:
        case ColumnKind::Int32:
            row.setInteger(column, (i + c) % 100);
            break;
        case ColumnKind::Boolean:
            row.setBoolean(column, (i + c) % 2 == 0);
            break;
        case ColumnKind::Date:
            row.setDate(column, QDate(2000, 1, 1).addDays(i + c));
            break;
        case ColumnKind::Time:
            row.setTime(column, QTime(1, 2, 3).addSecs(i + c));
            break;
        }
    }
    row.setText(Col::UPC, upc);
    return row;
}

// Rows in each of the seven tables: `titles` titles with every column set and
// two credits each, and a few actors, directors, studios, online entries and
// a registered user.
inline void fillEveryTable(CatalogueFixture &db, int titles)
{
    TDataMod &dm = db.dataMod();
    const int actor = db.addActor(QStringLiteral("Ann"), QString(), QStringLiteral("Actor"));
    const int other = db.addActor(QStringLiteral("Bob"), QStringLiteral("B."), QStringLiteral("Other"));
    db.addDirector(QStringLiteral("Dee"), QStringLiteral("Director"));
    db.addStudio(QStringLiteral("Studio One"));
    dm.keepingWhatIsStored([&] {
        for (int i = 0; i < titles; ++i) {
            const QString upc = QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
            dm.insertCollection(everyColumn(upc, i));
            dm.insertCredit(upc, actor, QStringLiteral("Role %1").arg(i));
            dm.insertCredit(upc, other, QString());
        }
        dm.insertOnlineList(OnlineListRow{QStringLiteral("9999999999"), QStringLiteral("Offered"), 1999,
                                          QDate(2001, 2, 3), QTime(4, 5, 6)});
    });
    db.sql(QStringLiteral("INSERT INTO registeredusers (USER_NAME, REGISTRATION_KEY) VALUES (?, ?)"),
           {QStringLiteral("user"), QStringLiteral("key")});
}

// Every row of the catalogue file at path (named "dvddb"), read through a data
// module over a copy of it, so the file itself is left as it was.
inline QStringList snapshotOfFile(const QString &path)
{
    QTemporaryDir scratch;
    const QString folder = QDir::toNativeSeparators(scratch.path()) + QDir::separator();
    if (!QFile::copy(path, folder + QStringLiteral("dvddb")))
        return {QStringLiteral("cannot copy ") + path};
    TDataMod copy(folder);
    copy.create();
    return catalogueSnapshot(copy);
}
