// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "MainWindowOver.h"
#include "ModalScript.h"
#include "ScriptedSeam.h"
#include "base/MovaraError.h"
#include "base/WaitWithoutUserInput.h"
#include "database/TDataMod.h"
#include "profile/TProfileView.h"
#include "profile/TfrmAddDVD.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace SN = SettingNames;

namespace {

// Runs the real main window over a catalogue and checks its layout, menus, keys and closing. A
// test that needs stored settings writes them before makeWindow, so that the window finds them
// when it takes up its layout. showAndActivate then takes the window past its first activation,
// after which the panes are showing and can be measured. Questions and messages go through the
// seam, where a test queues its answer before the call that asks.
class MainWindowTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;

    std::unique_ptr<TfrmMain> makeWindow()
    {
        auto w = openMainWindow(db);
        return w;
    }

    // The first activation has to be over before panes are measured, since it is what shows them.
    // A failed ASSERT returns from this helper, not from the calling test.
    void showAndActivate(TfrmMain &w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_TRUE(w.firstActivationDone());
    }

    SettingsStore &settings() { return *m_settings; }

private:
    // A second store over the settings file the window uses: what a test writes here reaches the
    // window, and what saveLayout writes can be read back. It is initialised after db, which
    // supplies the path.
    std::unique_ptr<SettingsStore> m_settings = SettingsStore::openIni(db.home().settingsFile());
};

TEST_F(MainWindowTest, FirstStartMakesTheFoldersAndACentredWindow)
{
    auto w = makeWindow();
    for (const char *folder : {"IMAGES", "EXPORT", "IMPORT"})
        EXPECT_TRUE(QFileInfo(db.home().file(QString::fromLatin1(folder))).isDir()) << folder;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quillmark Software Movara"));
    EXPECT_EQ(w->size(), QSize(740, 580));
    const QPoint centre = w->screen()->availableGeometry().center();
    // One pixel of play, because QRect::center() rounds down. On a screen 800 wide a window of 740
    // stands at 30, so its middle is 30 + 370 = 400, while the screen's centre is (0 + 799) / 2 =
    // 399.
    EXPECT_LE(std::abs(w->x() + w->width() / 2 - centre.x()), 1);
    EXPECT_LE(std::abs(w->y() + w->height() / 2 - centre.y()), 1);

    // The panes appear at the first activation.
    auto *left = w->findChild<QWidget *>(QStringLiteral("pnlLeft"));
    ASSERT_NE(left, nullptr);
    // isHidden() and not !isVisible(): a child of a window that has not been shown is invisible in
    // either case, but it is hidden only when it was hidden itself.
    EXPECT_TRUE(left->isHidden());
    showAndActivate(*w);
    EXPECT_TRUE(left->isVisible());
    EXPECT_TRUE(w->findChild<QWidget *>(QStringLiteral("pnlRight"))->isVisible());
    EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("pnlAdvertisement"))->height(), 134);
}

