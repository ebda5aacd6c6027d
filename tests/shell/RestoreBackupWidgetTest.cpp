// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "GTestQt.h"
#include "MainWindowOver.h"
#include "ScriptedSeam.h"
#include "WhenDialogShows.h"
#include "database/CatalogueBackups.h"
#include "database/CatalogueRestore.h"
#include "database/TDataMod.h"
#include "profile/TProfileView.h"
#include "shell/BackupCommands.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmRestoreBackup.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Drives the restore command of a main window over a catalogue of three titles, from the menu
// action through the backup list and the question to the catalogue and the total label. Backups
// are taken through the window's own backup commands at hours set on the scripted clock, so the
// rows of the dialog are known beforehand. The choice in the dialog and the answer to the question
// are lined up before the menu action is triggered, since the action runs the whole exchange.
class RestoreBackupWidgetTest : public ::testing::Test
{
protected:
    // Declared first and so destroyed last, after the window and the catalogue.
    ScopedSeam seam;
    CatalogueFixture db;
    // Bound to the object inside db, so db has to be declared above it: members are initialised in
    // the order of declaration.
    TDataMod &dm = db.dataMod();
    std::unique_ptr<TfrmMain> window;
    QList<QStringList> rowsShown;

    void SetUp() override
    {
        db.addTitle(QStringLiteral("A"), QStringLiteral("Alpha"));
        db.addTitle(QStringLiteral("B"), QStringLiteral("Bravo"));
        db.addTitle(QStringLiteral("C"), QStringLiteral("Charlie"));
        window = openMainWindow(db);
        window->RunCollectionQuery(false);
    }

    BackupEntry backUpAt(int hour, const QString &trigger)
    {
        // The clock is set before the backup is taken, because the time the dialog shows for it
        // comes from there.
        seam.clock().set(QDateTime(QDate(2026, 12, 21), QTime(hour, 0)));
        return window->backupCommands().backups().take(dm, trigger);
    }
    // Chooses row `row` of the dialog with OK, after noting what it shows.
    void chooseInDialog(int row)
    {
        // The handler runs after this method has returned, when the dialog opens, so row is
        // captured by value.
        whenDialogShows<TfrmRestoreBackup>([this, row](TfrmRestoreBackup *dialog) {
            auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("lvBackups"));
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *item = list->topLevelItem(i);
                rowsShown << QStringList{item->text(0), item->text(1), item->text(2)};
            }
            list->setCurrentItem(list->topLevelItem(row));
            dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
    }
    void restoreFromMenu() { window->command(QStringLiteral("mnuFileRestoreBackup"))->trigger(); }
    QString shortDate(int hour)
    {
        // Formatted with the system locale, so the expected text follows the machine the test runs
        // on.
        return QLocale::system().toString(QDateTime(QDate(2026, 12, 21), QTime(hour, 0)), QLocale::ShortFormat);
    }
    QString totalLabel() { return window->findChild<QLabel *>(QStringLiteral("lblTotalDVDs"))->text(); }
};

TEST_F(RestoreBackupWidgetTest, TheDialogListsTheBackupsAndYesPutsTheChosenOneBackInTheWindow)
{
    const QStringList threeTitles = catalogueSnapshot(dm);
    // The backup of 10:00 holds A, B and C; the one of 11:00 holds only A and B; after both the
    // catalogue holds just Z.
    backUpAt(10, BackupTrigger::ByHand);
    dm.deleteCollection(QStringLiteral("C"));
    backUpAt(11, BackupTrigger::ListingImport);
    dm.emptyCollection();
    dm.insertCollection(CatalogueFixture::title(QStringLiteral("Z"), QStringLiteral("Zulu")));
    window->RunCollectionQuery(false);
    ASSERT_EQ(totalLabel(), QStringLiteral("1"));

    // The newest backup is listed first, so row 1 is the one of 10:00 with three titles.
    chooseInDialog(1);
    seam.prompter().answerYes();
    // Later than both backups, so the one that the restore itself takes sorts to the front.
    seam.clock().set(QDateTime(QDate(2026, 12, 21), QTime(12, 0)));
    restoreFromMenu();

    EXPECT_EQ(rowsShown, (QList<QStringList>{{shortDate(11), BackupTrigger::ListingImport, QStringLiteral("2")},
                                             {shortDate(10), BackupTrigger::ByHand, QStringLiteral("3")}}));
    // The restore has put its own backup at index 0, which moves the chosen one from 1 to 2.
    const BackupEntry chosen = window->backupCommands().backups().list().at(2);
    EXPECT_EQ(seam.prompter().texts(),
              (QStringList{CatalogueRestore::question(chosen.taken, 3), BackupCommands::restoredMessage(chosen)}));
    EXPECT_EQ(catalogueSnapshot(dm), threeTitles);
    EXPECT_EQ(totalLabel(), QStringLiteral("3"));
    EXPECT_EQ(dm.qryCollection().currentUpc(), QStringLiteral("A"));
    // What the restore replaced is the newest backup now.
    EXPECT_EQ(window->backupCommands().backups().list().at(0).trigger, BackupTrigger::Restore);
}

TEST_F(RestoreBackupWidgetTest, NoToTheQuestionLeavesTheCatalogueAsItIs)
{
    backUpAt(10, BackupTrigger::ByHand);
    dm.deleteCollection(QStringLiteral("A"));
    // Taken after A is deleted, so it differs from the backup and a restore that went ahead would
    // show.
    const QStringList before = catalogueSnapshot(dm);
    chooseInDialog(0);
    seam.prompter().answerNo();
    restoreFromMenu();
    EXPECT_EQ(seam.prompter().texts().size(), 1);
    EXPECT_EQ(catalogueSnapshot(dm), before);
    // Still one: the backup of the state to be replaced is not taken when the answer is no.
    EXPECT_EQ(window->backupCommands().backups().list().size(), 1u);
}

TEST_F(RestoreBackupWidgetTest, WithoutBackupsOrWhileAProfileIsEditedItSaysSo)
{
    restoreFromMenu();
    backUpAt(10, BackupTrigger::ByHand);
    // A backup exists by now, so only the editing state can stop this second attempt.
    window->profileView().ProfileEditing = true;
    restoreFromMenu();
    EXPECT_EQ(seam.prompter().texts(), (QStringList{BackupCommands::NoBackupsMessage, BackupCommands::EditingMessage}));
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Information);
    EXPECT_EQ(seam.prompter().shown()[1].kind, MessageKind::Error);
}

} // namespace
