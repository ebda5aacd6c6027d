// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "MainWindowOver.h"
#include "NetworkManagerMock.h"
#include "ScriptedSeam.h"
#include "dialup/DialUpSession.h"
#include "profile/TProfileView.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmSplash.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace SN = SettingNames;

namespace {

// Dialling at the main window's first show and hanging up at its close,
// against python3-dbusmock's NetworkManager on a private system bus.
class DialUpMainWindowTest : public ::testing::Test
{
protected:
    NetworkManagerMock &nm = NetworkManagerMock::instance();
    ScopedSeam seam;
    CatalogueFixture db;
    TfrmSplash splash;
    // Kept for the test that brings the line up itself before the window is shown.
    QString entryPath;

    void SetUp() override
    {
        nm.reset();
        entryPath = nm.addEntry(QStringLiteral("gsm"), QStringLiteral("Work line"), QStringLiteral("bob"));
        const auto store = SettingsStore::openIni(db.home().settingsFile());
        // With 1 the dial belongs to the start of the run, so the window's first show sets it off.
        store->writeInteger(SN::ConnectWhen, 1);
        store->writeString(SN::DUNEntry, QStringLiteral("Work line"));
        // A child widget counts as visible just while its window is shown, so the visibility
        // checks need the splash on screen.
        splash.show();
    }

    std::unique_ptr<TfrmMain> makeWindow()
    {
        auto w = openMainWindow(db);
        // Set before the caller shows the window, because the first show already dials and needs
        // the splash for its notice.
        w->setSplash(&splash);
        return w;
    }

    // Found by object name, so a rename in the splash has to be repeated here; findChild gives
    // null for an unknown name.
    QLabel *splashLabel() { return splash.findChild<QLabel *>(QStringLiteral("lblConnecting")); }
    QWidget *splashPicture() { return splash.findChild<QWidget *>(QStringLiteral("imgConnecting")); }

    // Shows the window with the dial held until the splash has been looked at.
    std::unique_ptr<TfrmMain> showWhileDialling(QString &labelDuringDial, bool &pictureDuringDial)
    {
        // Holding the dial and setting the callback both come before show, since show dials. The
        // callback looks at the splash and then finishes the dial, which lets show go on.
        nm.holdDials();
        nm.onDial([&] {
            // A hidden label is recorded as empty text, so a notice that was filled in but not
            // shown fails the comparison.
            labelDuringDial = splashLabel()->isVisible() ? splashLabel()->text() : QString();
            pictureDuringDial = splashPicture()->isVisible();
            nm.finishDial(true);
        });
        auto w = makeWindow();
        w->show();
        return w;
    }
};

TEST_F(DialUpMainWindowTest, FirstShowDialsWithTheSplashNoticeAndYesAtCloseHangsUp)
{
    QString label;
    bool picture = false;
    auto w = showWhileDialling(label, picture);
    EXPECT_EQ(label, QStringLiteral("Connecting to Work line"));
    EXPECT_TRUE(picture);
    // By the time show has returned the dial is over, and the notice has to be gone again.
    EXPECT_FALSE(splashLabel()->isVisible());
    EXPECT_FALSE(splashPicture()->isVisible());
    ASSERT_TRUE(w->dialUp().dialled());
    EXPECT_EQ(nm.activeConnections().size(), 1);

    // The answer is set before close, because the question comes up inside that call.
    seam.prompter().answerYes();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(seam.prompter().texts(), QStringList{QStringLiteral("Close connection to Work line?")});
    EXPECT_TRUE(nm.activeConnections().isEmpty());
}

TEST_F(DialUpMainWindowTest, NoAtCloseLeavesTheLineUpAndTheWindowCloses)
{
    QString label;
    bool picture = false;
    auto w = showWhileDialling(label, picture);
    ASSERT_TRUE(w->dialUp().dialled());
    seam.prompter().answerNo();
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(seam.prompter().texts(), QStringList{QStringLiteral("Close connection to Work line?")});
    // The answer decides about the line alone: the window is gone, yet the connection stays active
    // and no DeactivateConnection was sent.
    EXPECT_EQ(nm.activeConnections().size(), 1);
    EXPECT_TRUE(nm.calls(QStringLiteral("DeactivateConnection")).isEmpty());
}

TEST_F(DialUpMainWindowTest, AbandonedCloseAsksNothingAboutTheLine)
{
    QString label;
    bool picture = false;
    auto w = showWhileDialling(label, picture);
    // An open profile edit brings up its own question first. A no there stops the close, so the
    // question about the line is not reached.
    w->profileView().ProfileEditing = true;
    seam.prompter().answerNo();
    EXPECT_FALSE(w->close());
    EXPECT_EQ(seam.prompter().texts(), QStringList{QStringLiteral("Abandon changes to this profile?")});
    EXPECT_EQ(nm.activeConnections().size(), 1);

    // Two answers are needed now: one to abandon the profile changes and one to hang up.
    seam.prompter().answerYes(2);
    EXPECT_TRUE(w->close());
    // The profile question comes before this one, so just the last text is compared.
    EXPECT_EQ(seam.prompter().texts().last(), QStringLiteral("Close connection to Work line?"));
    EXPECT_TRUE(nm.activeConnections().isEmpty());
}

TEST_F(DialUpMainWindowTest, LineAlreadyUpMeansNoDialAndNoQuestion)
{
    // The line is up before the window exists, so it belongs to the user. The session does not
    // dial, has nothing to ask at close and leaves the one connection active.
    nm.bringUp(entryPath);
    auto w = makeWindow();
    w->show();
    EXPECT_FALSE(w->dialUp().dialled());
    EXPECT_TRUE(nm.calls(QStringLiteral("ActivateConnection")).isEmpty());
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(seam.prompter().shown().empty());
    EXPECT_EQ(nm.activeConnections().size(), 1);
}

} // namespace
