// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "base/MovaraError.h"
#include "database/TDataMod.h"
#include "database/TextMatch.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The data module's own connection, for states the program never puts it in.
QSqlDatabase moduleConnection()
{
    // The process can hold several connections at once. The first test admits every name with the
    // module's prefix, and the second takes out the longer prefix that the first also admits.
    // Passing false to database() hands back the connection as it stands, without opening one that
    // is closed.
    for (const QString &name : QSqlDatabase::connectionNames())
        if (name.startsWith(QStringLiteral("movara-")) && !name.startsWith(QStringLiteral("movara-provision")))
            return QSqlDatabase::database(name, false);
    // With no matching name the result is an invalid connection. A QSqlQuery built on one falls
    // back to the application's default database.
    return {};
}

// Reads the rows by index in the query's present order and under its present filter, so comparing
// the list checks both which rows are visible and how they are sorted.
QStringList visibleNames(TCollectionQuery &q)
{
    QStringList names;
    for (int i = 0; i < q.rowCount(); ++i)
        names << q.displayName(i);
    return names;
}

// Each test gets a new fixture object. The member dm is bound while the fixture is built, which is
// why db has to be declared before it. Tests that call db.reopen() ask db.dataMod() again
// afterwards instead of going on with dm.
class DataModTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
};

TEST_F(DataModTest, TheInitialQueryListsTitlesInNameOrderIgnoringCase)
{
    // The rows go in as zulu, Alpha, bravo, which is not the expected order, so the order seen
    // below has to come from the query and not from the sequence of the inserts.
    db.addTitle(QStringLiteral("0000000003"), QStringLiteral("zulu"));
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Alpha"), 1999);
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("bravo"));
    // The titles were added after the module had been created. Reopening makes the initial query
    // run with them already in the catalogue, with no explicit call to reopenCollectionQuery().
    db.reopen();
    TCollectionQuery &q = db.dataMod().qryCollection();
    EXPECT_EQ(visibleNames(q), (QStringList{QStringLiteral("Alpha"), QStringLiteral("bravo"), QStringLiteral("zulu")}));
    EXPECT_EQ(q.currentUpc(), QStringLiteral("0000000001"));
    // The switch acts on the names of the query that is already open: nothing is reopened between
    // this call and the checks. "bravo" was added without a year and so gets no brackets.
    db.dataMod().setShowYearInTitleList(true);
    EXPECT_EQ(q.displayName(0), QStringLiteral("Alpha (1999)"));
    EXPECT_EQ(q.displayName(1), QStringLiteral("bravo"));
}

TEST_F(DataModTest, TitleAndOverviewRecordFilterNarrowsWithoutRunningTheQuery)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("The Matrix"));
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Matrimony"));
    db.addTitle(QStringLiteral("0000000003"), QStringLiteral("Alien"));
    dm.reopenCollectionQuery();
    TCollectionQuery &q = dm.qryCollection();
    // The spy is attached after the reopen, so the single signal counted below belongs to
    // refilter() alone.
    QSignalSpy changes(&q, &TCollectionQuery::currentChanged);

    // The filter text is put into upper case here before it is assigned. It is looked for anywhere
    // in the title, not only at its start: MATRI is found in "The Matrix" as well as in
    // "Matrimony".
    dm.TitleFilterText = TextMatch::upperAZ(QStringLiteral("matri"));
    db.addTitle(QStringLiteral("0000000004"), QStringLiteral("Matrix Reloaded"));  // not fetched: no rerun
    q.refilter();
    EXPECT_EQ(visibleNames(q), (QStringList{QStringLiteral("Matrimony"), QStringLiteral("The Matrix")}));
    EXPECT_EQ(changes.count(), 1);

    // Both filters have to let a row through. The title filter leaves 0000000001 and 0000000002,
    // the overview matches are 0000000001 and 0000000003, so only "The Matrix" is in both.
    dm.OverviewFilterActive = true;
    dm.OverviewMatches = {QStringLiteral("0000000001"), QStringLiteral("0000000003")};
    q.refilter();
    EXPECT_EQ(visibleNames(q), QStringList{QStringLiteral("The Matrix")});

    // "The Matrix" ends right after the x, so the blank finds nothing to match and the list
    // becomes empty.
    dm.TitleFilterText = QStringLiteral("MATRIX ");  // a trailing blank counts
    q.refilter();
    EXPECT_TRUE(visibleNames(q).isEmpty());
    // With no visible row there is no current row either, and the index is -1 rather than 0.
    EXPECT_EQ(q.currentIndex(), -1);
}

