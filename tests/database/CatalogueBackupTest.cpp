// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "FileBytes.h"
#include "FilledCatalogue.h"
#include "ScriptedSeam.h"
#include "base/MovaraError.h"
#include "database/CatalogueBackups.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Takes backups of a filled catalogue in a temporary home and checks what lands in the backup
// folder, what the list says about it and what is left after a failure. The tests drive a copy
// from inside through the afterStep hook, which lets them write to the catalogue or throw between
// two steps. CatalogueBackups is mostly built anew for each call, so a list has to come from what
// is on disk and not from the object that took the backup. The scripted clock stands still unless
// a test sets it, which puts backups of one test into the same second.
class CatalogueBackupTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();

    CatalogueBackups backups(bool images = false)
    {
        return CatalogueBackups(db.home().folders(), BackupPolicy{10, 30, images}, db.home().settingsFile());
    }
    // Hidden entries are included, so that a half-made backup under a hidden name would show up
    // too.
    QStringList backupFolderEntries()
    {
        return QDir(db.home().folders().backup)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(CatalogueBackupTest, ACopyTakenWhileAnotherConnectionWritesHoldsTheStateItBeganWith)
{
    fillEveryTable(db, 300);
    const QStringList before = catalogueSnapshot(dm);
    int writes = 0;
    BackupSteps steps;
    // One page per step gives the hook many chances to write while the copy is still under way.
    steps.pagesPerStep = 1;
    steps.afterStep = [&] {
        // Between steps of the page copy: rewrite every title and add one.
        if (writes == 20)
            return;
        db.sql(QStringLiteral("UPDATE collection SET NAME = ?"), {QStringLiteral("Changed %1").arg(writes)});
        db.sql(QStringLiteral("INSERT INTO collection (UPC, NAME) VALUES (?, ?)"),
               {QStringLiteral("W%1").arg(writes), QStringLiteral("Written")});
        ++writes;
    };
    const QString copy = db.home().file(QStringLiteral("copy/dvddb"));
    QDir().mkpath(QFileInfo(copy).path());
    EXPECT_EQ(dm.BackUpTo(copy, steps), 300);

    // Shows that the copy really lasted for at least 20 steps with a write after each. With fewer,
    // the comparison below would prove less than it claims.
    EXPECT_EQ(writes, 20);
    // The live catalogue has the 300 titles and the 20 written ones, while the copy stays at the
    // 300 it began with.
    EXPECT_EQ(dm.collectionCount(), 320);
    EXPECT_EQ(TDataMod::checkCatalogueFile(copy, TDataMod::FileCheck::Full), 300);
    EXPECT_EQ(snapshotOfFile(copy), before);
    // One file: nothing beside it to carry along.
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("-wal")));
}

TEST_F(CatalogueBackupTest, ABackupHoldsTheCatalogueTheSettingsFileAndTheCoversOnlyWhenAsked)
{
    fillEveryTable(db, 3);
    writeFileBytes(db.home().settingsFile(), "[General]\nMaxRenters=7\n");
    writeFileBytes(db.home().file(QStringLiteral("IMAGES/0000000001f.jpg")), "front");
    const BackupEntry plain = backups(false).take(dm, BackupTrigger::ByHand);
    const BackupEntry withCovers = backups(true).take(dm, BackupTrigger::ListingImport);

    for (const BackupEntry *e : {&plain, &withCovers}) {
        EXPECT_EQ(snapshotOfFile(e->catalogue), catalogueSnapshot(dm));
        EXPECT_EQ(fileBytes(e->folder + QStringLiteral("/Movara.ini")), QByteArray("[General]\nMaxRenters=7\n"));
        // The cover is expected in just one of the two folders, the one taken with images switched
        // on.
        EXPECT_EQ(QFileInfo::exists(e->folder + QStringLiteral("/IMAGES/0000000001f.jpg")), e == &withCovers);
    }
    // This object has images switched off, yet the first entry below reports covers: the flag
    // belongs to the backup, not to the policy of whoever lists it.
    const std::vector<BackupEntry> listed = backups().list();
    ASSERT_EQ(listed.size(), 2u);
    // Newest first; two in one second of the clock are told apart by a number.
    EXPECT_EQ(QFileInfo(listed[0].folder).fileName(), QStringLiteral("2026-12-21_10-00-00_2"));
    EXPECT_EQ(QFileInfo(listed[1].folder).fileName(), QStringLiteral("2026-12-21_10-00-00"));
    EXPECT_EQ(listed[0].trigger, BackupTrigger::ListingImport);
    EXPECT_EQ(listed[1].trigger, BackupTrigger::ByHand);
    EXPECT_EQ(listed[0].titles, 3);
    EXPECT_TRUE(listed[0].images);
    EXPECT_FALSE(listed[1].images);
    EXPECT_EQ(listed[0].taken, QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    EXPECT_GT(listed[0].bytes, listed[1].bytes);
}

TEST_F(CatalogueBackupTest, TheEndOfARunBacksUpOnlyARunThatChangedTheCatalogue)
{
    db.reopen();
    TDataMod &fresh = db.dataMod();
    CatalogueBackups b = backups();
    EXPECT_FALSE(b.takeAtEndOfRun(fresh));
    // This row goes in past the module, so it does not count as a change made by this run. It is
    // still in the catalogue later, which makes the backup's count 2: X and Y.
    db.sql(QStringLiteral("INSERT INTO collection (UPC, NAME) VALUES ('X', 'By another program')"));
    EXPECT_FALSE(b.takeAtEndOfRun(fresh));
    EXPECT_TRUE(b.list().empty());

    fresh.insertCollection(CatalogueFixture::title(QStringLiteral("Y"), QStringLiteral("This run's")));
    const std::optional<BackupEntry> entry = b.takeAtEndOfRun(fresh);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->trigger, BackupTrigger::EndOfRun);
    EXPECT_EQ(entry->titles, 2);
    EXPECT_EQ(b.list().size(), 1u);
}

