// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "LoopbackHttpServer.h"
#include "ServiceFixtures.h"
#include "ServiceProfile.h"
#include "TestSettings.h"
#include "ToolRun.h"
#include "database/CatalogueBackups.h"
#include "database/TDataMod.h"
#include "profile/ProfileLock.h"
#include "settings/InstallationSettings.h"
#include "settings/SettingsStore.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the online commands (retrieve, refresh, refresh-list, refresh-updated and update-tables)
// against a local HTTP server instead of the real service. A test writes profiles, lists or tables
// into the service tree, runs a command, then checks its exit code, its output and the catalogue.
// The server hands out files from the same folder the tree writes to, so files can be added after
// it has started. This stamp is the common reference time: owned titles carry it, and a served
// profile counts as changed when its own stamp is later.
const QDateTime Stamp(QDate(2005, 6, 1), QTime(12, 0));

// A service tree on a loopback server and the catalogue of MOVARA_HOME
// pointed at it, with transfer limits of a second or two.
class OnlineCommandsTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    QTemporaryDir root;
    // Built from root's path, so it has to be declared after root. The server comes last and is
    // therefore destroyed first, before the folder it serves is removed.
    Fixtures::ServiceTree tree{root.path() + QLatin1Char('/')};
    std::unique_ptr<LoopbackHttpServer> server;

    void SetUp() override { serve(); }

    // Starts a server and writes its address into the settings file the commands read. A test may
    // call it again for a server with other options; the settings then follow the new address.
    void serve(const LoopbackHttpServer::Options &options = {})
    {
        // The new server is constructed before the assignment destroys the old one, so both exist
        // for a moment and the old address cannot be relied on afterwards.
        server = std::make_unique<LoopbackHttpServer>(root.path(), options);
        std::unique_ptr<SettingsStore> store = SettingsStore::openIni(db.home().settingsFile());
        prepareForService(*store, server->baseAddress(), QDateTime::currentDateTime());
        // Short limits keep the stall test quick. The stall limit of 1 is also the "within 1
        // second" that test expects in the error message, so the two must change together.
        store->writeInteger(InstallationKeys::TransferConnectSeconds, 1);
        store->writeInteger(InstallationKeys::TransferStallSeconds, 1);
        store->writeInteger(InstallationKeys::TransferSlowSeconds, 2);
    }
    // Publishes a profile together with its image bundle. The image contents name the UPC, so a
    // test can tell whose picture was stored.
    void serveProfile(const QByteArray &upc, const QByteArray &title, const QDateTime &stamp = Stamp)
    {
        tree.writeProfile(upc, serviceProfile(upc, title, stamp));
        tree.writeBundle(0, upc, Fixtures::ImageBundle{"front of " + upc, "back of " + upc});
    }
    // An owned DVD stamped as the service first delivered it.
    void own(const QString &upc, const QString &name)
    {
        CollectionRow row = CatalogueFixture::title(upc, name);
        row.setDate(Col::TIMESTAMP_D, Stamp.date());
        row.setTime(Col::TIMESTAMP_T, Stamp.time());
        // The lock mark is kept in the CRC column, so an owned title starts out locked.
        row.setInteger(Col::CRC, ProfileLock::LockedMark);
        db.dataMod().insertCollection(row);
    }
    // What caused each backup of MOVARA_HOME, newest first.
    QStringList backupsTaken()
    {
        QStringList taken;
        for (const BackupEntry &e : CatalogueBackups(db.home().folders(), BackupPolicy{}, QString()).list())
            taken << e.trigger;
        return taken;
    }
    // Gives no value when the UPC is not in the collection. Comparing that with an expected name
    // fails the test instead of reading a row that is not there.
    std::optional<QString> title(const QString &upc)
    {
        const std::optional<CollectionRow> row = db.dataMod().findCollection(upc);
        return row ? std::optional<QString>(row->name()) : std::nullopt;
    }
};

