// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Adding a DVD: the checks of the Add dialog, the typed-in path into the
// editor, and the service path against a loopback server.
#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "LoopbackHttpServer.h"
#include "MainWindowOver.h"
#include "ModalScript.h"
#include "ScriptedSeam.h"
#include "ServiceFixtures.h"
#include "TestSettings.h"
#include "database/TDataMod.h"
#include "formats/ProfileTextForm.h"
#include "online/TfrmTransport.h"
#include "profile/ProfileLock.h"
#include "profile/TProfileView.h"
#include "profile/TfrmAddDVD.h"
#include "profile/TfrmPersonalizeDVD.h"
#include "settings/AppSettings.h"
#include "settings/InstallationSettings.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the Add, Remove and Unlock commands through the real main window. A test seeds the
// catalogue and, for the service path, the files the loopback server hands out, then opens the
// window, queues handlers for the modal dialogs and answers for the prompts, and triggers the
// command. Handlers and answers have to be queued first, because the dialogs run inside the
// trigger and the checks after it look at the finished state. Results are read back from the
// widgets, the data module, the recorded prompts and the server's request log.
const QString NotValid = QStringLiteral("UPC is not valid");
const QString Mismatch = QStringLiteral("UPC verification does not match.");
// The entry that the verification prompt leaves in messages(), so that questions and refusals can
// be compared in one ordered list.
const QString Verify = QStringLiteral("Verify UPC|Please verify UPC:");
const QString NotOnService = QStringLiteral(
    "This selection is not yet available from Quillmark Software.\rIf you choose to input manually, you may also "
    "choose to\rcontribute your work for other users to share.");

