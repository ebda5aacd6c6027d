// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "ScriptedSeam.h"
#include "base/MovaraError.h"
#include "database/Catalogue.h"
#include "database/Columns.h"
#include "database/TDataMod.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Checks how a catalogue file is made, opened and upgraded, and what a module says when that
// fails. create() takes a module through stages, and a test reads stage() to see how far it came.
// Tests of older schemas swap a table through the fixture's own SQL before a module opens the
// catalogue, because opening is what upgrades it. The helper here runs create() on a folder and
// hands back the error text, or a null string when creation went through.
QString creationError(const QString &folder)
{
    TDataMod dataMod(folder);
    try {
        dataMod.create();
    } catch (const MovaraError &e) {
        return e.text();
    }
    return QString();
}

TEST(CatalogueTest, ProvisioningMakesTheSevenTablesOnlyWhenTheFileIsMissing)
{
    CatalogueFixture db;
    // The fixture has already made the file, so provisioning must report that it did nothing.
    EXPECT_FALSE(Catalogue::provisionIfMissing(db.home().catalogue()));
    const auto counts = db.dataMod().tableCounts();
    ASSERT_EQ(counts.size(), 7u);
    EXPECT_EQ(counts[0].first, QStringLiteral("collection"));
    EXPECT_EQ(counts[6].first, QStringLiteral("registeredusers"));
    EXPECT_EQ(db.dataMod().stage(), TDataMod::Stage::Complete);
    // No half-made file may be left under the temporary name.
    EXPECT_FALSE(QFile::exists(db.home().catalogue() + QStringLiteral(".new")));
}

TEST(CatalogueTest, CollectionColumnsOfTheSchemaMatchTheirWidthsAndOrder)
{
    CatalogueFixture db;
    const QString sql = db.sqlValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'collection'")).toString();
    // Each search starts where the last match ended, so a column that stands earlier in the schema
    // than in Col::defs() is not found and fails the test.
    int position = 0;
    for (const ColumnDef &c : Col::defs()) {
        // Group 1 is the type and group 3 the width: "PART CHAR(35)" gives CHAR and 35. The word
        // boundary keeps a name from matching the tail of a longer one, such as NAME in
        // FIRST_NAME.
        const QRegularExpression re(QStringLiteral("\\b%1\\s+(\\w+)(\\((\\d+)\\))?").arg(QLatin1String(c.name)));
        const auto m = re.match(sql, position);
        ASSERT_TRUE(m.hasMatch()) << c.name;
        position = int(m.capturedEnd());
        // The width is compared for text columns; for other kinds, name and order are enough.
        if (c.kind == ColumnKind::Text)
            EXPECT_EQ(m.captured(3).toInt(), c.width) << c.name;
    }
}

TEST(CatalogueTest, ACatalogueWithoutTheRoleColumnGainsItOnce)
{
    CatalogueFixture db;
    db.sql(QStringLiteral("DROP TABLE actorassgn"));
    db.sql(QStringLiteral("CREATE TABLE actorassgn (UPC CHAR(10), ID SMALLINT, NUM INTEGER PRIMARY KEY AUTOINCREMENT)"));
    db.sql(QStringLiteral("INSERT INTO actorassgn (UPC, ID) VALUES ('0000000001', 1)"));
    // The old table must be in place before this call, as the upgrade happens when the module
    // opens the catalogue.
    TDataMod &dm = db.dataMod();
    EXPECT_EQ(dm.stage(), TDataMod::Stage::Complete);
    // Asks in lower case for a column that was added as PART: the look-up ignores case.
    EXPECT_TRUE(dm.ColumnExists(QStringLiteral("actorassgn"), QStringLiteral("part")));
    const QString sql = db.sqlValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'actorassgn'")).toString();
    EXPECT_TRUE(sql.contains(QStringLiteral("PART CHAR(35)"))) << sql.toStdString();
    db.reopen();
    const QString again = db.sqlValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'actorassgn'")).toString();
    // An equal schema text after the reopen shows that the column was not added a second time.
    EXPECT_EQ(again, sql);
}

