// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SyntheticCatalogue.h"

#include "database/Catalogue.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

const char *const Words[] = {"Night", "Return", "Star", "River", "Last", "Silent", "Empire", "Garden",
                             "Shadow", "City", "Ocean", "Winter", "Fire", "Dream", "Storm", "Glass"};

QString inventedTitle(QRandomGenerator &r, int i)
{
    return QStringLiteral("%1 %2 of %3 %4")
        .arg(QLatin1String(Words[r.bounded(16)]), QLatin1String(Words[r.bounded(16)]),
             QLatin1String(Words[r.bounded(16)]))
        .arg(i);
}

QString inventedOverview(QRandomGenerator &r, int length)
{
    QString text;
    while (text.size() < length)
        text += QLatin1String(Words[r.bounded(16)]) + QLatin1Char(' ');
    return text.left(length);
}

// The bulk fill writes through a plain connection: the data module's one-row
// statements would make building the fixture, not the thing measured, slow.
void fill(const QString &path, const SyntheticCatalogueSpec &spec)
{
    const QString name = QStringLiteral("synthetic");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        db.transaction();
        QRandomGenerator r(42);
        q.prepare(QStringLiteral("INSERT INTO actors (ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME) VALUES (?, ?, '', ?)"));
        for (int a = 1; a <= spec.actors; ++a) {
            q.addBindValue(a);
            q.addBindValue(QStringLiteral("First%1").arg(a));
            q.addBindValue(QStringLiteral("Last%1").arg(a % 5000));
            q.exec();
        }
        QSqlQuery title(db);
        title.prepare(QStringLiteral(
            "INSERT INTO collection (UPC, NAME, PRODUCTION_YEAR, COLLECTION_NUMBER, MPAA_ID, GENRE_ID1, GENRE_ID2, "
            "GENRE_ID3, REVIEW_ID, FRMT_LBX, FRMT_PNS, OVERVIEW, LOANED_TO, LOANED_TO_LAST) "
            "VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, '')"));
        QSqlQuery credit(db);
        credit.prepare(QStringLiteral("INSERT INTO actorassgn (UPC, ID, PART) VALUES (?, ?, 'Role')"));
        for (int i = 0; i < spec.titles; ++i) {
            const QString upc = QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
            title.addBindValue(upc);
            title.addBindValue(inventedTitle(r, i).left(40));
            title.addBindValue(1950 + r.bounded(70));
            title.addBindValue(i + 1);
            title.addBindValue(1 + r.bounded(7));
            title.addBindValue(1 + r.bounded(19));
            title.addBindValue(r.bounded(10));
            title.addBindValue(r.bounded(2));
            title.addBindValue(r.bounded(2));
            title.addBindValue(spec.overviewLength ? inventedOverview(r, spec.overviewLength) : QStringLiteral(""));
            title.addBindValue(r.bounded(20) == 0 ? QStringLiteral("Renter") : QStringLiteral(""));
            title.exec();
            for (int c = 0; c < spec.creditsPerTitle; ++c) {
                credit.addBindValue(upc);
                credit.addBindValue(1 + r.bounded(spec.actors));
                credit.exec();
            }
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

QString ensureSyntheticCatalogue(const QString &folder, const SyntheticCatalogueSpec &spec)
{
    QDir().mkpath(folder);
    const QString path = Catalogue::resolveAlias(Catalogue::Alias, QDir(folder).absolutePath() + QLatin1Char('/'));
    const QString marker = path + QStringLiteral(".complete");
    if (QFileInfo::exists(marker))
        return path;
    QFile::remove(path);
    Catalogue::provisionIfMissing(path);
    fill(path, spec);
    QFile m(marker);
    m.open(QIODevice::WriteOnly);
    return path;
}

double peakResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            return parts.value(1).toDouble() / 1024.0;
        }
    }
    return -1;
}