TEST_F(DataModTest, DisabledControlsSeeOneChangeWhenEnabledAgain)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("A"));
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("B"));
    TCollectionQuery &q = dm.qryCollection();
    QSignalSpy changes(&q, &TCollectionQuery::currentChanged);
    // Everything up to enableControls() runs silently. The reopening and the successful locate()
    // would each be a reason to signal, yet listeners get one change for the whole block.
    q.disableControls();
    dm.reopenCollectionQuery();
    EXPECT_TRUE(q.locate(QStringLiteral("0000000002")));
    // Nine digits instead of ten, so no title has this UPC. A failed locate() leaves the current
    // row alone: the last check still finds 0000000002.
    EXPECT_FALSE(q.locate(QStringLiteral("000000000")));
    EXPECT_EQ(changes.count(), 0);
    q.enableControls();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(q.currentUpc(), QStringLiteral("0000000002"));
}

TEST_F(DataModTest, TextsAreCutToTheirColumnsAndEmptyTextIsBlank)
{
    // Both values are longer than their columns. The UPC has 13 characters and is stored as its
    // first 10, which is why the row is looked up as 0123456789 below. The name goes from 50
    // characters to 40.
    CollectionRow row = CatalogueFixture::title(QStringLiteral("0123456789XYZ"), QString(50, QLatin1Char('n')));
    row.setText(Col::ASPECT_RATIO, QStringLiteral("1.85:1"));
    row.setText(Col::LOANED_TO, QString());
    dm.insertCollection(row);
    const auto stored = dm.findCollection(QStringLiteral("0123456789"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->name().size(), 40);
    // Cutting is by length alone and knows nothing of the meaning: the six characters of "1.85:1"
    // become the first four.
    EXPECT_EQ(stored->text(Col::ASPECT_RATIO), QStringLiteral("1.85"));
    EXPECT_TRUE(stored->isBlank(Col::LOANED_TO));
    EXPECT_TRUE(stored->isBlank(Col::REVIEW_ID));
    // A blank number reads as 0, so the value alone cannot tell a blank from a stored zero. Code
    // that needs the difference has to ask isBlank().
    EXPECT_EQ(stored->integer(Col::REVIEW_ID), 0);
    // A blank text compares equal to "" in the filter conditions; a blank number is NULL.
    EXPECT_EQ(db.sqlValue(QStringLiteral("SELECT COUNT(*) FROM collection WHERE (collection.LOANED_TO_LAST = \"\") AND (LOANED_TO = \"\")")).toInt(), 1);
    // Comparing NULL with anything gives NULL, which WHERE does not count as true. A title with a
    // blank MPAA_ID is therefore left out by <> as well as by =.
    EXPECT_EQ(db.sqlValue(QStringLiteral("SELECT COUNT(*) FROM collection WHERE MPAA_ID <> \"\"")).toInt(), 0);
    EXPECT_EQ(db.sqlValue(QStringLiteral("SELECT COUNT(*) FROM collection WHERE collection.REVIEW_ID IS NULL")).toInt(), 1);
}

TEST_F(DataModTest, ATextLongerThanItsColumnIsCutWhenTheRowIsStoredAgain)
{
    // A catalogue written by some other tool.
    db.sql(QStringLiteral("INSERT INTO collection (UPC, NAME, CONTRIBUTOR) VALUES (?, ?, ?)"),
           {QStringLiteral("0000000001"), QString(50, QLatin1Char('n')), QString(30, QLatin1Char('c'))});
    // SQLite does not enforce declared text lengths, so the direct INSERT above really leaves 50
    // and 30 characters in the file. The row is then stored again without any change, and it is
    // the storing that brings the texts down to 40 and 20.
    const auto row = dm.findCollection(QStringLiteral("0000000001"));
    ASSERT_TRUE(row.has_value());
    dm.storeCollection(*row);
    EXPECT_EQ(db.sqlValue(QStringLiteral("SELECT LENGTH(NAME) FROM collection")).toInt(), 40);
    EXPECT_EQ(db.sqlValue(QStringLiteral("SELECT LENGTH(CONTRIBUTOR) FROM collection")).toInt(), 20);
}

TEST_F(DataModTest, StoredRowKeepsEveryKindOfValue)
{
    // One value of each kind makes the round trip: text, date, time, boolean and integer, with a
    // negative number and a text of 3000 characters among them.
    CollectionRow row = CatalogueFixture::title(QStringLiteral("0000000001"), QStringLiteral("Full"));
    row.setDate(Col::DVD_RELEASE, QDate(2001, 2, 3));
    row.setTime(Col::TIMESTAMP_T, QTime(16, 5, 9));
    row.setBoolean(Col::FRMT_LBX, true);
    row.setBoolean(Col::FRMT_PNS, false);
    row.setInteger(Col::CRC, -123456789);
    row.setText(Col::OVERVIEW, QString(3000, QLatin1Char('o')));
    dm.insertCollection(row);
    const auto back = dm.findCollection(QStringLiteral("0000000001"));
    ASSERT_TRUE(back.has_value());
    // Comparing whole rows also catches a column that was never set but comes back with a value.
    EXPECT_EQ(*back, row);
    // False is a stored value and not a blank. FRMT_PNS was set to false and FRMT_16X9 was never
    // set, and the two must stay distinguishable after reading.
    EXPECT_FALSE(back->isBlank(Col::FRMT_PNS));
    EXPECT_TRUE(back->isBlank(Col::FRMT_16X9));

    CollectionRow changed = *back;
    // Blanking a column that held a value has to reach the table. If storing skipped blank
    // columns, the old release date would survive and the comparison below would fail.
    changed.setBlank(Col::DVD_RELEASE);
    changed.setInteger(Col::REVIEW_ID, 7);
    dm.storeCollection(changed);
    EXPECT_EQ(*dm.findCollection(QStringLiteral("0000000001")), changed);
    EXPECT_TRUE(dm.deleteCollection(QStringLiteral("0000000001")));
    EXPECT_FALSE(dm.findCollection(QStringLiteral("0000000001")).has_value());
}

TEST_F(DataModTest, StudioLookupSearchesTheWholeTableWhateverTheFilter)
{
    const int warner = db.addStudio(QStringLiteral("Warner"));
    db.addStudio(QStringLiteral("Universal"));
    // The filter leaves only "Universal" in studios(), so a lookup that went through that list
    // would miss "Warner".
    dm.setStudioFilter(QStringLiteral("uni"));
    ASSERT_EQ(dm.studios().size(), 1u);
    EXPECT_EQ(dm.LookupStudioName(warner), QStringLiteral("Warner"));
    // An ID without a row gives an empty name and not an error.
    EXPECT_EQ(dm.LookupStudioName(99), QString());
    // The lookup must not get at the whole table by clearing the filter: the text set above is
    // still in force.
    EXPECT_EQ(dm.studioFilter(), QStringLiteral("uni"));
}

TEST_F(DataModTest, ActorFilterIgnoresCaseOfAToZOnly)
{
    db.addActor(QStringLiteral("Émile"), QString(), QStringLiteral("Zola"));
    db.addActor(QStringLiteral("Kate"), QString(), QStringLiteral("Winslet"));
    // The text may match inside the full name: WINS is found in the last name of "Kate Winslet".
    dm.setActorFilter(QStringLiteral("WINS"));
    ASSERT_EQ(dm.actors().size(), 1u);
    EXPECT_EQ(dm.actors().front().fullName, QStringLiteral("Kate Winslet"));
    // The first letter is outside A to Z, so its two cases count as different letters and nothing
    // matches, although the rest of the name agrees.
    dm.setActorFilter(QStringLiteral("émile"));
    EXPECT_TRUE(dm.actors().empty());
    // The match runs across the blank between first and last name, so the composed name is what
    // gets compared. The missing middle name adds no second blank here.
    dm.setActorFilter(QStringLiteral("Émile zo"));
    EXPECT_EQ(dm.actors().size(), 1u);
    // The filter compares the name in the current format.
    dm.setActorNameFormat(CalculatedNames::ActorNameFormat::LastFirstMiddle);
    dm.setActorFilter(QStringLiteral("zola, é"));
    EXPECT_TRUE(dm.actors().empty());
    dm.setActorFilter(QStringLiteral("zola, É"));
    ASSERT_EQ(dm.actors().size(), 1u);
    // In this format the missing middle name does leave its separating blank at the end of the
    // full name.
    EXPECT_EQ(dm.actors().front().fullName, QStringLiteral("Zola, Émile "));
    // An empty filter lists every actor again.
    dm.setActorFilter(QString());
    EXPECT_EQ(dm.actors().size(), 2u);
}

TEST_F(DataModTest, DirectorFilterAndFullName)
{
    db.addDirector(QString(), QStringLiteral("Kubrick"));
    db.addDirector(QStringLiteral("Ridley"), QStringLiteral("Scott"));
    // The text spans the blank in "Ridley Scott". Neither name contains it alone, so only a
    // comparison with the composed name can find it.
    dm.setDirectorFilter(QStringLiteral("y s"));
    const auto rows = dm.directors();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().fullName, QStringLiteral("Ridley Scott"));
    // A director without a first name keeps the separating blank in front.
    EXPECT_EQ(dm.findDirector(1)->fullName, QStringLiteral(" Kubrick"));
}