TEST(CatalogueTest, ALowerCaseRoleColumnCountsAsPresent)
{
    CatalogueFixture db;
    db.sql(QStringLiteral("DROP TABLE actorassgn"));
    db.sql(QStringLiteral("CREATE TABLE actorassgn (UPC CHAR(10), ID SMALLINT, NUM INTEGER PRIMARY KEY AUTOINCREMENT, part CHAR(35))"));
    db.dataMod();
    const QString sql = db.sqlValue(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'actorassgn'")).toString();
    // The search is case-sensitive, so PART would be found only if the upgrade had added its own
    // column. SQLite itself ignores case in column names and would refuse such a duplicate.
    EXPECT_FALSE(sql.contains(QStringLiteral("PART"))) << sql.toStdString();
}

TEST(CatalogueTest, AModuleThatDoesNotUpgradeReadsACatalogueFromBeforeRolesAsFound)
{
    CatalogueFixture db;
    db.sql(QStringLiteral("DROP TABLE actorassgn"));
    db.sql(QStringLiteral("CREATE TABLE actorassgn (UPC CHAR(10), ID SMALLINT, NUM INTEGER PRIMARY KEY AUTOINCREMENT)"));
    db.sql(QStringLiteral("INSERT INTO actors (ID, FIRST_NAME, LAST_NAME) VALUES (1, 'Ann', 'Actor')"));
    db.sql(QStringLiteral("INSERT INTO actorassgn (UPC, ID) VALUES ('0000000001', 1)"));
    // The fixture's dataMod() is not called in this test, since it would upgrade the table whose
    // old form is needed here.
    const QString schema = QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'actorassgn'");
    const QString before = db.sqlValue(schema).toString();
    for (const TDataMod::Access access : {TDataMod::Access::ReadOnly, TDataMod::Access::AsFound}) {
        TDataMod dm(db.home().path(), access);
        dm.create();
        EXPECT_EQ(dm.stage(), TDataMod::Stage::Complete);
        const auto credits = dm.creditsOf(QStringLiteral("0000000001"));
        ASSERT_EQ(credits.size(), 1u);
        EXPECT_EQ(credits[0].lastName, QStringLiteral("Actor"));
        // Without the column the credit is still read, with an empty role.
        EXPECT_EQ(credits[0].part, QString());
    }
    EXPECT_EQ(db.sqlValue(schema).toString(), before);
}

TEST(CatalogueTest, AReadOnlyModuleRefusesToStore)
{
    CatalogueFixture db;
    TDataMod dm(db.home().path(), TDataMod::Access::ReadOnly);
    dm.create();
    try {
        dm.insertStudio(1, QStringLiteral("Studio"));
        FAIL() << "stored";
    } catch (const MovaraError &e) {
        // The refusal comes from the store, so a word of its message is looked for.
        EXPECT_TRUE(e.text().contains(QStringLiteral("readonly"))) << e.text().toStdString();
    }
    // Counted over the fixture's connection, independently of the module that refused.
    EXPECT_EQ(db.sqlValue(QStringLiteral("SELECT COUNT(*) FROM studios")).toInt(), 0);
}

TEST(CatalogueTest, CreationStopsAtTheStepThatFailsWithTheStoresMessage)
{
    CatalogueFixture db;
    db.sql(QStringLiteral("DROP TABLE directproduce"));
    TDataMod dm(db.home().path());
    try {
        dm.create();
        FAIL() << "no error";
    } catch (const MovaraError &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("no such table: directproduce"))) << e.text().toStdString();
    }
    // The stage stays at the last step that was finished, which tells how far creation came before
    // the missing table stopped it.
    EXPECT_EQ(dm.stage(), TDataMod::Stage::SchemaUpgraded);
}

TEST(CatalogueTest, AMissingFileSaysHowToMakeOneAndOneThatIsNotADatabaseGivesTheStoresMessage)
{
    // A bare home without a catalogue file; CatalogueFixture would have made one.
    TempHome home;
    EXPECT_EQ(creationError(home.path()),
              QStringLiteral("There is no catalogue file %1.\r"
                             "To create an empty catalogue there, run \"movara-tool provision\" "
                             "and start Movara again.")
                  .arg(home.catalogue()));
    EXPECT_FALSE(QFile::exists(home.catalogue()));  // the data module never creates a catalogue

    QFile f(home.catalogue());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("This is a text file, not a catalogue.\n");
    f.close();
    // The same call on the same folder now fails for another reason: the file is there, but its
    // content is not a database.
    EXPECT_TRUE(creationError(home.path()).contains(QStringLiteral("file is not a database")));
}

TEST(CatalogueTest, AModuleWhoseCatalogueDidNotOpenSaysSoOnEveryLaterUse)
{
    TempHome home;
    TDataMod dataMod(home.path());
    EXPECT_THROW(dataMod.create(), MovaraError);
    const QString notOpen = QStringLiteral("The catalogue %1 is not open.").arg(home.catalogue());
    // Returns a null string if the use does not throw. That cannot equal the expected message, so
    // a silent success fails the test as well.
    const auto errorOf = [](const auto &use) {
        try {
            use();
        } catch (const MovaraError &e) {
            return e.text();
        }
        return QString();
    };
    // A count, a query and a table read each have to give the same message, and not an error of
    // the database driver.
    EXPECT_EQ(errorOf([&] { dataMod.collectionCount(); }), notOpen);
    EXPECT_EQ(errorOf([&] { dataMod.openCollectionQuery({QStringLiteral("SELECT UPC FROM collection")}); }), notOpen);
    EXPECT_EQ(errorOf([&] { dataMod.studios(); }), notOpen);
}

TEST(CatalogueTest, TheAliasResolvesToTheCatalogueBesideTheProgram)
{
    // The folder comes with its slash at the end, and the file name is put straight behind it. Any
    // alias but the known one is an error, as the next line shows for "other".
    EXPECT_EQ(Catalogue::resolveAlias(QStringLiteral("movara"), QStringLiteral("/opt/m/")), QStringLiteral("/opt/m/dvddb"));
    EXPECT_THROW(Catalogue::resolveAlias(QStringLiteral("other"), QStringLiteral("/opt/m/")), MovaraError);
}

} // namespace
