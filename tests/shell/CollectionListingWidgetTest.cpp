// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "FilledCatalogue.h"
#include "GTestQt.h"
#include "MainWindowOver.h"
#include "ScriptedSeam.h"
#include "ServiceFixtures.h"
#include "base/MovaraError.h"
#include "database/TDataMod.h"
#include "formats/CollectionListingFile.h"
#include "formats/ExchangeFormat.h"
#include "formats/ServiceFile.h"
#include "settings/SettingsStore.h"
#include "shell/BackupCommands.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Drives the export and import of a collection listing through the menu actions of a real main
// window, over a catalogue of three titles. The seam stands in for the file dialogs and message
// boxes: a test queues its answer first, since trigger() returns only after the command has run,
// and then reads back the requests and messages. The window is declared after the catalogue, so it
// is destroyed before the data module it works on.
class CollectionListingWidgetTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    std::unique_ptr<TfrmMain> window;
    QString file = db.home().file(QStringLiteral("EXPORT/list.dcl"));
    // The value of ProfileDisplayEnabled at each collectionChanged, one entry per signal.
    QList<bool> displayDuringWrites;

    void SetUp() override
    {
        db.addTitle(QStringLiteral("A"), QStringLiteral("Alpha"), 0, 1);
        db.addTitle(QStringLiteral("B"), QStringLiteral("Bravo"), 0, 2);
        db.addTitle(QStringLiteral("C"), QStringLiteral("Charlie"), 0, 3);
        window = openMainWindow(db);
        window->RunCollectionQuery(false);
        // Connected after the three titles are in, so adding them leaves no entries. The flag is
        // read inside the signal, because by the end of the import it is back on.
        QObject::connect(&dm, &TDataMod::collectionChanged, [this] { displayDuringWrites << dm.ProfileDisplayEnabled; });
    }

    QAction *item(const char *name) { return window->command(QLatin1String(name)); }
    void exportListing() { item("mnuListingExportCollectionListing")->trigger(); }
    void importListing() { item("mnuListingImportCollectionListing")->trigger(); }
    // The count follows the last query, not the table: a title added directly through db shows
    // here only after a rerun.
    QString totalLabel() { return window->findChild<QLabel *>(QStringLiteral("lblTotalDVDs"))->text(); }

    // Both dialogs share extension and filter; they differ in that saving asks before it
    // overwrites.
    void checkDialog(const FileDialogRequest &r, bool saving)
    {
        EXPECT_EQ(r.defaultExtension, QStringLiteral("DCL"));
        EXPECT_EQ(r.filter, QStringLiteral("Collection Listing File (*.dcl *.DCL)"));
        EXPECT_EQ(r.confirmOverwrite, saving);
    }
};

TEST_F(CollectionListingWidgetTest, ExportImportAndTheRefreshFormAreLive)
{
    EXPECT_TRUE(item("mnuListingExportCollectionListing")->isEnabled());
    EXPECT_TRUE(item("mnuListingImportCollectionListing")->isEnabled());
    EXPECT_TRUE(item("mnuListingImportCollectionListingRefresh")->isEnabled());
}

TEST_F(CollectionListingWidgetTest, ExportWritesTheChosenFileSilentlyAndKeepsTheCurrentDvd)
{
    // B is not the first row, so a query rerun from the top would show up as a changed current
    // DVD.
    ASSERT_TRUE(dm.qryCollection().locate(QStringLiteral("B")));
    seam.prompter().answerFile(file);
    exportListing();
    ASSERT_EQ(seam.prompter().fileRequests().size(), 1u);
    checkDialog(seam.prompter().fileRequests()[0], true);
    EXPECT_TRUE(IsServiceFile(file));
    EXPECT_TRUE(seam.prompter().shown().empty());
    EXPECT_EQ(dm.qryCollection().currentUpc(), QStringLiteral("B"));
}

TEST_F(CollectionListingWidgetTest, CancellingTheSaveDialogWritesNothing)
{
    // With no answer queued, the file dialog counts as cancelled.
    exportListing();
    EXPECT_EQ(seam.prompter().fileRequests().size(), 1u);
    EXPECT_TRUE(QDir(db.home().file(QStringLiteral("EXPORT"))).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(seam.prompter().shown().empty());
}

TEST_F(CollectionListingWidgetTest, ImportWithTheProfileDisplayOffThenRerunsTheQueryFromTheTop)
{
    Fixtures::ListingFile listing;
    // C and A are in the catalogue, NOPE is not and must be passed over. So the count ends at the
    // three titles plus Aardvark, 4, and two writes are signalled, not three.
    listing.entries = {{"C", "Carol", "", 9, 4, 0, 0}, {"NOPE", "x", "", 1, 1, 0, 0}, {"A", "", "Al", 5, 2, 0, 0}};
    Fixtures::writeExchangeFile(file, listing.fieldStream());
    ASSERT_TRUE(dm.qryCollection().locate(QStringLiteral("C")));
    db.addTitle(QStringLiteral("0"), QStringLiteral("Aardvark"));  // only a rerun shows it
    // Drops what adding Aardvark may have recorded, leaving the import's own writes.
    displayDuringWrites.clear();
    seam.prompter().answerFile(file);
    importListing();

    checkDialog(seam.prompter().fileRequests().at(0), false);
    EXPECT_EQ(seam.prompter().texts(), QStringList{QStringLiteral("Import complete.")});
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Information);
    EXPECT_EQ(dm.findCollection(QStringLiteral("C"))->text(Col::LOANED_TO), QStringLiteral("Carol"));
    EXPECT_EQ(dm.findCollection(QStringLiteral("A"))->integer(Col::COLLECTION_NUMBER), 5);
    EXPECT_EQ(dm.collectionCount(), 4);
    ASSERT_EQ(displayDuringWrites.size(), 2);
    EXPECT_FALSE(displayDuringWrites[0]);
    EXPECT_FALSE(displayDuringWrites[1]);
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
    // Aardvark comes first by UPC as well as by name. C was current before, so "0" is current here
    // only if the query ran again and started at the top.
    EXPECT_EQ(dm.qryCollection().currentUpc(), QStringLiteral("0"));
    EXPECT_EQ(totalLabel(), QStringLiteral("4"));
}