TEST_F(MainWindowTest, MenusAndToolbarCarryTheirNamesAndCaptions)
{
    auto w = makeWindow();
    struct Item
    {
        const char *name;
        const char *caption;
    };
    // The captions are compared with their ampersands, which mark the letter that picks the item
    // from the keyboard: "E&xit Movara" answers to X.
    const Item items[] = {
        {"mnuFileRestoreBackup", "Restore Catalogue from Backup..."},
        {"mnuFileExit", "E&xit Movara"},
        {"mnuListingImportCollectionListingRefresh", "Import Collection Listing and Refresh from QMS..."},
        {"mnuListingImportForeign", "Import From Other Catalogue..."},
        {"mnuListingExportCsv", "Export Collection as CSV..."},
        {"mnuListingExportWebPage", "Export Collection as Web Page..."},
        {"mnuDVDAdd", "&Add to Collection..."},
        {"mnuDVDUnlock", "&Unlock"},
        {"mnuReportsDVDListing", "&DVD Listing..."},
        {"mnuOnlineRefreshUpdatedProfiles", "Refresh &Updated Profiles from QMS"},
        {"mnuOnlineQMSWebSubmitBugEnh", "&Submit Bug or Enhancement"},
        {"mnuOnlineOtherIMDBThis", "IMDB Page for This Title"},
        {"mnuToolsPCEnableDisable", "Disable &Parental Control for Session..."},
        {"mnuSpecialDVDDef", "&DVD Stands For..."},
        {"mnuHelpAbout", "&About Movara..."},
    };
    for (const Item &item : items) {
        QAction *a = w->findChild<QAction *>(QString::fromLatin1(item.name));
        ASSERT_NE(a, nullptr) << item.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(item.caption));
    }
    EXPECT_EQ(w->command(QStringLiteral("mnuDVDAdd"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(w->menuBar()->objectName(), QStringLiteral("mnuMain"));

    QStringList topMenus;
    // A hidden menu still has its action in the bar, so the list is narrowed to what the user
    // sees, in the order shown.
    for (QAction *a : w->menuBar()->actions())
        if (a->isVisible())
            topMenus << a->text();
    EXPECT_EQ(topMenus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Listing"), QStringLiteral("&DVD"),
                                     QStringLiteral("&Reports"), QStringLiteral("&Online"), QStringLiteral("&Tools"),
                                     QStringLiteral("&Help")}));
    EXPECT_NE(w->findChild<QAction *>(QStringLiteral("mnuQMSLockDVD")), nullptr);

    // For the buttons the caption is held against the tool tip, not against a text on the button.
    const Item buttons[] = {{"tbDVDAddDVD", "Add DVD"},
                            {"tbDVDEditDVD", "Edit DVD"},
                            {"tbOnlineViewDVDProfiles", "View online profiles"},
                            {"tbRefreshDVD", "Refresh DVD Profile from QMS"},
                            {"tbRefreshUpdatedProfiles", "Refresh updated DVD profiles from QMS"},
                            {"tbOnlineContributeDVD", "Contribute DVD"},
                            {"tbToolsOptions", "Options"}};
    auto *toolbar = w->findChild<QToolBar *>(QStringLiteral("ToolBar1"));
    ASSERT_NE(toolbar, nullptr);
    for (const Item &b : buttons) {
        QWidget *button = toolbar->findChild<QWidget *>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.caption));
    }
}

TEST_F(MainWindowTest, RememberedMaximisedLayoutLeavesStoredPositionAlone)
{
    settings().writeBoolean(SN::RememberPosition, true);
    // State 2 opens the window maximised. The position and size stored with it are those for the
    // normal window.
    settings().writeInteger(SN::LastWindowState, 2);
    settings().writeInteger(SN::LastWindowTop, 33);
    settings().writeInteger(SN::LastWindowLeft, 44);
    settings().writeInteger(SN::LastWindowWidth, 640);
    settings().writeInteger(SN::LastWindowHeight, 500);
    auto w = makeWindow();
    showAndActivate(*w);
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    // While maximised, the window fills the screen; saving that geometry would lose the size to go
    // back to, so the four stored numbers must come through unchanged.
    w->saveLayout();
    // The default of -1 is none of the stored values, so an entry that went missing cannot pass
    // for a kept one.
    EXPECT_EQ(settings().readInteger(SN::LastWindowState, -1), 2);
    EXPECT_EQ(settings().readInteger(SN::LastWindowTop, -1), 33);
    EXPECT_EQ(settings().readInteger(SN::LastWindowLeft, -1), 44);
    EXPECT_EQ(settings().readInteger(SN::LastWindowWidth, -1), 640);
    EXPECT_EQ(settings().readInteger(SN::LastWindowHeight, -1), 500);
}

TEST_F(MainWindowTest, RememberedNormalLayoutIsRestoredAndSaved)
{
    // No state is stored, so the window opens as a normal one; the 0 read back below is what
    // saving writes for it.
    settings().writeBoolean(SN::RememberPosition, true);
    settings().writeInteger(SN::LastWindowTop, 20);
    settings().writeInteger(SN::LastWindowLeft, 30);
    // Within the test screen's 800 x 600.
    settings().writeInteger(SN::LastWindowWidth, 760);
    settings().writeInteger(SN::LastWindowHeight, 560);
    // Within what the right pane leaves the left one at that width.
    settings().writeInteger(SN::LastPanelSize1, 240);
    auto w = makeWindow();
    showAndActivate(*w);
    EXPECT_EQ(w->size(), QSize(760, 560));
    // QPoint takes left before top, the other way round from the order in which they are stored
    // above.
    EXPECT_EQ(w->pos(), QPoint(30, 20));
    EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("pnlLeft"))->width(), 240);
    w->resize(920, 640);
    w->saveLayout();
    EXPECT_EQ(settings().readInteger(SN::LastWindowState, -1), 0);
    EXPECT_EQ(settings().readInteger(SN::LastWindowWidth, -1), 920);
    // The window grew from 760 to 920, but nobody moved the divider, so the stored pane width
    // stays at 240.
    EXPECT_EQ(settings().readInteger(SN::LastPanelSize1, -1), 240);
}

