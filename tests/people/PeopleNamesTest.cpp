// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "PeopleTables.h"
#include "database/TDataMod.h"
#include "people/ActorChanges.h"
#include "people/ActorNames.h"
#include "people/DirectorNames.h"

#include <gtest/gtest.h>

namespace {

// Checks how actors, directors and credits are added, renamed and removed, and how a group of such
// changes is kept or undone. Each test runs on a fresh catalogue and makes its changes through the
// data module. actors() and credits() then return the tables as text over a separate connection,
// so they show committed rows, while the find functions of dm also see an open transaction. Tests
// that compare against a copy taken beforehand prove that a refused call changed nothing.
class PeopleNamesTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    // Refers to the data module inside db, so db has to be declared first.
    TDataMod &dm = db.dataMod();

    QString actors() { return PeopleTables::actors(db); }
    QString credits() { return PeopleTables::credits(db); }
};

TEST_F(PeopleNamesTest, AddActorTakesAnActorWhoseNamesDifferOnlyInCase)
{
    const int meryl = db.addActor(QStringLiteral("Meryl"), QString(), QStringLiteral("Streep"));
    db.addActor(QStringLiteral("Anna"), QStringLiteral("B"), QStringLiteral("Cole"));
    const QString before = actors();

    // The names are trimmed and compared without case. The refusal repeats them as typed, and the
    // id is that of the existing actor, so the caller can still use that person.
    const ActorNames::Added same = ActorNames::add(dm, QStringLiteral(" meryl "), QStringLiteral(""), QStringLiteral("STREEP"));
    EXPECT_EQ(same.id, meryl);
    EXPECT_EQ(same.refusal, QStringLiteral("meryl  STREEP is already defined."));
    EXPECT_EQ(actors(), before);

    // The middle name counts: without it this is someone else.
    const ActorNames::Added other = ActorNames::add(dm, QStringLiteral("Anna"), QString(), QStringLiteral("Cole"));
    EXPECT_TRUE(other.refusal.isEmpty());
    // Ids 1 and 2 are in use, so the new actor gets 3.
    EXPECT_EQ(other.id, 3);
    EXPECT_EQ(dm.findActor(3)->lastName, QStringLiteral("Cole"));
    EXPECT_TRUE(dm.findActor(3)->middleName.isEmpty());
}

TEST_F(PeopleNamesTest, AddActorFoldsTheCaseOfEveryLetterNotOnlyAToZ)
{
    const int emile = db.addActor(QStringLiteral(u"Émile"), QString(), QStringLiteral("Zola"));
    const QString before = actors();
    // Folding just A to Z would keep É and é apart and add a second actor.
    const ActorNames::Added same = ActorNames::add(dm, QStringLiteral(u" émile "), QString(), QStringLiteral("ZOLA"));
    EXPECT_EQ(same.id, emile);
    EXPECT_EQ(same.refusal, QStringLiteral(u"émile  ZOLA is already defined."));
    EXPECT_EQ(actors(), before);
}

TEST_F(PeopleNamesTest, ANewActorAt120RowsGetsId121)
{
    PeopleTables::fillActors(db, 120);
    const ActorNames::Added added = ActorNames::add(dm, QStringLiteral("Nova"), QString(), QStringLiteral("Reyes"));
    EXPECT_EQ(added.id, 121);
    EXPECT_TRUE(added.refusal.isEmpty());
    // The full name has one blank when the middle name is empty, unlike the message for a
    // duplicate, which has two.
    EXPECT_EQ(dm.findActor(121)->fullName, QStringLiteral("Nova Reyes"));
}

TEST_F(PeopleNamesTest, ANewActorIdNeverTakesAnIdInUse)
{
    PeopleTables::fillActors(db, 5);
    // Leaves ids 1, 3, 4 and 5. Counting rows would give 5, and the freed 2 is not handed out
    // again either.
    db.sql(QStringLiteral("DELETE FROM actors WHERE ID = 2"));
    // Four rows: 5 is taken, so the next after the highest.
    EXPECT_EQ(ActorNames::add(dm, QStringLiteral("Nova"), QString(), QStringLiteral("Reyes")).id, 6);
}

