// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "FileBytes.h"
#include "FilledCatalogue.h"
#include "GTestQt.h"
#include "MainWindowOver.h"
#include "ModalScript.h"
#include "ScriptedSeam.h"
#include "base/MovaraError.h"
#include "database/TDataMod.h"
#include "foreign/TfrmImportForeign.h"
#include "shell/BackupCommands.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the import from other catalogues and the CSV and web page exports through the main window's
// menu. File choices and messages go through the seam, while the mapping dialog really opens and
// is worked by a function queued in the script. Both must be prepared before trigger(), which
// returns only once the command is over. Snapshots of the catalogue and the list of backups then
// show what was changed.
class ForeignCatalogueWidgetTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    std::unique_ptr<TfrmMain> window;
    ModalScript script;
    QTemporaryDir work;
    // Read from the source tree, whose path the build passes in as a macro.
    const QString spreadsheet = QStringLiteral(MOVARA_SOURCE_DIR "/tests/foreign/fixtures/spreadsheet.csv");

    void SetUp() override
    {
        // The spreadsheet has this UPC as well, so an import meets one title that is already
        // there.
        db.addTitle(QStringLiteral("4339606240"), QStringLiteral("Already Here"));
        db.home().folders().createWorkingFolders();
        window = openMainWindow(db);
        window->RunCollectionQuery(false);
    }
    // Runs after each test: a dialog that was expected but did not open, or one that opened
    // unasked, fails it.
    void TearDown() override
    {
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QStringLiteral(", ")).toStdString();
    }

    // An action that has been switched off ignores trigger(), which would look like a command that
    // did nothing, so this is checked first. A failed ASSERT leaves this helper, not the calling
    // test.
    void trigger(const char *name)
    {
        QAction *a = window->command(QLatin1String(name));
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    std::vector<BackupEntry> backups() { return window->backupCommands().backups().list(); }
    QString total() { return window->findChild<QLabel *>(QStringLiteral("lblTotalDVDs"))->text(); }
};

TEST_F(ForeignCatalogueWidgetTest, TheImportAsksForTheMappingTakesABackupAndShowsItsSummary)
{
    const QStringList before = catalogueSnapshot(dm);
    seam.prompter().answerFile(spreadsheet);
    // Runs while the dialog is open and has to close it in the end, here with OK; until then
    // trigger() does not return.
    script.expect<TfrmImportForeign>([](TfrmImportForeign *d) {
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("lblFile"))->text(), QStringLiteral("spreadsheet.csv (CSV): 3 DVDs"));
        auto *review = d->findChild<QComboBox *>(QStringLiteral("cmbMap_review"));
        EXPECT_EQ(review->currentText(), QStringLiteral("My Rating"));  // the guess
        // Overrides the guess, so the review column must stay out of the merge and REVIEW_ID is
        // still 0 below.
        review->setCurrentText(TfrmImportForeign::NotImported);
        d->findChild<QCheckBox *>(QStringLiteral("cbxUpdate"))->setChecked(true);
        d->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    trigger("mnuListingImportForeign");

    ASSERT_EQ(seam.prompter().fileRequests().size(), 1u);
    EXPECT_TRUE(seam.prompter().fileRequests()[0].filter.startsWith(QStringLiteral("Other Catalogues (*.csv")));
    ASSERT_EQ(seam.prompter().shown().size(), 1u);
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Information);
    // The file has three DVDs and one of them matches the title already there: 3 - 1 = 2 added, 1
    // merged. The total further down is 1 + 2 = 3.
    EXPECT_TRUE(seam.prompter().shown()[0].text.startsWith(
        QStringLiteral("Import complete: 2 added, 1 merged, 0 passed over.\r")))
        << seam.prompter().shown()[0].text.toStdString();
    const CollectionRow merged = *dm.findCollection(QStringLiteral("4339606240"));
    // The merge keeps the name that was there and takes the year from the file.
    EXPECT_EQ(merged.name(), QStringLiteral("Already Here"));
    EXPECT_EQ(merged.integer(Col::PRODUCTION_YEAR), 1964);
    EXPECT_EQ(merged.integer(Col::REVIEW_ID), 0);  // its column was not imported
    EXPECT_EQ(total(), QStringLiteral("3"));
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
    ASSERT_EQ(backups().size(), 1u);
    EXPECT_EQ(backups()[0].trigger, BackupTrigger::ForeignImport);
    // The backup must hold the catalogue as it was before the first row was written.
    EXPECT_EQ(snapshotOfFile(backups()[0].catalogue), before);
}

TEST_F(ForeignCatalogueWidgetTest, CancellingTheMappingChangesNothing)
{
    const QStringList before = catalogueSnapshot(dm);
    seam.prompter().answerFile(spreadsheet);
    script.expect<TfrmImportForeign>([](TfrmImportForeign *d) { d->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click(); });
    trigger("mnuListingImportForeign");
    EXPECT_EQ(catalogueSnapshot(dm), before);
    // A backup is taken once the mapping has been accepted, so cancelling leaves none behind.
    EXPECT_TRUE(backups().empty());
    EXPECT_TRUE(seam.prompter().shown().empty());
}

TEST_F(ForeignCatalogueWidgetTest, ADamagedFileIsRefusedBeforeTheDialogAndChangesNothing)
{
    const QString path = work.filePath(QStringLiteral("ragged.csv"));
    writeFileBytes(path, "Title,Year\nA\n");
    const QStringList before = catalogueSnapshot(dm);
    seam.prompter().answerFile(path);
    // Caught by hand rather than with EXPECT_THROW, so that the text can be compared; FAIL is
    // reached when nothing was thrown.
    try {
        trigger("mnuListingImportForeign");
        FAIL() << "no error";
    } catch (const MovaraError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("The file \"ragged.csv\" cannot be imported: line 2 has 1 fields, but the header "
                                           "line has 2."));
    }
    EXPECT_EQ(catalogueSnapshot(dm), before);
    EXPECT_TRUE(backups().empty());
}

TEST_F(ForeignCatalogueWidgetTest, TheExportsWriteTheChosenFiles)
{
    const QString csv = work.filePath(QStringLiteral("mine.csv"));
    seam.prompter().answerFile(csv);
    trigger("mnuListingExportCsv");
    // The UPC 4339606240 is written with a hyphen after its fifth digit. The line break in front
    // shows that it starts a row of its own.
    EXPECT_TRUE(fileBytes(csv).contains("\r\n43396-06240,Already Here,"));
    const QString page = work.filePath(QStringLiteral("mine.html"));
    seam.prompter().answerFile(page);
    trigger("mnuListingExportWebPage");
    EXPECT_TRUE(fileBytes(page).contains("<td>Already Here</td>"));
    // The page comes with a folder named after the chosen file: mine.html brings mine_files.
    EXPECT_TRUE(QFile::exists(work.filePath(QStringLiteral("mine_files/style.css"))));
    // Both exports are checked together at the end, with the requests in the order in which the
    // commands ran.
    const std::vector<FileDialogRequest> requests = seam.prompter().fileRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].filter, QStringLiteral("CSV File (*.csv)"));
    EXPECT_EQ(requests[1].filter, QStringLiteral("Web Page (*.html *.htm)"));
    EXPECT_TRUE(requests[0].confirmOverwrite && requests[1].confirmOverwrite);
    EXPECT_TRUE(seam.prompter().shown().empty());
}

} // namespace
