// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AdvertTestFiles.h"
#include "CatalogueFixture.h"
#include "MainWindowOver.h"
#include "ScriptedSeam.h"
#include "advert/TQMSAdvertisement.h"
#include "database/TDataMod.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace AdvertTest;

namespace {

// Runs the advertisement player inside the real main window instead of on its own. A test puts a
// default.qad into the temporary home, or leaves it out, before the window is activated, since
// activation is what loads the file and wakes the animation thread. It then reads the outcome from
// the player's state, its frame buffer and the messages caught by the seam. A window that is built
// but not shown leaves the player asleep.
class PanelTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;

    // Returns after activation, so callers see the player as the first activation left it. The
    // check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<TfrmMain> showWindow()
    {
        auto w = openMainWindow(db);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // Gives null when no such child exists, so the first test asserts on it before any use.
    static TQMSAdvertisement *player(TfrmMain &w)
    {
        return w.findChild<TQMSAdvertisement *>(QStringLiteral("qadAdvertisement"));
    }
};

TEST_F(PanelTest, ThePlayerIsCreatedAsleepInsideThePanel)
{
    TfrmMain w(db.home().folders(), SettingsStore::openIni(db.home().settingsFile()));
    TQMSAdvertisement *ad = player(w);
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->parentWidget()->objectName(), QStringLiteral("pnlAdvertisement"));
    EXPECT_TRUE(ad->threadSuspended());
    EXPECT_EQ(ad->threadPriority(), TThreadPriority::tpHighest);
    EXPECT_EQ(ad->y(), 2);
}

TEST_F(PanelTest, FirstActivationPlaysDefaultQadAndCloseStopsIt)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(MOVARA_BIN_DIR "/default.qad"), db.home().file(QStringLiteral("default.qad"))));
    auto w = showWindow();
    TQMSAdvertisement *ad = player(*w);
    EXPECT_EQ(ad->advertisementFile(), db.home().file(QStringLiteral("default.qad")));
    EXPECT_TRUE(ad->isLoaded());
    EXPECT_FALSE(ad->threadSuspended());
    QWidget *panel = ad->parentWidget();
    // Integer division drops the half pixel: a panel 230 wide gives 15 / 2 = 7.
    EXPECT_EQ(ad->x(), (panel->width() - 215) / 2);

    QSignalSpy shown(ad, &TQMSAdvertisement::frameShown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() >= 1; }, 10000));
    EXPECT_FALSE(isTeal(ad->frameBuffer().pixel(200, 5)));      // the gradient

    EXPECT_TRUE(w->close());
    EXPECT_TRUE(ad->animationThread().finishedFlag());
    EXPECT_TRUE(seam.prompter().shown().empty());
}

TEST_F(PanelTest, ARefusedVersionShowsItsMessageAndTheAnimationStaysAsleep)
{
    AdvertisementWriter newer;
    newer.header.versionMajor = 1;
    QFile f(db.home().file(QStringLiteral("default.qad")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(newer.build());
    f.close();
    auto w = showWindow();
    EXPECT_EQ(seam.prompter().texts(),
              QStringList{QStringLiteral("This advertisement file version is not compatible with the current program.")});
    EXPECT_FALSE(player(*w)->isLoaded());
    EXPECT_TRUE(player(*w)->threadSuspended());
}

TEST_F(PanelTest, WithoutDefaultQadThePanelIsTealAndQuiet)
{
    auto w = showWindow();
    TQMSAdvertisement *ad = player(*w);
    EXPECT_FALSE(ad->isLoaded());
    // The thread is awake even with nothing loaded; a missing file, unlike a refused one, does not
    // keep it asleep.
    EXPECT_FALSE(ad->threadSuspended());
    EXPECT_EQ(countPixels(ad->frameBuffer(), isTeal), 215 * 130);
    EXPECT_TRUE(seam.prompter().shown().empty());
}

} // namespace