TEST_F(MainWindowTest, AStoredLayoutOffEveryScreenComesBackCentredWithItsPanelsInRange)
{
    settings().writeBoolean(SN::RememberPosition, true);
    // Top and left lie far outside any screen, so the position is dropped and the window is
    // centred, while a width that fits is kept.
    settings().writeInteger(SN::LastWindowTop, -5000);
    settings().writeInteger(SN::LastWindowLeft, 100000);
    // Above the window's least width, within the test screen's.
    settings().writeInteger(SN::LastWindowWidth, 750);
    settings().writeInteger(SN::LastWindowHeight, 2147483647);
    settings().writeInteger(SN::LastPanelSize1, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
    // written as one literal.
    settings().writeInteger(SN::LastPanelSize2, -2147483647 - 1);
    auto w = makeWindow();
    showAndActivate(*w);
    const QRect screen = w->screen()->availableGeometry();
    EXPECT_EQ(w->size(), QSize(750, screen.height()));
    // The height was cut down to the whole screen, so centring leaves nothing above the window and
    // top is the screen's own. Across, a screen 800 wide gives (800 - 750) / 2 = 25.
    EXPECT_EQ(w->pos(), QPoint(screen.left() + (screen.width() - 750) / 2, screen.top()));
    // The panes share their room with other widgets, so bounds are checked here and not exact
    // numbers.
    EXPECT_LE(w->findChild<QWidget *>(QStringLiteral("pnlLeft"))->width(), w->width());
    const int filters = w->findChild<QWidget *>(QStringLiteral("pnlMovieFilters"))->height();
    EXPECT_GE(filters, 0);
    EXPECT_LE(filters, w->height());
}

TEST_F(MainWindowTest, AWideWindowWidensTheLeftPaneAndKeepsTheChosenWidthForNextTime)
{
    settings().writeBoolean(SN::RememberPosition, true);
    auto w = makeWindow();
    showAndActivate(*w);
    auto *left = w->findChild<QWidget *>(QStringLiteral("pnlLeft"));
    // 224 is the width without a stored one. It is the chosen width that the rest of the test
    // expects to survive.
    EXPECT_EQ(left->width(), 224);
    w->resize(1280, 1000);
    // Delivers the pending resize and layout events; before that the pane could still have its old
    // width.
    QApplication::processEvents();
    EXPECT_GE(left->width(), 280);
    w->saveLayout();
    // The pane is at least 280 wide at this moment, yet 224 must be saved: storing the widened
    // size would make the pane start too wide in a small window next time.
    EXPECT_EQ(settings().readInteger(SN::LastPanelSize1, -1), 224);
    w->resize(740, 580);
    QApplication::processEvents();
    EXPECT_EQ(left->width(), 224);
}

// Text boxes commonly take Ctrl+Ins as a key for copying, so the shortcut has to win over the
// control that has the focus. Each round presses it in another control and closes the dialog that
// opens; the second half checks that Ctrl+C was left alone.
TEST_F(MainWindowTest, CtrlInsAddsFromEveryControlWhileCtrlCStillCopiesInATextBox)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Harbour Lights"));
    auto w = makeWindow();
    showAndActivate(*w);
    w->RunCollectionQuery(false);
    int adds = 0;
    QObject::connect(w->command(QStringLiteral("mnuDVDAdd")), &QAction::triggered, w.get(), [&adds] { ++adds; });
    ModalScript script;
    const char *controls[] = {"ebxCollectionMovieNameFilter", "ebxFilterOverview", "dbgCollection",
                              "mmoInfoOverview"};
    for (const char *name : controls) {
        // Queued before the key press, because keyClick does not return until the modal dialog has
        // been closed.
        script.expect<TfrmAddDVD>([](TfrmAddDVD *d) { d->reject(); });
        auto *control = w->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        // The offscreen platform gives activation back to the window after a
        // dialog only when asked, as a window manager would by itself.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Insert, Qt::ControlModifier);
        // Nothing pending means that the add dialog did open for this control.
        EXPECT_EQ(script.pending(), 0) << name;
    }
    // One trigger per control: a key press handled twice would make the count too high.
    EXPECT_EQ(adds, int(std::size(controls)));
    EXPECT_TRUE(script.unexpected().isEmpty());

    auto *box = w->findChild<QLineEdit *>(QStringLiteral("ebxCollectionMovieNameFilter"));
    box->setText(QStringLiteral("Harbour"));
    // Ctrl+C copies the selection, so without this there would be nothing to copy.
    box->selectAll();
    box->setFocus();
    // Emptied first, so that text left from earlier cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Harbour"));
    // The count has not moved, so Ctrl+C did not set off the add command.
    EXPECT_EQ(adds, int(std::size(controls)));
}