TEST_F(DataModTest, CreditsListActorsInAssignmentOrderWithTheirRoles)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Film"));
    // Zed is credited before Amy, and both "Amy" and "First" sort ahead of him by name. The
    // expected order can therefore only come from the sequence of the credits.
    const int a = db.addActor(QStringLiteral("Zed"), QString(), QStringLiteral("Last"));
    const int b = db.addActor(QStringLiteral("Amy"), QStringLiteral("B"), QStringLiteral("First"));
    db.credit(QStringLiteral("0000000001"), a, QStringLiteral("Hero"));
    db.credit(QStringLiteral("0000000001"), b, QString());
    // The same actor on another UPC, which must not show up in the credits of the first title.
    db.credit(QStringLiteral("0000000002"), b, QStringLiteral("Elsewhere"));
    const auto &credits = dm.OpenCredits(QStringLiteral("0000000001"));
    ASSERT_EQ(credits.size(), 2u);
    EXPECT_EQ(credits[0].fullName, QStringLiteral("Zed Last"));
    EXPECT_EQ(credits[0].part, QStringLiteral("Hero"));
    EXPECT_EQ(credits[0].assignedId, a);
    EXPECT_EQ(credits[1].fullName, QStringLiteral("Amy B First"));
    EXPECT_LT(credits[0].num, credits[1].num);
    dm.setActorNameFormat(CalculatedNames::ActorNameFormat::LastFirstMiddle);
    // The full names in the credits are composed in the current format when the list is read, so
    // the list is refreshed after the format changes and then taken from dm.credits().
    dm.refreshCredits();
    EXPECT_EQ(dm.credits()[1].fullName, QStringLiteral("First, Amy B"));
    // An empty UPC gives an empty list.
    EXPECT_TRUE(dm.OpenCredits(QString()).empty());
}