TEST_F(CollectionListingWidgetTest, AnImportIsPrecededByABackupOfTheCatalogueBeforeIt)
{
    Fixtures::ListingFile listing;
    listing.entries = {{"A", "Carol", "", 9, 4, 0, 0}};
    Fixtures::writeExchangeFile(file, listing.fieldStream());
    const QStringList before = catalogueSnapshot(dm);
    seam.prompter().answerFile(file);
    importListing();
    // Without a real change, a backup taken after the import would look the same as one taken
    // before it, and the comparison below would prove nothing.
    ASSERT_NE(catalogueSnapshot(dm), before);

    const std::vector<BackupEntry> backups = window->backupCommands().backups().list();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].trigger, BackupTrigger::ListingImport);
    EXPECT_EQ(snapshotOfFile(backups[0].catalogue), before);
}

TEST_F(CollectionListingWidgetTest, WhenNoBackupCanBeTakenTheImportDoesNotRun)
{
    Fixtures::ListingFile listing;
    listing.entries = {{"A", "Carol", "", 9, 4, 0, 0}};
    Fixtures::writeExchangeFile(file, listing.fieldStream());
    // A plain file under the folder's name keeps the backup folder from being made, so the backup
    // fails and its error leaves through trigger().
    Fixtures::writeFile(db.home().file(QStringLiteral("BACKUP")), "a file where the folder would go");
    const QStringList before = catalogueSnapshot(dm);
    seam.prompter().answerFile(file);
    EXPECT_THROW(importListing(), MovaraError);
    EXPECT_EQ(catalogueSnapshot(dm), before);
    EXPECT_TRUE(seam.prompter().shown().empty());
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
}

struct RefusedFile
{
    const char *name;
    // A function, so the bytes are built when the test runs and not when the cases are listed.
    std::function<QByteArray()> bytes;
    // Points at the program's own text, so the expectation follows its wording.
    const QString *message;
};

void PrintTo(const RefusedFile &c, std::ostream *os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class RefusedListingTest : public CollectionListingWidgetTest, public ::testing::WithParamInterface<RefusedFile>
{
};

TEST_P(RefusedListingTest, ShowsItsMessageAndChangesNothing)
{
    Fixtures::writeFile(file, GetParam().bytes());
    // Taken before Aardvark is added. That title is there to make the rerun visible, 3 + 1 = 4,
    // and is deleted again before the snapshots are compared.
    const QStringList before = catalogueSnapshot(dm);
    seam.prompter().answerFile(file);
    db.addTitle(QStringLiteral("0"), QStringLiteral("Aardvark"));
    importListing();
    EXPECT_EQ(seam.prompter().texts(), QStringList{*GetParam().message});
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Error);
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
    EXPECT_EQ(totalLabel(), QStringLiteral("4"));  // the query ran again all the same
    dm.deleteCollection(QStringLiteral("0"));
    EXPECT_EQ(catalogueSnapshot(dm), before);
}

// The entry would change title A if it were imported, so a file accepted by mistake shows in the
// snapshot. The format number is a parameter so that a case can pose as a later format with 2.
Fixtures::ListingFile oneEntry(qint32 format)
{
    return Fixtures::ListingFile{format, {{"A", "Changed", "", 1, 1, 0, 0}}, std::nullopt};
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedListingTest,
    ::testing::Values(
        RefusedFile{"LengthOff",
                    [] {
                        QByteArray b = Fixtures::exchangeFile(oneEntry(1).fieldStream());
                        // Flips the lowest bit of the first byte, which changes it by one; the
                        // other bytes stay as they were written.
                        b[0] = char(b[0] ^ 1);
                        return b;
                    },
                    &CollectionListingFile::CorruptMessage},
        RefusedFile{"NotAnExchangeFile", [] { return QByteArray("plain text"); }, &CollectionListingFile::CorruptMessage},
        RefusedFile{"LaterFormat", [] { return Fixtures::exchangeFile(oneEntry(2).fieldStream()); },
                    &ExchangeFormat::NewerFormatMessage}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CollectionListingWidgetTest, CancellingTheOpenDialogStillSwitchesTheDisplayBackOn)
{
    // Nothing is queued, so no file is chosen; the display must come back on along this early way
    // out too.
    importListing();
    EXPECT_TRUE(seam.prompter().shown().empty());
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
}

TEST_F(CollectionListingWidgetTest, ADamagedListingStillEndsWithTheDisplayOnAndTheQueryRerun)
{
    QByteArray bytes = Fixtures::exchangeFile(oneEntry(1).fieldStream());
    bytes[26] = char(0xFF);  // an invalid deflate block
    Fixtures::writeFile(file, bytes);
    seam.prompter().answerFile(file);
    db.addTitle(QStringLiteral("0"), QStringLiteral("Aardvark"));
    // Unlike the refused files above, this damage comes out as an exception and the command shows
    // no message itself. Switching the display on and rerunning the query must therefore happen
    // even while an error is on its way out.
    EXPECT_THROW(importListing(), MovaraError);
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
    EXPECT_EQ(totalLabel(), QStringLiteral("4"));
    EXPECT_TRUE(seam.prompter().shown().empty());
}

} // namespace
