// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "FileBytes.h"
#include "FilledCatalogue.h"
#include "ScriptedSeam.h"
#include "base/MovaraError.h"
#include "base/ProgramLock.h"
#include "database/CatalogueBackups.h"
#include "database/CatalogueRestore.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Runs statements on a file of its own connection (a file that is not the catalogue).
void runOn(const QString &path, const QStringList &statements)
{
    // The path in the connection name keeps it apart from the catalogue's own connections and from
    // those of other files.
    const QString name = QStringLiteral("restore-test-") + path;
    {
        // The inner block ends the life of the database and query objects before removeDatabase
        // runs. Qt warns that a connection is still in use if one of them is left.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString &s : statements)
            ASSERT_TRUE(q.exec(s)) << s.toStdString();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Holds what a restore needs: a catalogue of 25 titles, a backup store on the same home and the
// program lock. Members are built in the order written, so db comes before everything that takes a
// path or a module from it, and it outlives them all when the fixture is torn down.
class CatalogueRestoreTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    CatalogueBackups backups{db.home().folders(), BackupPolicy{}, db.home().settingsFile()};
    ProgramLock lock{db.home().path()};

    void SetUp() override
    {
        // A restore refuses to run without this lock, so each test starts with it held; the last
        // test gives it up on purpose.
        ASSERT_TRUE(lock.tryLock());
        fillEveryTable(db, 25);
    }

    // Every trace of the catalogue on disk, to tell that nothing changed.
    QStringList filesBeside()
    {
        // Takes in hidden files and sorts by name, so that two lists can be compared directly.
        // Folders are left out, so backups and the offered file do not disturb it.
        return QDir(db.home().path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_F(CatalogueRestoreTest, ARestoreGivesBackEveryRowAndKeepsWhatItReplacedAsABackup)
{
    writeFileBytes(db.home().settingsFile(), "[General]\nMaxRenters=3\n");
    const QStringList backedUp = catalogueSnapshot(dm);
    const BackupEntry backup = backups.take(dm, BackupTrigger::ByHand);

    // Changes several tables and the settings after the backup, so that a restore of the
    // collection table alone would be noticed.
    dm.emptyCollection();
    dm.insertCollection(everyColumn(QStringLiteral("NEW"), 99));
    dm.deleteCredits(QStringLiteral("0000000001"));
    db.sql(QStringLiteral("DELETE FROM actors"));
    db.sql(QStringLiteral("DELETE FROM registeredusers"));
    writeFileBytes(db.home().settingsFile(), "[General]\nMaxRenters=9\n");
    const QStringList replaced = catalogueSnapshot(dm);
    // If the two states were equal, the comparisons after the restore would pass without anything
    // having been restored.
    ASSERT_NE(replaced, backedUp);

    const std::optional<BackupEntry> kept = CatalogueRestore::restore(backup.catalogue, dm, backups, lock);

    // The restore closes and replaces the file under the module, then has to leave the same module
    // open and usable: dm is not fetched again.
    EXPECT_EQ(dm.stage(), TDataMod::Stage::Complete);
    EXPECT_EQ(catalogueSnapshot(dm), backedUp);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->trigger, BackupTrigger::Restore);
    EXPECT_EQ(snapshotOfFile(kept->catalogue), replaced);
    // The live settings are never part of a restore.
    EXPECT_EQ(fileBytes(db.home().settingsFile()), QByteArray("[General]\nMaxRenters=9\n"));
    // The work file beside the catalogue must be gone once the restore is done.
    EXPECT_FALSE(QFileInfo::exists(db.home().catalogue() + QStringLiteral(".restore")));
    // Reads the catalogue once more after a reopen, to show that the restored rows are in the file
    // itself.
    db.reopen();
    EXPECT_EQ(catalogueSnapshot(db.dataMod()), backedUp);
}

TEST_F(CatalogueRestoreTest, ACatalogueTheStoreCannotReadIsReplacedAndKeptAsItWas)
{
    const QStringList backedUp = catalogueSnapshot(dm);
    const BackupEntry backup = backups.take(dm, BackupTrigger::ByHand);
    db.reopen();
    TDataMod &broken = db.dataMod();
    // The module has to let go of the file before its bytes are overwritten.
    broken.closeForReplace();
    writeFileBytes(db.home().catalogue(), QByteArray("not a catalogue at all ").repeated(400));
    // Leaves the module without an open catalogue, which is the state a restore has to be able to
    // start from.
    EXPECT_THROW(broken.create(), MovaraError);

    const std::optional<BackupEntry> kept = CatalogueRestore::restore(backup.catalogue, broken, backups, lock);

    EXPECT_EQ(catalogueSnapshot(broken), backedUp);
    ASSERT_TRUE(kept);
    // The titles of an unreadable file cannot be counted; -1 says so and keeps it apart from an
    // empty catalogue with 0.
    EXPECT_EQ(kept->titles, -1);
    // Compared byte by byte, since no snapshot can be read from such a file.
    EXPECT_EQ(fileBytes(kept->catalogue), QByteArray("not a catalogue at all ").repeated(400));
}

// One kind of file that a restore must turn down. make gets a good backup to start from and writes
// the offered file, or leaves it out; reason is a piece of the expected message, which also holds
// the path and a closing line.
struct RefusedCase
{
    const char *name;
    // Writes the file to offer at path (from a good backup at good).
    std::function<void(const QString &good, const QString &path)> make;
    const char *reason;
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

class RefusedRestoreTest : public CatalogueRestoreTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedRestoreTest, IsRefusedWithItsReasonAndChangesNothing)
{
    const BackupEntry good = backups.take(dm, BackupTrigger::ByHand);
    const QString offered = db.home().file(QStringLiteral("offered/dvddb"));
    QDir().mkpath(QFileInfo(offered).path());
    GetParam().make(good.catalogue, offered);
    // Closes and opens the module once before the state is recorded. Whatever that does to the
    // catalogue file or to the files beside it is then part of the baseline and is not taken for
    // an effect of the refused restore.
    dm.closeForReplace();
    dm.create();
    const QByteArray catalogueBytes = fileBytes(db.home().catalogue());
    const QStringList before = catalogueSnapshot(dm);
    const QStringList files = filesBeside();

    try {
        CatalogueRestore::restore(offered, dm, backups, lock);
        ADD_FAILURE() << "restored";
    } catch (const MovaraError &e) {
        // The message names the offered file, gives the reason and ends with the line saying that
        // nothing was changed.
        EXPECT_TRUE(e.text().contains(offered)) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QLatin1String(GetParam().reason))) << e.text().toStdString();
        EXPECT_TRUE(e.text().endsWith(QStringLiteral("\r") + CatalogueRestore::NotChangedLine));
    }
    EXPECT_EQ(dm.stage(), TDataMod::Stage::Complete);
    EXPECT_EQ(catalogueSnapshot(dm), before);
    EXPECT_EQ(fileBytes(db.home().catalogue()), catalogueBytes);
    EXPECT_EQ(filesBeside(), files);
    // Just the backup taken at the start: a refused restore must not add one of the catalogue it
    // leaves in place.
    EXPECT_EQ(backups.list().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedRestoreTest,
    ::testing::Values(
        RefusedCase{"Missing", [](const QString &, const QString &) {}, "does not exist"},
        RefusedCase{"Text", [](const QString &, const QString &path) { writeFileBytes(path, "A shopping list\n"); },
                    "file is not a database"},
        RefusedCase{"AnotherProgramsDatabase",
                    [](const QString &, const QString &path) {
                        // A sound database of another kind, so being readable by SQLite is not
                        // enough: the tables of a catalogue must be there.
                        runOn(path, {QStringLiteral("CREATE TABLE notes (body TEXT)"),
                                     QStringLiteral("INSERT INTO notes VALUES ('hello')")});
                    },
                    "is not a Movara catalogue:\rno such table: collection"},
        RefusedCase{"ACatalogueWithoutItsStudios",
                    [](const QString &good, const QString &path) {
                        QFile::copy(good, path);
                        runOn(path, {QStringLiteral("DROP TABLE studios")});
                    },
                    "no such table: studios"},
        RefusedCase{"ACatalogueWithoutAColumn",
                    [](const QString &good, const QString &path) {
                        QFile::copy(good, path);
                        runOn(path, {QStringLiteral("ALTER TABLE collection DROP COLUMN OVERVIEW")});
                    },
                    "no such column: OVERVIEW"},
        RefusedCase{"DamagedPages",
                    [](const QString &good, const QString &path) {
                        // The bytes from 8192 to 12287 become zero. The header on page 1 stays as
                        // it was, so the file still looks like a database from its start.
                        QByteArray bytes = fileBytes(good);
                        // Page 3 of 4096 bytes, emptied as a failing disk would.
                        bytes.replace(2 * 4096, 4096, QByteArray(4096, '\0'));
                        writeFileBytes(path, bytes);
                    },
                    "is damaged or is not a catalogue"},
        RefusedCase{"CutShort",
                    [](const QString &good, const QString &path) {
                        // The first half keeps the header, which speaks of more pages than the
                        // file now has.
                        const QByteArray bytes = fileBytes(good);
                        writeFileBytes(path, bytes.left(bytes.size() / 2));
                    },
                    "is damaged or is not a catalogue"}),
    [](const auto &info) { return std::string(info.param.name); });

// The lock is checked even for a good backup. The message is compared whole here, as it names no
// file, and the module has to stay open after the refusal.
TEST_F(CatalogueRestoreTest, IsRefusedWithoutTheProgramLock)
{
    const BackupEntry good = backups.take(dm, BackupTrigger::ByHand);
    lock.unlock();
    try {
        CatalogueRestore::restore(good.catalogue, dm, backups, lock);
        ADD_FAILURE() << "restored";
    } catch (const MovaraError &e) {
        EXPECT_EQ(e.text(), CatalogueRestore::LockedMessage + QStringLiteral("\r") + CatalogueRestore::NotChangedLine);
    }
    EXPECT_EQ(dm.stage(), TDataMod::Stage::Complete);
}

} // namespace