TEST_F(MainWindowTest, LayoutIsNotWrittenUnlessRemembered)
{
    auto w = makeWindow();
    showAndActivate(*w);
    w->saveLayout();
    // The default settings do not ask for the position to be remembered, so saveLayout must leave
    // no entry at all, not even one with a default value.
    EXPECT_FALSE(settings().contains(SN::LastWindowState));
}

TEST_F(MainWindowTest, AnsweringNoToAbandonKeepsTheWindowOpen)
{
    auto w = makeWindow();
    showAndActivate(*w);
    // Sets up by hand the state of a profile being typed in: the editing flag, an open transaction
    // and a row in it that has not been committed.
    w->profileView().ProfileEditing = true;
    db.dataMod().startTransaction();
    db.dataMod().insertCollection(CatalogueFixture::title(QStringLiteral("0000000001"), QStringLiteral("Typed")));

    seam.prompter().answerNo();
    // close() returns false when the window turns the close event down. Editing flag and
    // transaction must then be just as they were, so that the user can carry on.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->profileView().ProfileEditing);
    EXPECT_TRUE(db.dataMod().inTransaction());
    EXPECT_EQ(seam.prompter().texts(), QStringList{QStringLiteral("Abandon changes to this profile?")});
    EXPECT_EQ(seam.prompter().shown().back().kind, MessageKind::Confirmation);

    seam.prompter().answerYes();
    EXPECT_TRUE(w->close());
    // After Yes the transaction is rolled back, which is why the typed row can no longer be found.
    EXPECT_FALSE(db.dataMod().inTransaction());
    EXPECT_FALSE(db.dataMod().findCollection(QStringLiteral("0000000001")).has_value());
}

TEST_F(MainWindowTest, TheWindowStaysOpenWhileAWaitRunsUnderIt)
{
    auto w = makeWindow();
    showAndActivate(*w);
    // Starts as true, so the check below passes only if close() really ran and was refused.
    bool closedDuringTheWait = true;
    QEventLoop wait;
    // Fires as soon as the loop below is running, so close() is called from inside the wait;
    // quit() then ends the loop.
    QTimer::singleShot(0, &wait, [&] {
        closedDuringTheWait = w->close();
        wait.quit();
    });
    execWithoutUserInput(wait);
    EXPECT_FALSE(closedDuringTheWait);
    EXPECT_TRUE(w->isVisible());
    // The refusal lasts no longer than the wait: the same call now succeeds.
    EXPECT_TRUE(w->close());
}

TEST_F(MainWindowTest, ExitClosesWithoutAQuestionWhenNotEditing)
{
    auto w = makeWindow();
    showAndActivate(*w);
    w->command(QStringLiteral("mnuFileExit"))->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(seam.prompter().shown().empty());
}