TEST_F(PeopleNamesTest, RenameRefusesExactNamesAndAcceptsACaseChange)
{
    const int id = db.addActor(QStringLiteral("Meryl"), QString(), QStringLiteral("Streep"));
    const int other = db.addActor(QStringLiteral("Anna"), QString(), QStringLiteral("Cole"));
    const QString before = actors();

    // The trailing blank is trimmed, which leaves the actor's own present name, and that is
    // refused like anyone else's.
    EXPECT_EQ(ActorNames::rename(dm, id, QStringLiteral("Meryl"), QString(), QStringLiteral("Streep ")),
              QStringLiteral("Meryl  Streep is already defined."));
    EXPECT_EQ(ActorNames::rename(dm, id, QStringLiteral("Anna"), QString(), QStringLiteral("Cole")),
              QStringLiteral("Anna  Cole is already defined."));
    EXPECT_EQ(actors(), before);

    // An empty result means the rename was done. Renaming compares case, unlike add(), so the
    // capitals alone already make a different name; the middle name changes as well.
    EXPECT_TRUE(ActorNames::rename(dm, id, QStringLiteral("MERYL"), QStringLiteral("Louise"), QStringLiteral("Streep")).isEmpty());
    EXPECT_EQ(dm.findActor(id)->fullName, QStringLiteral("MERYL Louise Streep"));
    EXPECT_EQ(dm.findActor(other)->fullName, QStringLiteral("Anna Cole"));
}

TEST_F(PeopleNamesTest, DirectorsCompareCaseAndGetTheNextId)
{
    PeopleTables::fillDirectors(db, 40);
    // Director 7 is F7 L7, and the blank before L7 is trimmed. Unlike ActorNames::add(), a refusal
    // here returns id 0 and not that of the existing director.
    const DirectorNames::Added duplicate = DirectorNames::add(dm, QStringLiteral("F7"), QStringLiteral(" L7"));
    EXPECT_EQ(duplicate.id, 0);
    EXPECT_EQ(duplicate.refusal, QStringLiteral("F7 L7 is already defined."));

    // f7 differs from F7 in case, which is enough for a new director with the next id after 40.
    const DirectorNames::Added caseOnly = DirectorNames::add(dm, QStringLiteral("f7"), QStringLiteral("L7"));
    EXPECT_EQ(caseOnly.id, 41);
    EXPECT_TRUE(caseOnly.refusal.isEmpty());
    EXPECT_EQ(dm.findDirector(41)->fullName, QStringLiteral("f7 L7"));

    EXPECT_EQ(DirectorNames::rename(dm, 41, QStringLiteral("f7"), QStringLiteral("L7")),
              QStringLiteral("f7 L7 is already defined."));
    EXPECT_TRUE(DirectorNames::rename(dm, 41, QStringLiteral("Greta"), QStringLiteral("Lind")).isEmpty());
    EXPECT_EQ(dm.findDirector(41)->fullName, QStringLiteral("Greta Lind"));
}

TEST_F(PeopleNamesTest, OneCreditOfADoubleCreditIsChangedOrRemovedByItsNumber)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Twins"));
    const int actor = db.addActor(QStringLiteral("Ana"), QString(), QStringLiteral("Roe"));
    // Both credits have the same title and actor, so their number is what tells them apart.
    db.credit(QStringLiteral("0000000001"), actor, QStringLiteral("Sister"));
    db.credit(QStringLiteral("0000000001"), actor, QStringLiteral("Mother"));
    const std::vector<CreditRow> list = dm.OpenCredits(QStringLiteral("0000000001"));
    ASSERT_EQ(list.size(), 2u);

    // The 40 characters are cut to 35, and the Sister credit keeps its part.
    EXPECT_TRUE(dm.storeCreditPart(QStringLiteral("0000000001"), list[1].num, QString(40, QLatin1Char('x'))));
    EXPECT_EQ(credits(), QStringLiteral("0000000001|1|Sister;0000000001|1|") + QString(35, QLatin1Char('x')));
    // The number exists but belongs to another title, so both calls must return false. The table
    // read further down shows that neither had an effect.
    EXPECT_FALSE(dm.storeCreditPart(QStringLiteral("0000000002"), list[1].num, QStringLiteral("Nobody")));
    EXPECT_FALSE(dm.deleteCredit(QStringLiteral("0000000002"), list[0].num));
    EXPECT_TRUE(dm.deleteCredit(QStringLiteral("0000000001"), list[0].num));
    EXPECT_EQ(credits(), QStringLiteral("0000000001|1|") + QString(35, QLatin1Char('x')));
    // Removing a credit leaves the actor in the table.
    EXPECT_TRUE(dm.findActor(actor).has_value());
}

