// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "database/TDataMod.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// The stars-in statement as written with every actor row joined in, then
// folded by DISTINCT; the data module's statement must give its rows.
QStringList rowsOfTheJoinOverEveryActor(const QString &catalogue, int actorId, const QString &hidden = QString())
{
    QStringList rows;
    // Adding a connection under a name already in use would replace that connection, so each call
    // makes up a new one.
    const QString name = QUuid::createUuid().toString();
    {
        // The connection and the query have to be gone before removeDatabase() is called, or Qt
        // warns that the connection is still in use. The inner block sees to that.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(catalogue);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        // No condition ties Actors to the other tables, so every matching row is repeated once per
        // actor and DISTINCT folds the copies. It also means that an empty Actors table leaves no
        // rows at all.
        EXPECT_TRUE(q.exec(QStringLiteral(
            "select DISTINCT Collection.UPC, Collection.NAME, ActorAssgn.ID, ActorAssgn.UPC, ActorAssgn.PART\n"
            "from Actors, actorAssgn, Collection where Collection.UPC = ActorAssgn.UPC\n"
            "and ActorAssgn.ID = ") + QString::number(actorId) + (hidden.isEmpty() ? QString() : QStringLiteral("\nand ") + hidden)
            + QStringLiteral("\norder by Collection.NAME"))) << q.lastError().text().toStdString();
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') + q.value(4).toString();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

QStringList rowsOf(const std::vector<TitleCreditRow> &titles)
{
    QStringList rows;
    for (const TitleCreditRow &t : titles)
        rows << t.upc + QLatin1Char('|') + t.name + QLatin1Char('|') + t.part;
    return rows;
}

// Both lists hold the same rows, and both are in title order: the names,
// compared without the case of a to z, come in the same sequence.
void expectSameRows(QStringList joined, QStringList ours)
{
    // "alien" and "Alien" tie in title order and may come either way round. The sequence is
    // therefore compared by upper-case name only, and the complete rows are compared after sorting
    // both lists.
    const auto names = [](const QStringList &rows) {
        QStringList n;
        for (const QString &r : rows)
            n << r.section(QLatin1Char('|'), 1, 1).toUpper();
        return n;
    };
    EXPECT_EQ(names(ours), names(joined));
    joined.sort();
    ours.sort();
    EXPECT_EQ(ours, joined);
}

class StarsInTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    int actor = 0;

    void SetUp() override
    {
        actor = db.addActor(QStringLiteral("Sam"), QString(), QStringLiteral("Neill"));
        db.addActor(QStringLiteral("Laura"), QString(), QStringLiteral("Dern"));
        const char *const titles[][2] = {{"0000000001", "Jurassic Park"}, {"0000000002", "alien"},
                                         {"0000000003", "Alien"},        {"0000000004", "Zebra"},
                                         {"0000000005", "The Piano"}};
        for (const auto &[upc, name] : titles)
            db.addTitle(QString::fromLatin1(upc), QString::fromLatin1(name));
        // The one title given the MPAA_ID 6, which the condition in the first test is meant to
        // hide.
        CollectionRow adult = CatalogueFixture::title(QStringLiteral("0000000006"), QStringLiteral("Late Show"));
        adult.setInteger(Col::MPAA_ID, 6);
        dm.insertCollection(adult);
        // The last UPC has no title in the collection, so its credit must not appear in a result.
        for (const char *upc : {"0000000001", "0000000002", "0000000003", "0000000006", "0000000009"})
            db.credit(QString::fromLatin1(upc), actor, QStringLiteral("Grant"));
        db.credit(QStringLiteral("0000000001"), actor, QStringLiteral("Grant"));  // the same role twice
        db.credit(QStringLiteral("0000000001"), actor, QStringLiteral("Cameo"));  // another role
        db.credit(QStringLiteral("0000000004"), 77, QStringLiteral("Nobody"));    // an ID no actor has
        db.credit(QStringLiteral("0000000005"), 2, QStringLiteral(""));
    }
};

TEST_F(StarsInTest, TheRowsAreThoseOfTheJoinOverEveryActor)
{
    // In turn: the actor with several roles, one with an empty role, an ID that has a credit but
    // no actor row, and an ID with neither. The third still gets its title, because the join never
    // compares the ID with Actors.
    for (int id : {actor, 2, 77, 5}) {
        SCOPED_TRACE(id);
        expectSameRows(rowsOfTheJoinOverEveryActor(db.home().catalogue(), id), rowsOf(dm.OpenStarsIn(id)));
    }
    // "Grant" on the four owned titles 1, 2, 3 and 6, plus "Cameo" on the first.
    EXPECT_EQ(dm.OpenStarsIn(actor).size(), 5u) << "two roles on one title, the same role folded, one not owned";
    const QString hidden = QStringLiteral("((COLLECTION.MPAA_ID <> 6))");
    // The same condition text goes into both statements, so a title for which it gives NULL is
    // left out on both sides.
    expectSameRows(rowsOfTheJoinOverEveryActor(db.home().catalogue(), actor, hidden), rowsOf(dm.OpenStarsIn(actor, hidden)));
}

TEST_F(StarsInTest, WithNoActorAtAllTheJoinAndTheStatementGiveNothing)
{
    // Titles and credits stay in place. Only the unconditional join with Actors empties the
    // result, and the module's statement has to reproduce that even for 77, which never had an
    // actor row.
    db.sql(QStringLiteral("DELETE FROM actors"));
    EXPECT_TRUE(rowsOfTheJoinOverEveryActor(db.home().catalogue(), actor).isEmpty());
    EXPECT_TRUE(dm.OpenStarsIn(actor).empty());
    EXPECT_TRUE(dm.OpenStarsIn(77).empty());
}

} // namespace