// Holds the world a test runs in: catalogue, service tree, server, transport and window. The
// members depend on one another in declaration order, so reordering them changes what is alive
// when the next one is built or destroyed.
class AddDvdTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    // Bound to the module inside db, so db has to be declared first.
    TDataMod &dm = db.dataMod();
    QTemporaryDir serviceDir;
    // Lives inside the temporary directory, and the server below is built on its root, so these
    // three keep their order.
    Fixtures::ServiceTree service{serviceDir.path() + QLatin1Char('/')};
    std::unique_ptr<LoopbackHttpServer> server = std::make_unique<LoopbackHttpServer>(service.root());
    TfrmTransport transport;
    // Created by open() with a pointer to transport, and declared after it, so the window is gone
    // before the transport is.
    std::unique_ptr<TfrmMain> window;
    ModalScript script;

    void SetUp() override
    {
        // The settings are written before a window exists, and the store is closed again when
        // SetUp returns, so the window opened later starts from the finished file.
        std::unique_ptr<SettingsStore> store = SettingsStore::openIni(db.home().settingsFile());
        prepareForService(*store, server->baseAddress(), seam.clock().now());
        // The region that the typed-in tests expect to find in the editor and in the saved row.
        store->writeInteger(SettingNames::DefaultRegion, 2);
    }
    void TearDown() override
    {
        // Checks the script from both sides: a dialog nobody announced and an announced dialog
        // that did not show are both failures. Without the second check, the expectations inside
        // an unused handler would be skipped in silence.
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(script.pending(), 0) << "expected dialogs that never showed";
        // The window goes while the database, transport and server it works with still exist.
        window.reset();
    }

    // Kept apart from SetUp so that a test can seed rows and files first; the query run at the end
    // then picks them up.
    void open()
    {
        window = openMainWindow(db, &transport);
        window->show();
        window->activateWindow();
        // The focus checks need an active window. A fatal failure here leaves open() but not the
        // test that called it, as googletest's ASSERT macros return from the current function
        // alone.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->RunCollectionQuery(false);
    }

    // A profile the service offers and serves, with its covers.
    void offer(const QByteArray &upc, const QByteArray &title, const QByteArray &fileContentUpc = QByteArray())
    {
        // Puts the UPC on the local list of profiles on offer. The files written below are the
        // other half: a list row without a file leads to a failed download.
        dm.insertOnlineList(OnlineListRow{QString::fromLatin1(upc), QString::fromLatin1(title), 2001, QDate(), QTime()});
        Fixtures::ProfileFile p;
        // The UPC inside the file can differ from the one it is filed under, which is how a
        // mislabelled profile is made.
        p.upc = fileContentUpc.isEmpty() ? upc : fileContentUpc;
        // The last of these fields carries the lock mark, and the service test later expects the
        // imported row to be Locked.
        p.set(1, title)
            .set(2, "2001")
            .set(46, ProfileTextForm::formatDate(QDate(2005, 6, 1)).toLatin1())
            .set(47, ProfileTextForm::formatTime(QTime(12, 0)).toLatin1())
            .set(48, QByteArray::number(ProfileLock::LockedMark));
        // Filed under the UPC that is asked for, not under the one in the content, so the download
        // itself succeeds even for a mislabelled profile.
        service.writeProfile(upc, p);
        service.writeBundle(0, upc, Fixtures::ImageBundle{"front of " + upc, "back of " + upc});
    }

    template<typename T = QWidget>
    T *child(const char *name) const
    {
        // The lookup matches type and name together, so a widget of another class under the same
        // name is reported as missing. The failure names the widget before the null goes back to
        // the caller.
        T *w = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Static, like click and enter, so that dialog handlers which capture nothing can call it.
    template<typename T = QWidget>
    static T *in(const QWidget *dialog, const char *name)
    {
        T *w = dialog->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(const QWidget *dialog, const char *name)
    {
        // Sends a real mouse press and release instead of calling the slot. Looking for
        // QAbstractButton lets one helper serve both push buttons and radio buttons.
        QTest::mouseClick(in<QAbstractButton>(dialog, name), Qt::LeftButton);
    }
    // Types the UPC, picks the path and presses OK.
    static void enter(TfrmAddDVD *d, const QString &upc, bool typedIn)
    {
        // The text goes in before the path is picked, because a changed text can enable the
        // service button again after a UPC was not on the list.
        in<QLineEdit>(d, "ebxNewUPC")->setText(upc);
        click(d, typedIn ? "rbInputManually" : "rbObtainFromInternet");
        click(d, "bbtnOK");
    }
    // The widget that has the focus whenever the main window is active (the
    // offscreen platform does not activate it again after a dialog).
    QWidget *focusOfWindow() const { return window->focusWidget(); }
    // Returns after the dialogs have closed, so script.expect and the prompter's answers must come
    // before this call.
    void add() { window->command(QStringLiteral("mnuDVDAdd"))->trigger(); }
    QStringList messages() { return seam.prompter().texts(); }
    QString currentUpc() { return dm.qryCollection().currentUpc(); }
    QString imageFile(const QString &name) { return db.home().folders().images + name; }
};

TEST_F(AddDvdTest, TheDialogIsAskedForByMenuAndToolbarAndStartsOnTheServicePath)
{
    open();
    QAction *addItem = window->command(QStringLiteral("mnuDVDAdd"));
    EXPECT_TRUE(addItem->isEnabled());
    EXPECT_EQ(addItem->text(), QStringLiteral("&Add to Collection..."));
    EXPECT_EQ(addItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(addItem->toolTip(), QStringLiteral("Add DVD"));
    EXPECT_NE(window->findChild<QWidget *>(QStringLiteral("tbDVDAddDVD")), nullptr);
    // The handler runs while the dialog is open, which is the one moment its initial state can be
    // read.
    script.expect<TfrmAddDVD>([](TfrmAddDVD *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Add DVD to Collection"));
        EXPECT_EQ(in<QLineEdit>(d, "ebxNewUPC")->maxLength(), 10);
        EXPECT_TRUE(in<QLineEdit>(d, "ebxNewUPC")->hasFocus());
        EXPECT_FALSE(in<QWidget>(d, "bbtnSearch")->isEnabled());
        EXPECT_TRUE(in<QRadioButton>(d, "rbObtainFromInternet")->isChecked());
        EXPECT_EQ(in<QRadioButton>(d, "rbObtainFromInternet")->text(),
                  QStringLiteral("Obtain information from QMS, if available"));
        EXPECT_EQ(in<QRadioButton>(d, "rbInputManually")->text(), QStringLiteral("Input DVD information"));
        EXPECT_TRUE(in<QPushButton>(d, "bbtnOK")->isDefault());
        // Closes the dialog so that the trigger in add() can return.
        click(d, "bbtnCancel");
    });
    add();
    // Cancel must leave nothing behind: no edit, no open transaction, no message, and the focus
    // back in the filter box.
    EXPECT_FALSE(window->profileView().ProfileEditing);
    EXPECT_FALSE(dm.inTransaction());
    EXPECT_EQ(focusOfWindow(), child("ebxCollectionMovieNameFilter"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AddDvdTest, TheTypedInChecksRefuseInOrderAndTheDialogStaysWithTheUpc)
{
    // The ampersand has to reach the message unchanged, neither doubled nor swallowed as a
    // shortcut marker.
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Owned & Loved"));
    db.addTitle(QStringLiteral("123456789"), QStringLiteral("Short Code"));
    open();
    QStringList afterEach;
    // One dialog takes the whole series, because a refused OK leaves it open with its text. The
    // order of the steps here is the order of the message list checked below.
    script.expect<TfrmAddDVD>([this, &afterEach](TfrmAddDVD *d) {
        auto *upc = in<QLineEdit>(d, "ebxNewUPC");
        enter(d, QStringLiteral("987654321"), true);
        afterEach << upc->text();
        EXPECT_TRUE(d->isVisible());

        // Queued before the OK, since the verification prompt comes up during that click. The
        // answer differs from the box in its last digit.
        seam.prompter().answerInput(QStringLiteral("0123456780"));
        enter(d, QStringLiteral("0123456789"), true);
        EXPECT_TRUE(upc->hasFocus());
        // No value means the prompt was cancelled. That counts as a mismatch too, so Verify and
        // Mismatch appear twice in the list.
        seam.prompter().answerInput(std::nullopt);
        click(d, "bbtnOK");
        afterEach << upc->text();

        enter(d, QStringLiteral("0000000001"), true);
        // The same owned UPC on the service path: ownership is checked before the paths part, so
        // the message comes a second time.
        enter(d, QStringLiteral("0000000001"), false);
        // The blank is trimmed for the lookup, which finds 123456789, but the box keeps the text
        // as it was entered, blank included.
        enter(d, QStringLiteral(" 123456789"), false);
        afterEach << upc->text();
        EXPECT_TRUE(d->isVisible());
        click(d, "bbtnCancel");
    });
    add();
    EXPECT_EQ(messages(),
              (QStringList{NotValid, Verify, Mismatch, Verify, Mismatch,
                           QStringLiteral("That UPC is already in your collection for\rOwned & Loved"),
                           QStringLiteral("That UPC is already in your collection for\rOwned & Loved"),
                           QStringLiteral("That UPC is already in your collection for\rShort Code")}));
    // Entries of kind Plain are passed over; whatever else was shown has to be an error box.
    for (const ScriptedPrompter::Shown &shown : seam.prompter().shown()) {
        if (shown.kind != MessageKind::Plain) {
            EXPECT_EQ(shown.kind, MessageKind::Error) << shown.text.toStdString();
        }
    }
    EXPECT_EQ(afterEach, (QStringList{QStringLiteral("987654321"), QStringLiteral("0123456789"),
                                      QStringLiteral(" 123456789")}));
    EXPECT_EQ(dm.collectionCount(), 2);
    EXPECT_FALSE(window->profileView().ProfileEditing);
    // The two owned UPCs were entered on the service path as well, so an empty request log shows
    // that the refusal comes before any network traffic.
    EXPECT_TRUE(server->requests().isEmpty()) << "an owned UPC is never looked up";
}

TEST_F(AddDvdTest, ATypedInDvdOpensTheEditorOnANewRowThatSaveStores)
{
    // The numbers 1, 2 and 4 leave a gap, so the editor should propose 3 and not 5.
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Alpha"), 0, 1);
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Bravo"), 0, 2);
    db.addTitle(QStringLiteral("0000000004"), QStringLiteral("Delta"), 0, 4);
    open();
    // A filter that would hide the new title; adding has to clear it, or the saved row would not
    // be in the list.
    child<QLineEdit>("ebxCollectionMovieNameFilter")->setText(QStringLiteral("Alp"));
    script.expect<TfrmAddDVD>([this](TfrmAddDVD *d) {
        seam.prompter().answerInput(QStringLiteral("0123456789"));
        enter(d, QStringLiteral("0123456789"), true);
    });
    add();

    EXPECT_TRUE(window->profileView().ProfileEditing);
    // The transaction opens with the editor and stays open until Save or Cancel. The new row lives
    // in the editor meanwhile, so a lookup by its UPC still finds nothing.
    EXPECT_TRUE(dm.inTransaction());
    EXPECT_FALSE(dm.findCollection(QStringLiteral("0123456789"))) << "nothing is stored before Save";
    EXPECT_EQ(child<QGroupBox>("gbxInfo")->title(), QStringLiteral("General Information (Editing 01234-56789)"));
    EXPECT_TRUE(child<QLineEdit>("ebxCollectionMovieNameFilter")->text().isEmpty());
    // The counter goes from 1 to 2 and then 3 over the numbers 1 and 2, and stops there because 4
    // is larger.
    EXPECT_EQ(child<QLineEdit>("ebxInfoEditCollectionNumber")->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QComboBox>("cmbInfoEditRegion")->currentIndex(), 2);
    // The rating was left blank in the new row, and a blank shows as no selection, not as the
    // first entry.
    EXPECT_EQ(child<QComboBox>("cmbInfoEditMPAA")->currentIndex(), -1);
    EXPECT_TRUE(child<QLineEdit>("ebxInfoEditName")->text().isEmpty());
    EXPECT_TRUE(child<QLabel>("lblDirector")->text().isEmpty());
    EXPECT_EQ(child<QTableWidget>("sgAudioFormats")->item(1, 0)->text(), QString());
    EXPECT_TRUE(child<QWidget>("tsInfo")->isVisible());
    // Add is disabled during the edit, so a second new row cannot be started on top of this one.
    EXPECT_FALSE(window->command(QStringLiteral("mnuDVDAdd"))->isEnabled());
    EXPECT_EQ(messages(), QStringList{Verify});

    child<QLineEdit>("ebxInfoEditName")->setText(QStringLiteral("Charlie"));
    // Hours and minutes are stored as minutes: 1:40 becomes 60 + 40 = 100, checked below.
    child<QLineEdit>("ebxInfoEditRunningTime")->setText(QStringLiteral("1:40"));
    QTest::mouseClick(child<QPushButton>("bbtnInfoEditOK"), Qt::LeftButton);

    const std::optional<CollectionRow> row = dm.findCollection(QStringLiteral("0123456789"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name(), QStringLiteral("Charlie"));
    EXPECT_EQ(row->integer(Col::COLLECTION_NUMBER), 3);
    EXPECT_EQ(row->integer(Col::REGION), 2);
    EXPECT_EQ(row->integer(Col::REVIEW_ID), 0);
    EXPECT_EQ(row->integer(Col::RUNNING_TIME), 100);
    // The genre was blank in the new row and not touched in the editor, yet it reads 0 after Save.
    EXPECT_EQ(row->integer(Col::GENRE_ID1), 0);
    EXPECT_EQ(ProfileLock::stateOf(*row), ProfileLockState::Local);
    EXPECT_FALSE(dm.inTransaction());
    EXPECT_FALSE(window->profileView().ProfileEditing);
    // Save also moves the list to the new row, so the pane shows the title that was just entered.
    EXPECT_EQ(currentUpc(), QStringLiteral("0123456789"));
    EXPECT_EQ(child<QLabel>("lblMovieTitle")->text(), QStringLiteral("Charlie"));
    // Three seeded rows plus the new one. The filtered count is also 4, which confirms that the
    // filter is gone.
    EXPECT_EQ(child<QLabel>("lblTotalDVDs")->text(), QStringLiteral("4"));
    EXPECT_EQ(child<QLabel>("lblFilteredDVDs")->text(), QStringLiteral("4"));
    EXPECT_TRUE(window->command(QStringLiteral("mnuDVDAdd"))->isEnabled());
    // The query goes through a second connection, which cannot see uncommitted work, so a missing
    // commit would show here even if dm already finds the row.
    EXPECT_EQ(db.sqlValue(QStringLiteral("SELECT NAME FROM collection WHERE UPC = '0123456789'")).toString(),
              QStringLiteral("Charlie"))
        << "committed, as another connection sees it";
}

TEST_F(AddDvdTest, CancellingATypedInDvdLeavesNoRowAndTheEmptyListHidesThePaneAgain)
{
    // The actor is added before the edit begins, so it is not part of the transaction that Cancel
    // undoes.
    const int anna = db.addActor(QStringLiteral("Anna"), QString(), QStringLiteral("Adams"));
    open();
    // With no title in the list the pane is hidden, which is the state that Cancel has to bring
    // back.
    EXPECT_FALSE(child("tsInfo")->isVisible());
    script.expect<TfrmAddDVD>([this](TfrmAddDVD *d) {
        seam.prompter().answerInput(QStringLiteral("0123456789"));
        enter(d, QStringLiteral("0123456789"), true);
    });
    add();
    EXPECT_TRUE(child("tsInfo")->isVisible()) << "the editor shows on an empty list";
    EXPECT_EQ(child<QLineEdit>("ebxInfoEditCollectionNumber")->text(), QStringLiteral("1"));
    // Written through the same data module while the edit's transaction is open. Cancel has to
    // take it back although it is not part of the editor's own row.
    dm.insertCredit(QStringLiteral("0123456789"), anna, QStringLiteral("Lead"));

    QTest::mouseClick(child<QPushButton>("bbtnInfoEditCancel"), Qt::LeftButton);

    EXPECT_FALSE(window->profileView().ProfileEditing);
    EXPECT_FALSE(dm.inTransaction());
    EXPECT_EQ(dm.collectionCount(), 0);
    // The credit was really inserted, so its absence proves a rollback and not merely an editor
    // that stored nothing.
    EXPECT_TRUE(dm.creditsOf(QStringLiteral("0123456789")).empty()) << "the add's transaction is rolled back";
    EXPECT_FALSE(child("tsInfo")->isVisible());
}

TEST_F(AddDvdTest, TheServicePathFetchesTheProfilePersonalizesItAndShowsIt)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Alpha"), 0, 1);
    offer("0000000005", "Echo From The Service");
    open();
    // Values are copied out inside the handler and checked after add(), when the dialog has
    // closed. A review of -1 would mean that the handler did not run.
    struct Shown
    {
        QString title, number;
        int review = -1;
    } shown;
    // Two dialogs come in this order: OK in the first fetches and imports the profile, and the
    // second then opens on the stored row.
    script.expect<TfrmAddDVD>([](TfrmAddDVD *d) { enter(d, QStringLiteral("0000000005"), false); });
    script.expect<TfrmPersonalizeDVD>([&shown](TfrmPersonalizeDVD *d) {
        shown.title = in<QLabel>(d, "lblDVDTitle")->text();
        shown.number = in<QLineEdit>(d, "ebxCollectionNumber")->text();
        shown.review = in<QComboBox>(d, "cbReview")->currentIndex();
        // Changes the review from 0 to 8, so the stored value can have come from this dialog
        // alone.
        in<QComboBox>(d, "cbReview")->setCurrentIndex(8);
        click(d, "btnOK");
    });
    add();

    EXPECT_EQ(shown.title, QStringLiteral("Echo From The Service"));
    // The fetched row, not numbered yet, is one of the rows the walk counts.
    EXPECT_EQ(shown.number, QStringLiteral("3"));
    EXPECT_EQ(shown.review, 0);
    const std::optional<CollectionRow> row = dm.findCollection(QStringLiteral("0000000005"));
    ASSERT_TRUE(row);
    // The walk sees 0 for the fetched row and 1 for Alpha: 0 lifts the counter to 2 and 1 lifts it
    // to 3. This is why the number is 3 although 2 is free.
    EXPECT_EQ(row->integer(Col::COLLECTION_NUMBER), 3);
    EXPECT_EQ(row->integer(Col::REVIEW_ID), 8);
    EXPECT_EQ(ProfileLock::stateOf(*row), ProfileLockState::Locked);
    // The front cover is saved under the UPC followed by "f.jpg", and its bytes must be the ones
    // that offer() put in the bundle.
    EXPECT_EQ(Fixtures::readFile(imageFile(QStringLiteral("0000000005f.jpg"))), QByteArray("front of 0000000005"));
    EXPECT_EQ(currentUpc(), QStringLiteral("0000000005"));
    EXPECT_EQ(child<QLabel>("lblMovieTitle")->text(), QStringLiteral("Echo From The Service"));
    EXPECT_FALSE(window->profileView().ProfileEditing) << "no typed-in row is made";
    EXPECT_FALSE(dm.inTransaction());
    // The transport window appears for the download and must be closed again once the command is
    // done.
    EXPECT_FALSE(transport.isVisible());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AddDvdTest, OnTheServicePathANineCharacterUpcIsLookedUpTrimmed)
{
    // Offered under the nine characters without the blank, so the lookup succeeds just when the
    // entered text is trimmed first.
    offer("123456789", "Nine");
    open();
    script.expect<TfrmAddDVD>([](TfrmAddDVD *d) { enter(d, QStringLiteral(" 123456789"), false); });
    // Cancel gives up the personal fields but not the profile: the import is already stored, so
    // the row exists and its number still reads 0.
    script.expect<TfrmPersonalizeDVD>([](TfrmPersonalizeDVD *d) { click(d, "btnCancel"); });
    add();
    const std::optional<CollectionRow> row = dm.findCollection(QStringLiteral("123456789"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer(Col::COLLECTION_NUMBER), 0) << "Cancel stores nothing";
    EXPECT_EQ(currentUpc(), QStringLiteral("123456789"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AddDvdTest, AUpcNotOnTheListSwitchesTheDialogToTypingItIn)
{
    open();
    // With no valid time for the last list, the OK first offers a refresh. The other service tests
    // leave the time alone and expect no such question.
    window->setListLastReceived(QDateTime());
    seam.prompter().answerNo();  // no list refresh
    // The starting values are the opposite of what is expected, so a handler that did not run
    // would fail all three checks.
    struct States
    {
        bool manual = false, serviceEnabled = true, serviceEnabledAfterEdit = false;
    } states;
    script.expect<TfrmAddDVD>([this, &states](TfrmAddDVD *d) {
        enter(d, QStringLiteral("0555555555"), false);
        states.manual = in<QRadioButton>(d, "rbInputManually")->isChecked();
        states.serviceEnabled = in<QRadioButton>(d, "rbObtainFromInternet")->isEnabled();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->isEnabled());
        // Being off the list is a verdict on one UPC. Changing the text withdraws it, so the
        // service button is enabled again, while the choice of typing in stays.
        in<QLineEdit>(d, "ebxNewUPC")->setText(QStringLiteral("0555555556"));
        states.serviceEnabledAfterEdit = in<QRadioButton>(d, "rbObtainFromInternet")->isEnabled();
        seam.prompter().answerInput(QStringLiteral("0555555556"));
        // The manual path is still picked from the failed lookup, so this OK asks for the
        // verification and opens the editor.
        click(d, "bbtnOK");
    });
    add();
    // The order matters: the refresh is offered before the list is consulted, and the verification
    // belongs to the second OK.
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Refresh online profile list from QMS before proceeding?"),
                                       NotOnService, Verify}));
    EXPECT_EQ(seam.prompter().shown()[1].kind, MessageKind::Information);
    EXPECT_TRUE(states.manual);
    EXPECT_FALSE(states.serviceEnabled);
    EXPECT_TRUE(states.serviceEnabledAfterEdit);
    EXPECT_TRUE(window->profileView().ProfileEditing);
    EXPECT_EQ(child<QGroupBox>("gbxInfo")->title(), QStringLiteral("General Information (Editing 05555-55556)"));
    // Ends the edit and its transaction before TearDown destroys the window.
    QTest::mouseClick(child<QPushButton>("bbtnInfoEditCancel"), Qt::LeftButton);
}

TEST_F(AddDvdTest, AFailedDownloadEndsTheOkWithItsReasonAndTheDialogUsable)
{
    // Listed but without a file on the server, so the UPC passes the list check and the download
    // answers 404.
    dm.insertOnlineList(OnlineListRow{QStringLiteral("0000000007"), QStringLiteral("Listed"), 0, QDate(), QTime()});
    open();
    script.expect<TfrmAddDVD>([](TfrmAddDVD *d) {
        enter(d, QStringLiteral("0000000007"), false);
        EXPECT_TRUE(d->isVisible());
        // The dialog has to be enabled again after the failure and still be on the service path,
        // so that the user can retry or cancel.
        EXPECT_TRUE(d->isEnabled());
        EXPECT_TRUE(in<QRadioButton>(d, "rbObtainFromInternet")->isChecked());
        click(d, "bbtnCancel");
    });
    add();
    EXPECT_EQ(messages(), QStringList{"The profile of UPC 0000000007 could not be retrieved from QMS.\r"
                                      "The server 127.0.0.1 answered \"404 File not found\" when asked for \"0000000007.doi\"."});
    // One request for one OK: a failed download is not repeated on its own.
    EXPECT_EQ(server->requestCount(QStringLiteral("/AppData/Movara/Beta/Data/0000000007.doi")), 1);
    EXPECT_EQ(dm.collectionCount(), 0);
    EXPECT_FALSE(window->profileView().ProfileEditing);
}

TEST_F(AddDvdTest, AProfileImportedUnderAnotherUpcIsAFailedImport)
{
    // The file is served as 0000000008 but says 0000000009 inside, so the download works and the
    // import yields no row under the UPC that was asked for.
    offer("0000000008", "Mislabelled", "0000000009");
    open();
    script.expect<TfrmAddDVD>([](TfrmAddDVD *d) { enter(d, QStringLiteral("0000000008"), false); });
    add();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("DVD Import failed.")});
    EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Error);
    EXPECT_FALSE(dm.findCollection(QStringLiteral("0000000008")));
    EXPECT_FALSE(window->profileView().ProfileEditing);
    // Compared with the real row count and not with a fixed number, so the check is that the label
    // keeps up with whatever the import left.
    EXPECT_EQ(child<QLabel>("lblTotalDVDs")->text(), QString::number(dm.collectionCount()));
}

