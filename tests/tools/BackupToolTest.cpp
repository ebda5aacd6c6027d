// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "FilledCatalogue.h"
#include "ServiceFixtures.h"
#include "ToolRun.h"
#include "base/ProgramLock.h"
#include "database/CatalogueBackups.h"
#include "database/CatalogueRestore.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Runs the tool's backup, backups, restore and import-listing commands on a filled catalogue and
// compares its contents before and after. The tool works on the same home folder as the fixture,
// so a test changes the catalogue through the data module, runs a command, then reads the result
// back with rows() and listed(). Most comparisons are between whole snapshots, which show a change
// in any table the snapshot covers. The helper here turns carriage returns into line feeds, the
// form in which the tool prints the program's messages.
QString lines(const QString &text) { return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

class BackupToolTest : public ::testing::Test
{
protected:
    CatalogueFixture db;

    void SetUp() override
    {
        // The tests rely on this 4: it returns as "4 titles" in a listing and "titles: 4" after a
        // restore.
        fillEveryTable(db, 4);
        db.home().folders().createWorkingFolders();
    }

    QStringList rows()
    {
        // The tool changes the catalogue behind this data module's back, so it is reopened before
        // it is read.
        db.reopen();
        return catalogueSnapshot(db.dataMod());
    }
    std::vector<BackupEntry> listed()
    {
        return CatalogueBackups(db.home().folders(), BackupPolicy{}, QString()).list();
    }
};

TEST_F(BackupToolTest, BackupsListsNewestFirstAndRestoreByNumberPutsOneBack)
{
    const QStringList first = rows();
    ToolRun r = runTool({QStringLiteral("backup")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString firstFolder = r.out.trimmed();
    EXPECT_TRUE(QFileInfo(firstFolder + QStringLiteral("/dvddb")).isFile());
    // One title fewer makes the two backups differ: the first holds 4 titles, the second 3.
    db.dataMod().deleteCollection(QStringLiteral("0000000002"));
    ASSERT_EQ(runTool({QStringLiteral("backup")}).exitCode, 0);
    const QStringList second = rows();

    r = runTool({QStringLiteral("backups")});
    ASSERT_EQ(r.exitCode, 0);
    const QStringList listing = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(listing.size(), 2);
    const QStringList newest = listing[0].split(QLatin1Char('\t'));
    // Six fields separated by tabs: number, time, size, title count, trigger and, last, the
    // folder.
    ASSERT_EQ(newest.size(), 6) << listing[0].toStdString();
    EXPECT_EQ(newest[0], QStringLiteral("1"));
    EXPECT_TRUE(QDateTime::fromString(newest[1], QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    EXPECT_TRUE(newest[2].endsWith(QStringLiteral("KiB")));
    EXPECT_EQ(newest[3], QStringLiteral("3 titles"));
    EXPECT_EQ(newest[4], BackupTrigger::ByHand);
    EXPECT_TRUE(listing[1].startsWith(QStringLiteral("2\t")));
    EXPECT_TRUE(listing[1].contains(QStringLiteral("\t4 titles\t")));
    EXPECT_TRUE(listing[1].endsWith(firstFolder));

    // Number 2 is the older backup, so the deleted title must come back.
    r = runTool({QStringLiteral("restore"), QStringLiteral("2"), QStringLiteral("--yes")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("titles: 4\n"))) << r.out.toStdString();
    EXPECT_EQ(rows(), first);
    // What it replaced is now the newest backup.
    ASSERT_EQ(listed().size(), 3u);
    EXPECT_EQ(listed()[0].trigger, BackupTrigger::Restore);
    // The restore saved the 3-title state before replacing it, so the list is now that copy, the
    // second manual backup, then the first.
    EXPECT_EQ(snapshotOfFile(listed()[0].catalogue), second);
    // A backup's folder names it as well as its file does.
    r = runTool({QStringLiteral("restore"), listed()[1].folder, QStringLiteral("--yes")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Entry 1 was the second manual backup, taken after the deletion, so the catalogue is back at
    // 3 titles.
    EXPECT_EQ(rows(), second);
}

TEST_F(BackupToolTest, RestoreAsksAndWithoutYesChangesNothing)
{
    ASSERT_EQ(runTool({QStringLiteral("backup")}).exitCode, 0);
    // Emptying the collection makes the catalogue differ from the backup, so a restore carried out
    // by mistake would show.
    db.dataMod().emptyCollection();
    const QStringList before = rows();
    const BackupEntry backup = listed().at(0);

    const ToolRun r = runTool({QStringLiteral("restore"), QStringLiteral("1")});
    EXPECT_EQ(r.exitCode, 1);
    // The question gives the backup's 4 titles, not the 0 now in the catalogue.
    EXPECT_TRUE(r.err.endsWith(lines(CatalogueRestore::question(backup.taken, 4)) + QStringLiteral("\n")))
        << r.err.toStdString();
    EXPECT_EQ(rows(), before);
    // A restore that is not confirmed must not leave a safety backup behind either.
    EXPECT_EQ(listed().size(), 1u);
    EXPECT_TRUE(runTool({QStringLiteral("restore"), QStringLiteral("7"), QStringLiteral("--yes")})
                    .err.endsWith(QStringLiteral("There is no backup 7.\nThe catalogue was not changed.\n")));
    // A missing argument is a usage error, exit code 2, unlike the 1 of a refused restore.
    EXPECT_EQ(runTool({QStringLiteral("restore")}).exitCode, 2);
}

TEST_F(BackupToolTest, RestoreIsRefusedWhileAnotherProcessHoldsTheProgramLock)
{
    ASSERT_EQ(runTool({QStringLiteral("backup")}).exitCode, 0);
    db.dataMod().emptyCollection();
    const QStringList before = rows();
    // The test itself plays the running program by holding the lock of the same home folder.
    ProgramLock running(db.home().path());
    ASSERT_TRUE(running.tryLock());

    const ToolRun r = runTool({QStringLiteral("restore"), QStringLiteral("1"), QStringLiteral("--yes")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith(lines(CatalogueRestore::LockedMessage) + QStringLiteral("\n"))) << r.err.toStdString();
    EXPECT_EQ(rows(), before);
    // Still one backup: the refusal comes before the current state is saved.
    EXPECT_EQ(listed().size(), 1u);

    running.unlock();
    // The same command succeeds once the lock is released, so the lock was the only obstacle.
    EXPECT_EQ(runTool({QStringLiteral("restore"), QStringLiteral("1"), QStringLiteral("--yes")}).exitCode, 0);
    EXPECT_EQ(rows().filter(QStringLiteral("count collection")), QStringList{QStringLiteral("count collection 4")});
}

TEST_F(BackupToolTest, AListingImportIsPrecededByABackupThatUndoesIt)
{
    const QStringList before = rows();
    const QString listing = db.home().file(QStringLiteral("IMPORT/list.dcl"));
    Fixtures::ListingFile file;
    file.entries = {{"0000000001", "Lent Out", "", 77, 9, 0, 0}, {"0000000003", "", "Someone", 78, 1, 0, 0}};
    Fixtures::writeExchangeFile(listing, file.fieldStream());

    ToolRun r = runTool({QStringLiteral("import-listing"), listing});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Without this check the final comparison would also pass if the import had changed nothing.
    ASSERT_NE(rows(), before);
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].trigger, BackupTrigger::ListingImport);
    EXPECT_EQ(snapshotOfFile(listed()[0].catalogue), before);

    r = runTool({QStringLiteral("restore"), QStringLiteral("1"), QStringLiteral("--yes")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(rows(), before);
}

TEST_F(BackupToolTest, ABackupIntoAFolderOfOnesOwnCarriesTheCoversWhenAsked)
{
    Fixtures::writeFile(db.home().file(QStringLiteral("IMAGES/0000000001f.jpg")), "front");
    Fixtures::writeFile(db.home().settingsFile(), "[General]\nMaxRenters=5\n");
    const QString out = db.home().file(QStringLiteral("mine"));
    ToolRun r = runTool({QStringLiteral("backup"), out, QStringLiteral("--images")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Both paths are cleaned because the tool may print the same folder in a different spelling.
    EXPECT_EQ(QDir::cleanPath(r.out.trimmed()), QDir::cleanPath(out));
    EXPECT_EQ(Fixtures::readFile(out + QStringLiteral("/IMAGES/0000000001f.jpg")), QByteArray("front"));
    EXPECT_EQ(Fixtures::readFile(out + QStringLiteral("/Movara.ini")), QByteArray("[General]\nMaxRenters=5\n"));
    EXPECT_EQ(snapshotOfFile(out + QStringLiteral("/dvddb")), rows());
    // A backup written to a chosen folder does not appear among the numbered ones.
    EXPECT_TRUE(listed().empty());
    // An existing folder is never written into.
    r = runTool({QStringLiteral("backup"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("exists already"))) << r.err.toStdString();
    EXPECT_EQ(runTool({QStringLiteral("backup"), QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
}

} // namespace