TEST_F(OnlineCommandsTest, RetrievePassesOverAUpcTheServiceHasNotAndSaysWhy)
{
    serveProfile("0000000001", "Alpha");
    serveProfile("0000000003", "Charlie");

    // The UPC in the middle has no file on the server. The third must still be retrieved, so a 404
    // passes over one title, though the command as a whole ends with exit code 1.
    const ToolRun r = runTool({QStringLiteral("retrieve"), QStringLiteral("0000000001"), QStringLiteral("0000000002"),
                               QStringLiteral("0000000003")});

    EXPECT_EQ(r.exitCode, 1);
    // Standard output carries just the retrieved titles, as UPC, tab and name. Errors and progress
    // go to standard error, which keeps this output usable by other programs.
    EXPECT_EQ(r.out, QStringLiteral("0000000001\tAlpha\n0000000003\tCharlie\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("The profile of UPC 0000000002 could not be retrieved from QMS.\n"
                                              "The server 127.0.0.1 answered \"404 File not found\" when asked for "
                                              "\"0000000002.doi\".\n")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Retrieving selected profile from QMS\n"))) << "progress on stderr";
    EXPECT_EQ(title(QStringLiteral("0000000001")), QStringLiteral("Alpha"));
    EXPECT_EQ(title(QStringLiteral("0000000003")), QStringLiteral("Charlie"));
    EXPECT_EQ(Fixtures::readFile(db.home().folders().images + QStringLiteral("0000000003f.jpg")),
              QByteArray("front of 0000000003"));
}

TEST_F(OnlineCommandsTest, ATransferThatStallsEndsTheCommandWithinItsLimitAndChangesNothing)
{
    serveProfile("0000000001", "Alpha");
    serveProfile("0000000002", "Bravo");
    // Replaces the server from SetUp with one that stalls on the first profile. The files written
    // above stay available because both servers use the same folder.
    serve(LoopbackHttpServer::Options().stall(QStringLiteral("/AppData/Movara/Beta/Data/0000000001.doi"), 10));

    const ToolRun r = runTool({QStringLiteral("retrieve"), QStringLiteral("0000000001"), QStringLiteral("0000000002")});

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("The profile of UPC 0000000001 could not be retrieved from QMS.\n"
                                              "The server 127.0.0.1 did not answer within 1 second.\n")))
        << r.err.toStdString();
    EXPECT_EQ(db.dataMod().collectionCount(), 0);
    // Unlike a 404, a stalled transfer stops the whole command: the second profile exists on the
    // server but must never be asked for.
    EXPECT_EQ(server->requestCount(QStringLiteral("/AppData/Movara/Beta/Data/0000000002.doi")), 0)
        << "a failed transfer ends the command";
}