TEST_F(PeopleNamesTest, ActorChangesOpenATransactionWhenNoneIsOpenAndUndoIt)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Heat"));
    const int actor = db.addActor(QStringLiteral("Al"), QString(), QStringLiteral("Pike"));
    {
        // The inner block ends before the checks, so they also cover what the destructor does.
        ActorChanges changes(dm);
        EXPECT_TRUE(changes.ownTransaction());
        EXPECT_TRUE(dm.inTransaction());
        dm.insertCredit(QStringLiteral("0000000001"), actor, QStringLiteral("Cop"));
        ActorNames::add(dm, QStringLiteral("New"), QString(), QStringLiteral("Face"));
        changes.undo();
    }
    // This object opened the transaction itself, so undoing ends it too, and both the credit and
    // the new actor are gone.
    EXPECT_FALSE(dm.inTransaction());
    EXPECT_TRUE(credits().isEmpty());
    EXPECT_EQ(actors(), QStringLiteral("1|Al||Pike"));

    {
        ActorChanges changes(dm);
        dm.insertCredit(QStringLiteral("0000000001"), actor, QStringLiteral("Cop"));
        changes.keep();
    }
    // Kept means left in the open transaction for the profile's Save.
    EXPECT_TRUE(dm.inTransaction());
    // credits() reads on another connection and would not see the kept credit before this commit.
    dm.commit();
    EXPECT_EQ(credits(), QStringLiteral("0000000001|1|Cop"));
}

TEST_F(PeopleNamesTest, ActorChangesInsideAnOpenTransactionUndoOnlyTheirOwn)
{
    // Added before the transaction starts, so the final rollback does not concern this actor.
    const int actor = db.addActor(QStringLiteral("Al"), QString(), QStringLiteral("Pike"));
    dm.startTransaction();
    // A DVD being added by hand lives in the open transaction.
    dm.insertCollection(CatalogueFixture::title(QStringLiteral("0000000009"), QStringLiteral("New DVD")));
    dm.insertCredit(QStringLiteral("0000000009"), actor, QStringLiteral("Earlier"));
    {
        ActorChanges changes(dm);
        // The transaction was already open, so it belongs to the caller and must survive undo().
        EXPECT_FALSE(changes.ownTransaction());
        dm.insertCredit(QStringLiteral("0000000009"), actor, QStringLiteral("Later"));
        ActorNames::add(dm, QStringLiteral("New"), QString(), QStringLiteral("Face"));
        changes.undo();
    }
    EXPECT_TRUE(dm.inTransaction());
    EXPECT_TRUE(dm.findCollection(QStringLiteral("0000000009")).has_value());
    // Read through dm, because nothing is committed yet. The credit made before ActorChanges was
    // created remains, and the later one is gone.
    ASSERT_EQ(dm.creditsOf(QStringLiteral("0000000009")).size(), 1u);
    EXPECT_EQ(dm.creditsOf(QStringLiteral("0000000009"))[0].part, QStringLiteral("Earlier"));
    // 2 is the id the undone actor had been given, the next after Al's 1.
    EXPECT_FALSE(dm.findActor(2).has_value());
    // The caller can still drop the whole transaction, which takes the new DVD and its earlier
    // credit with it.
    dm.rollback();
    EXPECT_FALSE(dm.findCollection(QStringLiteral("0000000009")).has_value());
    EXPECT_TRUE(credits().isEmpty());
}

} // namespace