TEST_F(DataModTest, StarsInAndDirectsListOwnedTitlesInTitleOrder)
{
    const int dir = db.addDirector(QStringLiteral("Ann"), QStringLiteral("Lee"));
    CollectionRow one = CatalogueFixture::title(QStringLiteral("0000000001"), QStringLiteral("Beta"));
    one.setInteger(Col::DIRECTOR_ID, dir);
    CollectionRow two = CatalogueFixture::title(QStringLiteral("0000000002"), QStringLiteral("Alpha"));
    two.setInteger(Col::DIRECTOR_ID, dir);
    dm.insertCollection(one);
    dm.insertCollection(two);
    const int actor = db.addActor(QStringLiteral("Sam"), QString(), QStringLiteral("Neill"));
    // Of these four credits two rows remain. The two "Grant" entries fold into one, "Cameo" is a
    // role of its own, and 0000000009 has no title in the collection.
    db.credit(QStringLiteral("0000000001"), actor, QStringLiteral("Grant"));
    db.credit(QStringLiteral("0000000001"), actor, QStringLiteral("Grant"));
    db.credit(QStringLiteral("0000000001"), actor, QStringLiteral("Cameo"));
    db.credit(QStringLiteral("0000000009"), actor, QStringLiteral("Not owned"));

    const auto starsIn = dm.OpenStarsIn(actor);
    ASSERT_EQ(starsIn.size(), 2u);  // once per distinct role, only owned titles
    EXPECT_EQ(starsIn[0].name, QStringLiteral("Beta"));
    const auto directs = dm.OpenDirects(dir);
    ASSERT_EQ(directs.size(), 2u);
    // "Alpha" has the higher UPC and was inserted second, so its place at the front shows that the
    // list is sorted by title.
    EXPECT_EQ(directs[0].name, QStringLiteral("Alpha"));
    // Both lists use the same kind of row. A directed title has no role, and its part stays empty.
    EXPECT_TRUE(directs[0].part.isEmpty());
    EXPECT_TRUE(dm.OpenDirects(dir + 1).empty());
}

