// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// A backup or a restore killed (SIGKILL, by its PID) after each of its steps
// leaves the catalogue whole and usable. The child stops after step k and
// says so; the test kills it there, for every k the operation has.
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "FilledCatalogue.h"
#include "base/ProgramLock.h"
#include "database/CatalogueBackups.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <csignal>

namespace {

const QString Child = QStringLiteral(MOVARA_BIN_DIR "/movara_backup_crash_child");
// Small steps, so the page copy itself has several points to be killed at.
const QString PagesPerStep = QStringLiteral("8");

struct Run
{
    bool paused = false;
    int steps = -1;
};

// Runs the child to step pauseAt and kills it there; with pauseAt 0 it
// runs to the end and reports its number of steps.
Run runChild(QStringList args, int pauseAt)
{
    args.insert(1, QString::number(pauseAt));
    args.insert(2, PagesPerStep);
    QProcess child;
    child.start(Child, args);
    EXPECT_TRUE(child.waitForStarted());
    Run run;
    QByteArray out;
    while (child.state() == QProcess::Running && !out.contains('\n'))
        if (child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        else
            break;
    if (out.startsWith("paused")) {
        run.paused = true;
        ::kill(pid_t(child.processId()), SIGKILL);
    }
    EXPECT_TRUE(child.waitForFinished(30000));
    out += child.readAllStandardOutput();
    if (out.startsWith("done "))
        run.steps = out.mid(5).trimmed().toInt();
    EXPECT_TRUE(run.paused || run.steps >= 0) << out.toStdString() << child.readAllStandardError().toStdString();
    return run;
}

class BackupCrashTest : public ::testing::Test
{
protected:
    CatalogueFixture db;

    void SetUp() override
    {
        fillEveryTable(db, 60);
        QFile settings(db.home().settingsFile());
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\n");
    }

    // Whole: a fresh module opens it, the full check passes; usable: it takes a write.
    QStringList wholeAndUsable()
    {
        EXPECT_NO_THROW(TDataMod::checkCatalogueFile(db.home().catalogue(), TDataMod::FileCheck::Full));
        TDataMod dm(db.home().path());
        dm.create();
        const QStringList rows = catalogueSnapshot(dm);
        dm.insertCollection(CatalogueFixture::title(QStringLiteral("USABLE"), QStringLiteral("Usable")));
        EXPECT_TRUE(dm.deleteCollection(QStringLiteral("USABLE")));
        return rows;
    }

    CatalogueBackups backups() { return CatalogueBackups(db.home().folders(), BackupPolicy{}, QString()); }
};

TEST_F(BackupCrashTest, ABackupKilledAtAnyStepLeavesTheCatalogueWholeAndNothingListed)
{
    const QStringList before = catalogueSnapshot(db.dataMod());
    db.reopen();
    const int steps = runChild({QStringLiteral("backup")}, 0).steps;
    ASSERT_GE(steps, 5);
    ASSERT_EQ(backups().list().size(), 1u);
    for (int k = 1; k <= steps; ++k) {
        ASSERT_TRUE(runChild({QStringLiteral("backup")}, k).paused) << "step " << k;
        EXPECT_EQ(wholeAndUsable(), before) << "killed after step " << k;
        EXPECT_EQ(backups().list().size(), 1u) << "killed after step " << k;
    }
    // The next backup completes, and its rotation clears what the killed ones left.
    EXPECT_EQ(runChild({QStringLiteral("backup")}, 0).steps, steps);
    EXPECT_EQ(QDir(db.home().folders().backup).entryList({QStringLiteral(".partial-*")},
                                                         QDir::AllEntries | QDir::Hidden),
              QStringList());
    for (const BackupEntry &e : backups().list())
        EXPECT_EQ(TDataMod::checkCatalogueFile(e.catalogue, TDataMod::FileCheck::Full), 60);
}

TEST_F(BackupCrashTest, ARestoreKilledAtAnyStepLeavesTheOldCatalogueOrTheNewOneWhole)
{
    const QStringList oldRows = catalogueSnapshot(db.dataMod());
    const QString pristine = db.home().file(QStringLiteral("pristine"));
    const BackupEntry original = backups().takeInto(db.dataMod(), pristine, BackupTrigger::ByHand);
    db.dataMod().emptyCollection();
    db.dataMod().insertCollection(everyColumn(QStringLiteral("RESTORED"), 1));
    const QString offered = db.home().file(QStringLiteral("offered"));
    const BackupEntry newOne = backups().takeInto(db.dataMod(), offered, BackupTrigger::ByHand);
    const QStringList newRows = catalogueSnapshot(db.dataMod());
    const auto putOldBack = [&] {
        db.dataMod().closeForReplace();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(db.home().catalogue() + QLatin1String(suffix));
        ASSERT_TRUE(QFile::copy(original.catalogue, db.home().catalogue()));
        db.dataMod().create();
        db.reopen();
    };
    putOldBack();
    const QStringList restore{QStringLiteral("restore"), newOne.catalogue};
    const int steps = runChild(restore, 0).steps;
    ASSERT_GE(steps, 8);
    EXPECT_EQ(wholeAndUsable(), newRows);

    int oldSeen = 0;
    int newSeen = 0;
    for (int k = 1; k <= steps; ++k) {
        putOldBack();
        ASSERT_TRUE(runChild(restore, k).paused) << "step " << k;
        const QStringList rows = wholeAndUsable();
        EXPECT_TRUE(rows == oldRows || rows == newRows) << "killed after step " << k;
        (rows == newRows ? newSeen : oldSeen) += 1;
        // Usable for the next restore too, which the lock of the killed child does not stop.
        ProgramLock lock(db.home().path());
        EXPECT_TRUE(lock.tryLock()) << "killed after step " << k;
    }
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
}

} // namespace
