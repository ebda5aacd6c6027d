// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SyntheticCatalogue.h"

#include "base/MovaraError.h"
#include "database/Catalogue.h"
#include "database/SqlText.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <random>
#include <set>

namespace {

const char *const Syllables[] = {"an", "bel", "cor", "dra", "el", "fen", "gar", "hol", "is", "jun", "ka", "lor",
                                 "mar", "nor", "ost", "pel", "quin", "ros", "sta", "tor", "ul", "ven", "wes", "yor"};

class Words
{
public:
    explicit Words(std::mt19937 &random) : m_random(random)
    {
        std::uniform_int_distribution<int> syllable(0, int(std::size(Syllables)) - 1);
        std::uniform_int_distribution<int> length(1, 3);
        for (int i = 0; i < 2000; ++i) {
            QString w;
            for (int n = length(random); n > 0; --n)
                w += QLatin1String(Syllables[syllable(random)]);
            m_words << w;
        }
    }
    QString word() { return m_words.at(std::uniform_int_distribution<int>(0, int(m_words.size()) - 1)(m_random)); }
    QString text(int length)
    {
        QString t;
        while (t.size() < length)
            t += word() + QLatin1Char(' ');
        return t.left(length);
    }
    QString title()
    {
        QString t = word();
        t[0] = t[0].toUpper();
        for (int n = std::uniform_int_distribution<int>(0, 3)(m_random); n > 0; --n)
            t += QLatin1Char(' ') + word();
        return t.left(40);
    }

private:
    std::mt19937 &m_random;
    QStringList m_words;
};

void run(QSqlQuery &q)
{
    if (!q.exec())
        throw MovaraError(SqlText::errorText(q.lastError()));
}

void run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw MovaraError(SqlText::errorText(q.lastError()));
}

} // namespace

void SyntheticCatalogue::write(const QString &path) const
{
    Catalogue::provisionIfMissing(path);
    const QString name = QStringLiteral("synthetic-catalogue");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            throw MovaraError(SqlText::errorText(db.lastError()));
        run(db, QStringLiteral("PRAGMA synchronous=OFF"));
        db.transaction();
        std::mt19937 random(20261221);
        Words words(random);
        const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

        QSqlQuery studio(db);
        studio.prepare(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (?, ?)"));
        for (int id = 1; id <= 300; ++id) {
            studio.addBindValue(id);
            studio.addBindValue(words.title().left(25));
            run(studio);
        }
        QSqlQuery director(db);
        director.prepare(QStringLiteral("INSERT INTO directproduce (ID, FIRST_NAME, LAST_NAME) VALUES (?, ?, ?)"));
        for (int id = 1; id <= 5000; ++id) {
            director.addBindValue(id);
            director.addBindValue(words.title().left(25));
            director.addBindValue(words.title().left(25));
            run(director);
        }
        QSqlQuery actor(db);
        actor.prepare(QStringLiteral("INSERT INTO actors (ID, FIRST_NAME, MIDDLE_NAME, LAST_NAME) VALUES (?, ?, '', ?)"));
        for (int id = 1; id <= actors; ++id) {
            actor.addBindValue(id);
            actor.addBindValue(words.title().left(25));
            actor.addBindValue(words.title().left(25));
            run(actor);
        }

        QSqlQuery title(db);
        title.prepare(QStringLiteral(
            "INSERT INTO collection (UPC, NAME, PRODUCTION_YEAR, COLLECTION_NUMBER, MPAA_ID, GENRE_ID1, GENRE_ID2, "
            "GENRE_ID3, STUDIO_ID1, STUDIO_ID2, STUDIO_ID3, DIRECTOR_ID, REVIEW_ID, FRMT_LBX, FRMT_PNS, "
            "FRMT_FULLFRM, FRMT_16X9, OVERVIEW, LOANED_TO, LOANED_TO_LAST) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery credit(db);
        credit.prepare(QStringLiteral("INSERT INTO actorassgn (UPC, ID, PART) VALUES (?, ?, ?)"));
        const int perTitle = titles > 0 ? credits / titles : 0;
        int remainder = titles > 0 ? credits % titles : 0;
        for (int i = 1; i <= titles; ++i) {
            const QString upc = QString::number(i).rightJustified(10, QLatin1Char('0'));
            const QVariantList values{upc, words.title(), pick(1930, 2005), i, pick(1, 7), pick(1, 19), 0, 0,
                                      pick(1, 300), 0, 0, pick(1, 5000), pick(0, 9), pick(0, 1), pick(0, 1),
                                      pick(0, 1), pick(0, 1), words.text(overviewLength),
                                      pick(0, 20) == 0 ? words.title().left(30) : QString(QLatin1String("")),
                                      pick(0, 5) == 0 ? words.title().left(30) : QString(QLatin1String(""))};
            for (const QVariant &v : values)
                title.addBindValue(v);
            run(title);

            std::set<int> cast;
            if (i <= sharedTitles)
                cast = {1, 2, 3};
            else if (i <= 4 * sharedTitles)
                cast = {1 + (i - 1) / sharedTitles - 1};
            const int wanted = perTitle + (remainder > 0 ? 1 : 0);
            if (remainder > 0)
                --remainder;
            while (int(cast.size()) < wanted)
                cast.insert(pick(4, actors));
            for (int id : cast) {
                credit.addBindValue(upc);
                credit.addBindValue(id);
                credit.addBindValue(words.title().left(35));
                run(credit);
            }
        }
        if (!db.commit())
            throw MovaraError(SqlText::errorText(db.lastError()));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString SyntheticCatalogue::ensureIn(const QString &folder) const
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("dvddb"));
    if (!QFileInfo::exists(path))
        write(path);
    return path;
}