// The credits panel is one widget that changes its parent: in a narrow window it sits on its own
// tab page, in a wide one in a column beside the profile. The page it left is hidden, so no empty
// tab remains, and narrowing the window puts both back.
TEST_F(MainWindowTest, CreditsJoinTheProfileWhenTheRightPaneIsWide)
{
    auto w = makeWindow();
    showAndActivate(*w);
    auto *credits = w->findChild<QWidget *>(QStringLiteral("pnlCredits"));
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("pcInfo"));
    EXPECT_EQ(credits->parentWidget()->objectName(), QStringLiteral("tsCredits"));
    EXPECT_TRUE(tabs->isTabVisible(1));

    w->resize(1400, 800);
    // Keeps the event loop running for a moment, so the resize and whatever it sets off are done
    // before the panes are checked.
    QTest::qWait(50);
    EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("pnlSecondRight"))->width(), 220);
    EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("pcInfoBigPic"))->width(), 500);
    EXPECT_EQ(credits->parentWidget()->objectName(), QStringLiteral("pnlSecondRight"));
    EXPECT_FALSE(tabs->isTabVisible(1));

    w->resize(740, 580);
    QTest::qWait(50);
    EXPECT_EQ(credits->parentWidget()->objectName(), QStringLiteral("tsCredits"));
    EXPECT_TRUE(tabs->isTabVisible(1));
}

// The same kind of move by height: overview and audio/video leave their tab pages for panels below
// the features when the sheet is tall enough, and go back when it is not.
TEST_F(MainWindowTest, ATallProfileSheetShowsOverviewAndAudioVideoBelowTheFeatures)
{
    auto w = makeWindow();
    showAndActivate(*w);
    auto *tabs = w->findChild<QTabWidget *>(QStringLiteral("pcInfo1"));
    auto *overview = w->findChild<QWidget *>(QStringLiteral("mmoInfoOverview"));
    auto *audioVideo = w->findChild<QWidget *>(QStringLiteral("pnlAudioVideo"));
    const auto parentOf = [](QWidget *widget) { return widget->parentWidget()->objectName(); };
    EXPECT_EQ(parentOf(overview), QStringLiteral("tsOverview"));
    EXPECT_EQ(parentOf(audioVideo), QStringLiteral("tsAudioVideo"));
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_TRUE(tabs->isTabVisible(2));

    w->resize(1000, 1300);
    QTest::qWait(50);
    EXPECT_EQ(parentOf(overview), QStringLiteral("pnlInfo3"));
    EXPECT_EQ(parentOf(audioVideo), QStringLiteral("pnlInfo2"));
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_FALSE(tabs->isTabVisible(2));
    // Two of the pages have just been hidden, so the sheet must be on the first one, which is
    // still shown.
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(w->findChild<QWidget *>(QStringLiteral("pnlInfo2"))->isHidden());

    // The panels moved down must not hold the window at its tall size.
    w->resize(740, 580);
    QTest::qWait(50);
    // Had the panels stayed below, their least heights could keep the window from shrinking;
    // reaching exactly 740 x 580 shows that they were moved back in time.
    EXPECT_EQ(w->size(), QSize(740, 580));
    EXPECT_EQ(parentOf(overview), QStringLiteral("tsOverview"));
    EXPECT_EQ(parentOf(audioVideo), QStringLiteral("tsAudioVideo"));
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_TRUE(tabs->isTabVisible(2));
    // The emptied panels are hidden as well, so they take no room below the tabs.
    EXPECT_TRUE(w->findChild<QWidget *>(QStringLiteral("pnlInfo2"))->isHidden());
    EXPECT_TRUE(w->findChild<QWidget *>(QStringLiteral("pnlInfo3"))->isHidden());
}

// The data module is attached before create() fails, so the window holds a module whose catalogue
// was not opened. Releasing both must neither crash nor show a message.
TEST(MainWindowReleaseTest, ADataModuleThatCouldNotOpenItsCatalogueIsReleasedQuietly)
{
    ScopedSeam seam;
    TempHome home;  // no catalogue
    auto w = std::make_unique<TfrmMain>(home.folders(), SettingsStore::openIni(home.settingsFile()));
    auto dataMod = std::make_unique<TDataMod>(home.path());
    w->attachDataModule(dataMod.get());
    EXPECT_THROW(dataMod->create(), MovaraError);
    // The program's order: the data module goes before the main window.
    dataMod.reset();
    w.reset();
    // Read after both are gone, so that messages from either destructor would be included.
    EXPECT_TRUE(seam.prompter().texts().isEmpty()) << seam.prompter().texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