TEST_F(OnlineCommandsTest, RefreshKeepsTheOwnersDataAndRefusesADvdNotInTheCollection)
{
    own(QStringLiteral("0000000001"), QStringLiteral("Alpha"));
    // Lends the DVD to Alice through the personal fields. This is the owner's own data, which the
    // refreshed profile must not overwrite while the name does change.
    CollectionRow lent = db.dataMod().findCollection(QStringLiteral("0000000001")).value();
    lent.setText(Col::LOANED_TO, QStringLiteral("Alice"));
    db.dataMod().storePersonalFields(lent);
    serveProfile("0000000001", "Alpha Renewed");

    ToolRun r = runTool({QStringLiteral("refresh"), QStringLiteral("0000000001")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("0000000001\tAlpha Renewed\n"));
    EXPECT_EQ(db.dataMod().findCollection(QStringLiteral("0000000001"))->text(Col::LOANED_TO), QStringLiteral("Alice"));

    // This UPC is not in the collection, so refresh has no old record to replace and must fail
    // instead of adding the title.
    r = runTool({QStringLiteral("refresh"), QStringLiteral("0000000009")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Unable to remove old record.\n")));
}

TEST_F(OnlineCommandsTest, RefreshUpdatedListsTheChangedAndRefreshesThemOnlyWithYes)
{
    // Both titles are owned with the same stamp, noon on 1 June 2005. Only Alpha gets a profile on
    // the server, an hour newer; Bravo must not need one.
    own(QStringLiteral("0000000001"), QStringLiteral("Alpha"));
    own(QStringLiteral("0000000002"), QStringLiteral("Bravo"));
    serveProfile("0000000001", "Alpha Renewed", Stamp.addSecs(3600));
    // The list is fetched first, as from a timer: the service's stamps come
    // with it, an hour newer for Alpha, the same for Bravo.
    const double day = double(QDate(1899, 12, 30).daysTo(Stamp.date()));
    Fixtures::ProfileList list;
    list.entries = {{"0000000001", "Alpha", "1999", day + 13.0 / 24, 0, 0},
                    {"0000000002", "Bravo", "1999", day + 12.0 / 24, 0, 0}};
    tree.writeProfileList(list);
    ToolRun r = runTool({QStringLiteral("refresh-list")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("2 profiles in the online list.\n"));

    // Without --yes the changed titles are listed under their present names, and neither the
    // catalogue nor the backups are touched.
    r = runTool({QStringLiteral("refresh-updated")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("0000000001\tAlpha\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("give --yes")));
    EXPECT_EQ(title(QStringLiteral("0000000001")), QStringLiteral("Alpha"));
    EXPECT_TRUE(backupsTaken().isEmpty());

    r = runTool({QStringLiteral("refresh-updated"), QStringLiteral("--yes")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The list is printed before the refresh, so it still shows the old name Alpha while the
    // catalogue already holds the new one below.
    EXPECT_EQ(r.out, QStringLiteral("0000000001\tAlpha\nDVD profile refresh complete.\n"));
    EXPECT_EQ(title(QStringLiteral("0000000001")), QStringLiteral("Alpha Renewed"));
    EXPECT_EQ(backupsTaken(), QStringList{BackupTrigger::RefreshUpdated});

    // The refresh stored the profile's later stamp, which now equals the one in the list, so a
    // second run finds nothing to do.
    r = runTool({QStringLiteral("refresh-updated"), QStringLiteral("--yes")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("All DVD profiles are up to date.\n"));
}

TEST_F(OnlineCommandsTest, UpdateTablesMergesOrSaysItCouldNot)
{
    // Nothing has been written to the tree yet, so the first table asked for, actors.dod, gives a
    // 404.
    ToolRun r = runTool({QStringLiteral("update-tables")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("Unable to retrieve files from QMS.\nDetails:\nThe server 127.0.0.1 "
                                              "answered \"404 File not found\" when asked for \"actors.dod\".")))
        << r.err.toStdString();

    // The update fetches the profile list as well as the three tables, so all four are put in
    // place before the second run.
    tree.writeActors({{{"New", "", "Actor"}}});
    tree.writeDirectors({{{"New", "Director"}}});
    tree.writeStudios({{"New Studio"}});
    Fixtures::ProfileList list;
    list.entries = {{"0000000001", "One", "1999", 38000.5, 0, 0}};
    tree.writeProfileList(list);
    r = runTool({QStringLiteral("update-tables")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Update successfull.\n"));
    EXPECT_EQ(db.dataMod().onlineListCount(), 1);
    // Two entries, because the failed first run also took its backup: it is made before anything
    // is fetched.
    EXPECT_EQ(backupsTaken(), QStringList(2, BackupTrigger::UpdateTables)) << "one before each run, as the menu takes";
}

TEST_F(OnlineCommandsTest, ARefreshListThatCannotFetchTheListSaysWhyAndFails)
{
    // The tree holds no list, so the fetch gets a 404 and the stored list stays empty.
    ToolRun r = runTool({QStringLiteral("refresh-list")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("The server 127.0.0.1 answered \"404 File not found\" when asked for "
                                              "\"dvds.dod\".")))
        << r.err.toStdString();
    EXPECT_EQ(db.dataMod().onlineListCount(), 0);
}

TEST_F(OnlineCommandsTest, WrongUsageExitsWithTwo)
{
    // The first two lack the UPC they need; the other three have an argument too many.
    for (const QStringList &args : {QStringList{QStringLiteral("retrieve")}, QStringList{QStringLiteral("refresh")},
                                    QStringList{QStringLiteral("refresh-list"), QStringLiteral("extra")},
                                    QStringList{QStringLiteral("update-tables"), QStringLiteral("extra")},
                                    QStringList{QStringLiteral("refresh-updated"), QStringLiteral("extra")}})
        EXPECT_EQ(runTool(args).exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
}

} // namespace