TEST_F(AddDvdTest, RemovalAsksByTitleAndTakesOnlyTheCollectionRow)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Alpha"), 0, 1);
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Bravo & Co"), 0, 2);
    db.addTitle(QStringLiteral("0000000003"), QStringLiteral("Charlie"), 0, 3);
    const int anna = db.addActor(QStringLiteral("Anna"), QString(), QStringLiteral("Adams"));
    // The credit and the cover file below exist to show what a removal leaves alone.
    db.credit(QStringLiteral("0000000002"), anna, QStringLiteral("Lead"));
    Fixtures::writeFile(imageFile(QStringLiteral("0000000002f.jpg")), "front");
    open();
    QAction *remove = window->command(QStringLiteral("mnuDVDRemove"));
    EXPECT_EQ(remove->text(), QStringLiteral("&Remove from Collection"));
    // Starts on the middle row, so the later jump to the first row can be told apart from a cursor
    // that stayed in place.
    dm.qryCollection().locate(QStringLiteral("0000000002"));
    const QString question = QStringLiteral("Remove Bravo & Co from your collection?");

    // A No changes neither the rows nor the cursor.
    seam.prompter().answerNo();
    remove->trigger();
    EXPECT_EQ(dm.collectionCount(), 3);
    EXPECT_EQ(currentUpc(), QStringLiteral("0000000002"));

    seam.prompter().answerYes();
    remove->trigger();
    EXPECT_EQ(messages(), (QStringList{question, question}));
    EXPECT_EQ(seam.prompter().shown().back().kind, MessageKind::Confirmation);
    EXPECT_FALSE(dm.findCollection(QStringLiteral("0000000002")));
    EXPECT_EQ(dm.creditsOf(QStringLiteral("0000000002")).size(), 1u) << "the credits stay";
    EXPECT_TRUE(QFile::exists(imageFile(QStringLiteral("0000000002f.jpg")))) << "the covers stay";
    EXPECT_FALSE(dm.inTransaction());
    // The removed row was the second of three. The cursor goes to Alpha and not to Charlie, the
    // neighbour that took its place.
    EXPECT_EQ(currentUpc(), QStringLiteral("0000000001")) << "the query reruns from its first row";
    EXPECT_EQ(child<QLabel>("lblMovieTitle")->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(child<QLabel>("lblTotalDVDs")->text(), QStringLiteral("2"));

    // Two answers for the two rows that are left. The third trigger gets none, because an empty
    // list must not ask.
    seam.prompter().answerYes(2);
    remove->trigger();
    remove->trigger();
    EXPECT_EQ(dm.collectionCount(), 0);
    EXPECT_FALSE(child("tsInfo")->isVisible()) << "an empty list hides the pane";
    remove->trigger();
    // One No, one Yes and the two from answerYes(2) make four questions; a fifth would mean that
    // the empty list asked.
    EXPECT_EQ(messages().size(), 4) << "nothing to remove, nothing asked";
}