TEST_F(CatalogueBackupTest, ABackupCutShortAtAnyStepIsNeitherListedNorLeftBehind)
{
    fillEveryTable(db, 40);
    writeFileBytes(db.home().settingsFile(), "[General]\n");
    writeFileBytes(db.home().file(QStringLiteral("IMAGES/0000000001f.jpg")), "front");
    const QString failure = QStringLiteral("The disk is full.");
    bool completed = false;
    // Each round fails one step later than the round before, until a backup gets through without
    // reaching failAt. If a backup had 12 steps, rounds 1 to 12 would fail and round 13 would
    // complete. The limit of 100 ends the loop should no round ever complete.
    for (int failAt = 1; !completed && failAt < 100; ++failAt) {
        int step = 0;
        BackupSteps steps;
        steps.pagesPerStep = 2;
        steps.afterStep = [&] {
            if (++step == failAt)
                throw MovaraError(failure);
        };
        try {
            backups(true).take(dm, BackupTrigger::ByHand, steps);
            completed = true;
        } catch (const MovaraError &e) {
            // The hook's own error has to come through unchanged, not wrapped in or replaced by
            // one from the clean-up.
            EXPECT_EQ(e.text(), failure);
            EXPECT_TRUE(backups().list().empty()) << "failed at step " << failAt;
            EXPECT_EQ(backupFolderEntries(), QStringList()) << "failed at step " << failAt;
        }
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(backups().list().size(), 1u);
}

TEST_F(CatalogueBackupTest, ARotationLeftForLaterRemovesNothingUntilItRuns)
{
    // The policy keeps one backup and no recent days, so a rotation inside either take would
    // already leave fewer than the two expected below.
    CatalogueBackups b(db.home().folders(), BackupPolicy{1, 0, false}, QString());
    b.take(dm, BackupTrigger::ByHand, {}, CatalogueBackups::Rotation::Later);
    const BackupEntry newest = b.take(dm, BackupTrigger::ListingImport, {}, CatalogueBackups::Rotation::Later);
    EXPECT_EQ(b.list().size(), 2u);
    b.rotate();
    ASSERT_EQ(b.list().size(), 1u);
    // Both backups carry the same second, so the number behind the folder name has to decide which
    // one is newer.
    EXPECT_EQ(b.list()[0].folder, newest.folder);
}

TEST_F(CatalogueBackupTest, NoCopyIsTakenWhileChangesAreUnderWay)
{
    fillEveryTable(db, 2);
    dm.startTransaction();
    dm.deleteCollection(QStringLiteral("0000000001"));
    try {
        backups().take(dm, BackupTrigger::ByHand);
        // ADD_FAILURE lets the test go on, so the transaction is rolled back even when the backup
        // was wrongly taken.
        ADD_FAILURE() << "a backup was taken inside a transaction";
    } catch (const MovaraError &e) {
        EXPECT_EQ(e.text(), TDataMod::BusyMessage);
    }
    dm.rollback();
    EXPECT_TRUE(backups().list().empty());
    // The same call works once the transaction is over, and the count of 2 shows that the deleted
    // title is back.
    EXPECT_EQ(backups().take(dm, BackupTrigger::ByHand).titles, 2);
}

} // namespace