TEST_F(DataModTest, NewIdIsRowCountPlusOneUnlessThatIsTaken)
{
    // An empty table gives 0 + 1, so numbering starts at 1.
    EXPECT_EQ(dm.nextId(QStringLiteral("studios")), 1);
    db.sql(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (1, 'A'), (2, 'B')"));
    EXPECT_EQ(dm.nextId(QStringLiteral("studios")), 3);
    // The freed ID 1 is not handed out again: the candidate comes from the number of rows, not
    // from the first gap.
    db.sql(QStringLiteral("DELETE FROM studios WHERE ID = 1"));
    db.sql(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (7, 'C')"));
    // Two rows (2 and 7): 3 is free.
    EXPECT_EQ(dm.nextId(QStringLiteral("studios")), 3);
    db.sql(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (4, 'D')"));
    // Three rows (2, 4, 7): 4 is taken, so max + 1.
    EXPECT_EQ(dm.nextId(QStringLiteral("studios")), 8);
}

TEST_F(DataModTest, NamesAreFoundByTheirUnicodeCaseFold)
{
    const int pathe = db.addStudio(QStringLiteral(u"Pathé"));
    const int strasse = db.addStudio(QStringLiteral(u"Straße Films"));
    const int emile = db.addActor(QStringLiteral(u"Émile"), QString(), QStringLiteral("Zola"));
    const int orjan = db.addDirector(QStringLiteral(u"Ørjan"), QStringLiteral(u"Ødegård"));
    // A lookup gives the ID of the row it finds, and a result that tests as false when there is
    // none.
    EXPECT_EQ(dm.findStudioId(QStringLiteral(u"PATHÉ")), pathe);
    EXPECT_EQ(dm.findStudioId(QStringLiteral(u"pathé")), pathe);
    EXPECT_EQ(dm.findStudioId(QStringLiteral("STRASSE FILMS")), strasse);  // the full fold: "ß" is "ss"
    EXPECT_EQ(dm.findActorId(QStringLiteral(u"éMILE"), QString(), QStringLiteral("ZOLA")), emile);
    EXPECT_EQ(dm.findDirectorId(QStringLiteral(u"øRJAN"), QStringLiteral(u"ØDEGÅRD")), orjan);
    // An accent, a missing or an extra name are no case.
    EXPECT_FALSE(dm.findStudioId(QStringLiteral("PATHE")));
    // A trailing blank is part of the name. The lookup does not trim it away.
    EXPECT_FALSE(dm.findStudioId(QStringLiteral(u"Pathé ")));
    EXPECT_FALSE(dm.findActorId(QStringLiteral(u"Émile"), QStringLiteral("E"), QStringLiteral("Zola")));
    // The first row in ID order wins.
    db.sql(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (50, ?)"), {QStringLiteral(u"PATHÉ")});
    // Both studios now have the same fold, and the one with the lower ID is returned, not the one
    // whose case is nearest to the text asked for.
    EXPECT_EQ(dm.findStudioId(QStringLiteral(u"pathé")), pathe);
}

TEST_F(DataModTest, TheNameLookupsFollowEveryChangeOfTheNames)
{
    // The miss is asked for before the row exists, so an answer remembered from here would be
    // wrong as soon as the studio is added.
    EXPECT_FALSE(dm.findStudioId(QStringLiteral("Gaumont")));
    // Another connection's rows...
    const int gaumont = db.addStudio(QStringLiteral("Gaumont"));
    EXPECT_EQ(dm.findStudioId(QStringLiteral("GAUMONT")), gaumont);
    db.sql(QStringLiteral("DELETE FROM studios"));
    EXPECT_FALSE(dm.findStudioId(QStringLiteral("GAUMONT")));
    // ... the module's own inserts, found at once and gone when undone ...
    dm.startTransaction();
    dm.insertActor(5, QStringLiteral(u"Émile"), QString(), QStringLiteral("Zola"));
    // The row is found while the transaction is still open. After the rollback the same lookup has
    // to miss, so nothing learned inside the transaction may outlive it.
    EXPECT_EQ(dm.findActorId(QStringLiteral(u"ÉMILE"), QString(), QStringLiteral("zola")), 5);
    dm.rollback();
    EXPECT_FALSE(dm.findActorId(QStringLiteral(u"ÉMILE"), QString(), QStringLiteral("zola")));
    {
        // keep() is never called, so leaving this block undoes both inserts. The braces decide
        // when that happens, and the checks after them depend on it.
        TDataMod::Savepoint undone(dm);
        dm.insertDirector(3, QStringLiteral("Agnes"), QStringLiteral("Varda"));
        dm.insertStudio(4, QStringLiteral(u"Pathé"));
        EXPECT_EQ(dm.findDirectorId(QStringLiteral("agnes"), QStringLiteral("varda")), 3);
    }
    EXPECT_FALSE(dm.findDirectorId(QStringLiteral("agnes"), QStringLiteral("varda")));
    EXPECT_FALSE(dm.findStudioId(QStringLiteral(u"Pathé")));
    // ... and renames.
    const int anna = db.addActor(QStringLiteral("Anna"), QString(), QStringLiteral("Karina"));
    EXPECT_EQ(dm.findActorId(QStringLiteral("anna"), QString(), QStringLiteral("karina")), anna);
    // A rename has two sides: the old name must no longer be found, and the new one must lead to
    // the same ID.
    dm.storeActorNames(anna, QStringLiteral("Jean"), QString(), QStringLiteral("Seberg"));
    EXPECT_FALSE(dm.findActorId(QStringLiteral("anna"), QString(), QStringLiteral("karina")));
    EXPECT_EQ(dm.findActorId(QStringLiteral("JEAN"), QString(), QStringLiteral("SEBERG")), anna);
    const int jacques = db.addDirector(QStringLiteral("Jacques"), QStringLiteral("Demy"));
    EXPECT_EQ(dm.findDirectorId(QStringLiteral("jacques"), QStringLiteral("demy")), jacques);
    dm.storeDirectorNames(jacques, QStringLiteral("Jacques"), QStringLiteral("Tati"));
    EXPECT_FALSE(dm.findDirectorId(QStringLiteral("jacques"), QStringLiteral("demy")));
}

TEST_F(DataModTest, TheCatalogueStaysTheStockSqliteProgramsToReadAndWrite)
{
    // The test needs the sqlite3 program on the search path and fails, rather than being skipped,
    // when it is not there.
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    ASSERT_FALSE(sqlite.isEmpty()) << "the sqlite3 program (Debian package sqlite3) is needed";
    db.addStudio(QStringLiteral(u"Pathé"));
    // The lookup by case fold comes first, so that whatever it may leave in the file is there when
    // the stock program opens it. A schema that relied on a collation or function registered only
    // by the application could not be checked or written by that program.
    EXPECT_EQ(dm.findStudioId(QStringLiteral(u"PATHÉ")), 1);
    QProcess stock;
    // The SQL goes to the program as a single argument without a shell, so its quotes need no
    // escaping. NOCASE folds only A to Z, which is enough here: 'pathé' differs from the stored
    // name in its P alone.
    stock.start(sqlite, {db.home().catalogue(),
                         QStringLiteral("PRAGMA integrity_check; INSERT INTO studios (ID, NAME) VALUES (2, 'Gaumont'); "
                                        "SELECT NAME FROM studios WHERE NAME = 'pathé' COLLATE NOCASE OR ID = 2 ORDER BY ID;")});
    ASSERT_TRUE(stock.waitForFinished(30000));
    EXPECT_EQ(stock.exitCode(), 0) << stock.readAllStandardError().toStdString();
    // The first line is the answer of the integrity check, followed by the two names in ID order.
    EXPECT_EQ(QString::fromUtf8(stock.readAllStandardOutput()), QStringLiteral(u"ok\nPathé\nGaumont\n"));
    // The row committed by the other process is found without reopening the module.
    EXPECT_EQ(dm.findStudioId(QStringLiteral("GAUMONT")), 2);
}

TEST_F(DataModTest, RolledBackTransactionLeavesTheCollectionAsItWas)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Kept"));
    dm.startTransaction();
    EXPECT_TRUE(dm.inTransaction());
    // One insert and one delete, so the rollback has to work in both directions: take a new row
    // out and bring a removed one back.
    dm.insertCollection(CatalogueFixture::title(QStringLiteral("0000000002"), QStringLiteral("Dropped")));
    dm.deleteCollection(QStringLiteral("0000000001"));
    dm.rollback();
    EXPECT_FALSE(dm.inTransaction());
    EXPECT_TRUE(dm.findCollection(QStringLiteral("0000000001")).has_value());
    EXPECT_FALSE(dm.findCollection(QStringLiteral("0000000002")).has_value());
}

TEST_F(DataModTest, ASavepointWhoseReleaseFailsIsUndoneAndLaterWritesAreKept)
{
    // A deferred constraint is checked only when the savepoint's transaction ends.
    db.sql(QStringLiteral("CREATE TABLE parent (ID INTEGER PRIMARY KEY)"));
    db.sql(QStringLiteral("CREATE TABLE child (PARENT_ID INTEGER REFERENCES parent (ID) DEFERRABLE INITIALLY DEFERRED)"));
    // The foreign_keys setting belongs to a connection, so it has to be made on the module's own.
    // SQLite ignores it inside a transaction, which is why it comes before the savepoint.
    QSqlQuery q(moduleConnection());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA foreign_keys=ON")));
    {
        TDataMod::Savepoint savepoint(dm);
        dm.insertStudio(1, QStringLiteral("Undone"));
        // No parent has the ID 7. Because the constraint is deferred, this statement succeeds and
        // the violation only comes up when the savepoint is released.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO child VALUES (7)")));
        // The failed release leaves the transaction open in SQLite. It has to be rolled back by
        // the end of this block, or the next insert would land in a transaction that is never
        // committed.
        EXPECT_THROW(savepoint.keep(), MovaraError);
    }
    dm.insertStudio(2, QStringLiteral("Kept"));
    // Reading through a reopened module shows what was really committed, not what an unfinished
    // transaction would still let its own connection see.
    db.reopen();
    EXPECT_EQ(db.dataMod().LookupStudioName(1), QString());
    EXPECT_EQ(db.dataMod().LookupStudioName(2), QStringLiteral("Kept"));
}

TEST_F(DataModTest, AnAbandonedSavepointIsUndoneEvenWhenAListenerFails)
{
    // The listener throws whenever collectionChanged is emitted. Destructors are noexcept by
    // default, so an exception that escaped while the savepoint is being undone would end the
    // whole program through std::terminate.
    QObject::connect(&dm, &TDataMod::collectionChanged, [] { throw std::runtime_error("listener failed"); });
    {
        TDataMod::Savepoint savepoint(dm);
        dm.insertStudio(1, QStringLiteral("Undone"));
    }
    EXPECT_EQ(dm.LookupStudioName(1), QString());
}

TEST_F(DataModTest, TheTitleCountFollowsWritesOfThisModuleAndOfOtherConnections)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("One"));
    // The count is read before each further write, so a number kept from the last call would be
    // noticed.
    EXPECT_EQ(dm.collectionCount(), 1);
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Two"));
    EXPECT_EQ(dm.collectionCount(), 2);
    db.sql(QStringLiteral("INSERT INTO collection (UPC, NAME) VALUES ('0000000003', 'Three')"));
    EXPECT_EQ(dm.collectionCount(), 3) << "another connection's commit";
    dm.startTransaction();
    dm.deleteCollection(QStringLiteral("0000000001"));
    // Inside the transaction the count already reflects the delete, and after the rollback it is
    // back at 3. A count taken in between must not be kept.
    EXPECT_EQ(dm.collectionCount(), 2);
    dm.rollback();
    EXPECT_EQ(dm.collectionCount(), 3);
}

TEST_F(DataModTest, TheOpeningRowsAreKeptOnlyForTheOpeningStatementWhileNothingWasWritten)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("One"));
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Two"));
    const QStringList opening{QStringLiteral("SELECT UPC, NAME, COLLECTION_NUMBER, PRODUCTION_YEAR, DIRECTOR_ID"),
                              QStringLiteral("FROM collection WHERE UPC <> '0000000002'")};
    // Each call builds a separate module on the same catalogue. The opening statement has to be
    // set before create(), which runs it.
    const auto fresh = [&] {
        auto m = std::make_unique<TDataMod>(db.home().path());
        m->setOpeningStatement(opening);
        m->create();
        return m;
    };
    auto kept = fresh();
    // The key identifies the current row of this particular reading, so finding the same key later
    // shows that the rows were kept.
    const TCollectionQuery::RowKey before = kept->qryCollection().currentRowKey();
    EXPECT_EQ(kept->collectionQueryLines(), opening);
    EXPECT_EQ(kept->qryCollection().rowCount(), 1);
    // The statement has to agree in all its lines. A refusal for a different statement does not
    // use up the chance: the next call, with the right one, succeeds.
    EXPECT_FALSE(kept->keepOpeningRowsFor(QStringList{opening.first()}));
    EXPECT_TRUE(kept->keepOpeningRowsFor(opening));
    EXPECT_EQ(kept->qryCollection().currentRowKey(), before) << "the rows were not read again";
    EXPECT_FALSE(kept->keepOpeningRowsFor(opening)) << "only once";

    auto written = fresh();
    // The opening statement reads only the collection table, yet a write to the credits is enough
    // to give up the kept rows.
    written->insertCredit(QStringLiteral("0000000001"), 1, QStringLiteral("Any table"));
    EXPECT_FALSE(written->keepOpeningRowsFor(opening));
    auto elsewhere = fresh();
    // The module called elsewhere wrote nothing itself. A commit on another connection counts just
    // the same.
    db.sql(QStringLiteral("UPDATE collection SET NAME = 'Uno' WHERE UPC = '0000000001'"));
    EXPECT_FALSE(elsewhere->keepOpeningRowsFor(opening));
}