// The editor on a typed-in row leaves the Unlock item as the profile before
// it had it; that profile is off screen and in no state to be changed.
TEST_F(AddDvdTest, UnlockDuringATypedInDvdLeavesTheProfileBehindItLocked)
{
    CollectionRow locked = CatalogueFixture::title(QStringLiteral("0000000001"), QStringLiteral("Alpha"), 0, 1);
    // The lock state is kept in this column, so writing the mark makes the row a locked profile
    // without a download.
    locked.setInteger(Col::CRC, ProfileLock::LockedMark);
    locked.setText(Col::CONTRIBUTOR, QStringLiteral("Service"));
    dm.insertCollection(locked);
    open();
    ASSERT_EQ(currentUpc(), QStringLiteral("0000000001"));
    script.expect<TfrmAddDVD>([this](TfrmAddDVD *d) {
        seam.prompter().answerInput(QStringLiteral("0123456789"));
        enter(d, QStringLiteral("0123456789"), true);
    });
    add();
    ASSERT_TRUE(window->profileView().ProfileEditing);

    // Triggered while the editor holds the new row and the list's current row is still Alpha.
    // Acting on that current row would unlock a profile the user cannot see.
    window->command(QStringLiteral("mnuDVDUnlock"))->trigger();
    QTest::mouseClick(child<QPushButton>("bbtnInfoEditCancel"), Qt::LeftButton);

    EXPECT_EQ(messages(), QStringList{Verify}) << "nothing is asked about a profile that is not on screen";
    // Read after Cancel, so neither the command nor the end of the edit may have changed the mark.
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000001"))->integer(Col::CRC), ProfileLock::LockedMark);
    EXPECT_FALSE(dm.inTransaction());
}

} // namespace