TEST_F(DataModTest, WithoutTheTitleListTheCollectionQueryStaysClosedUntilAsked)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("One"));
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Two"));
    TDataMod unread(db.home().path());
    // The module is complete without the title rows: its stage says so, while the query is closed
    // and has fetched nothing.
    unread.create(TDataMod::CollectionRows::LeftUnread);
    EXPECT_EQ(unread.stage(), TDataMod::Stage::Complete);
    EXPECT_FALSE(unread.qryCollection().isOpen());
    EXPECT_EQ(unread.qryCollection().fetchedCount(), 0);
    unread.openCollectionQueryOf(QStringLiteral("0000000002"));
    ASSERT_EQ(unread.qryCollection().rowCount(), 1);
    EXPECT_EQ(unread.qryCollection().currentUpc(), QStringLiteral("0000000002"));
    // A UPC that no title has opens the query with no rows. The row of the call before does not
    // stay behind.
    unread.openCollectionQueryOf(QStringLiteral("000000000"));
    EXPECT_EQ(unread.qryCollection().rowCount(), 0);
    unread.reopenCollectionQuery();
    EXPECT_EQ(visibleNames(unread.qryCollection()), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
}

TEST(StoredDateTest, TheQuickReadingOfAStoredDateIsTheGeneralOne)
{
    // The texts cover valid dates, leap days in a leap year and in a common one, months out of
    // range, the ends of the year range, short fields, surrounding blanks, other separators,
    // letters, and text after the date.
    for (const char *text : {"2001-02-03", "1999-12-31", "2000-02-29", "2001-02-29", "2001-13-01", "2001-00-10",
                             "0000-01-01", "0001-01-01", "9999-12-31", "2001-2-3", "2001-02-3 ", " 2001-02-03",
                             "20010203", "2001/02/03", "abcd-ef-gh", "", "2001-02-03T10:00"}) {
        // QDate::fromString supplies the expected value, so the list needs no results of its own.
        // Two invalid dates compare equal, which makes a text refused by both readings pass.
        EXPECT_EQ(CollectionRow::dateFromStoredText(QByteArrayView(text)),
                  QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")))
            << text;
    }
}

} // namespace
