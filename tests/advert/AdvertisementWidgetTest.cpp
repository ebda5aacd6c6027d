// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AdvertTestFiles.h"
#include "ScriptedSeam.h"
#include "advert/AdvertisementComposer.h"
#include "advert/AdvertisementFileReader.h"
#include "advert/AdvertisementRules.h"
#include "advert/TQMSAdvertisement.h"
#include "base/MovaraError.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <mutex>
#include <set>

using namespace AdvertTest;
using Step = AdvertisementStepRecord;
namespace R = AdvertisementRules;

namespace {

// Drives the player widget alone, from its fixed size and thread settings up to frames shown by a
// running animation. Tests write a small advertisement file, load it, wake the thread and wait on
// the frameShown signal while events are handled. Frames are composed on the animation thread and
// shown on this one, so results are read after a wait or after Stop. Errors arrive in two ways:
// loading throws to the caller, while a failure during play ends the thread and then shows a
// message through the seam.
const QString VersionMessage =
    QStringLiteral("This advertisement file version is not compatible with the current program.");

// Members are destroyed in reverse order, so the player goes first, while the folder with its file
// and the seam that takes its messages still exist. Keep the player declared last.
class PlayerTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    Folder folder;
    TQMSAdvertisement player;

    // Counts signals since the spy was made, not since this call; for a further frame, pass the
    // present count plus one. Events are handled during the wait, which lets the hand-offs to this
    // thread run. Gives false after ten seconds.
    bool waitForFrames(QSignalSpy &spy, int count)
    {
        return QTest::qWaitFor([&] { return spy.count() >= count; }, 10000);
    }
};

TEST_F(PlayerTest, SizeIsAlways215By130AndAlignAlwaysNone)
{
    EXPECT_EQ(player.size(), QSize(215, 130));
    player.SetWidth(300);
    player.SetHeight(7);
    EXPECT_EQ(player.GetWidth(), 215);
    EXPECT_EQ(player.GetHeight(), 130);
    player.resize(300, 200);
    EXPECT_EQ(player.size(), QSize(215, 130));
    player.setProperty("Width", 300);
    EXPECT_EQ(player.width(), 215);
    // The result of setProperty is not checked; what matters is that the alignment read back is
    // still alNone.
    player.setProperty("Align", QVariant::fromValue(TQMSAdvertisement::TAlign::alClient));
    EXPECT_EQ(player.align(), TQMSAdvertisement::TAlign::alNone);
}

TEST_F(PlayerTest, TimeCriticalPriorityIsRefused)
{
    EXPECT_EQ(player.threadPriority(), TThreadPriority::tpIdle);
    EXPECT_TRUE(player.threadSuspended());
    player.setThreadPriority(TThreadPriority::tpHighest);
    // A refused priority raises no error and leaves the last accepted one in place, here tpHighest
    // rather than the initial tpIdle.
    player.setThreadPriority(TThreadPriority::tpTimeCritical);
    EXPECT_EQ(player.threadPriority(), TThreadPriority::tpHighest);
    player.setThreadSuspended(false);
    EXPECT_FALSE(player.threadSuspended());

    // The same through the published properties.
    EXPECT_TRUE(player.setProperty("ThreadPriority", QVariant::fromValue(TThreadPriority::tpLower)));
    player.setProperty("ThreadPriority", QVariant::fromValue(TThreadPriority::tpTimeCritical));
    EXPECT_EQ(player.property("ThreadPriority").value<TThreadPriority>(), TThreadPriority::tpLower);
    EXPECT_TRUE(player.setProperty("ThreadSuspended", true));
    EXPECT_TRUE(player.threadSuspended());
}

TEST_F(PlayerTest, WithoutAFileThePanelShowsTeal)
{
    player.setAdvertisementFile(folder.path(QStringLiteral("absent.qad")));
    EXPECT_FALSE(player.isLoaded());
    player.setThreadSuspended(false);
    // Leaves the awake thread time to draw something, so that the all-teal count below is not
    // merely the state before its first turn.
    QTest::qWait(50);
    EXPECT_EQ(countPixels(player.frameBuffer(), isTeal), 215 * 130);
    // The buffer and the painted widget are checked separately: grab() goes through the widget's
    // own painting. Pixels (0, 0) and (214, 129) are the opposite corners of 215 by 130.
    const QImage shown = player.grab().toImage();
    EXPECT_TRUE(same(shown.pixel(0, 0), R::Teal));
    EXPECT_TRUE(same(shown.pixel(214, 129), R::Teal));
    EXPECT_TRUE(seam.prompter().shown().empty());
}

TEST_F(PlayerTest, TheFileNameIsCutTo255Characters)
{
    const QString longName = folder.path(QString(300, QLatin1Char('a')));
    player.setAdvertisementFile(longName);
    // The cut applies to the whole path, folder included, so the 300 letters alone already pass
    // the limit. The shortened path names no file, hence nothing is loaded.
    EXPECT_EQ(player.advertisementFile(), longName.left(255));
    EXPECT_FALSE(player.isLoaded());
}

TEST_F(PlayerTest, ANewerVersionIsRefusedAndLeavesThePlayerNotLoaded)
{
    AdvertisementWriter ok;
    ok.addStep(Step::fill(1, 1, fileColour(255, 0, 0)));
    player.setAdvertisementFile(folder.write(ok, QStringLiteral("ok.qad")));
    // A good file has to be loaded first; otherwise the final check would also pass if a refused
    // file left the previous one in place.
    ASSERT_TRUE(player.isLoaded());
    AdvertisementWriter newer;
    newer.header.versionMinor = 1;
    try {
        player.setAdvertisementFile(folder.write(newer, QStringLiteral("new.qad")));
        ADD_FAILURE() << "no error";
    } catch (const MovaraError &e) {
        EXPECT_EQ(e.text(), VersionMessage);
    }
    EXPECT_FALSE(player.isLoaded());
}

TEST_F(PlayerTest, FramesAreComposedAndShownWhileTheThreadRuns)
{
    AdvertisementWriter w;
    w.header.frameCount = 2;
    w.header.frameTime = 20;
    // Frame 1 is all red and frame 2 all blue, so a single pixel tells which frame the buffer
    // holds.
    w.addStep(Step::fill(1, 1, fileColour(255, 0, 0)));
    w.addStep(Step::fill(2, 2, fileColour(0, 0, 255)));
    player.setAdvertisementFile(folder.write(w));
    player.show();
    QSignalSpy shown(&player, &TQMSAdvertisement::frameShown);
    player.setThreadSuspended(false);
    ASSERT_TRUE(waitForFrames(shown, 4));
    QList<int> frames;
    for (const QList<QVariant> &args : shown)
        frames << args.at(0).toInt();
    EXPECT_EQ(frames.mid(0, 4), (QList<int>{1, 2, 1, 2}));
    // More than four frames may have been shown by now, so the expected colour comes from the last
    // signal and not from the fourth: a last argument of 1 means red, 2 means blue.
    const QRgb expected = shown.last().at(0).toInt() == 1 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
    EXPECT_TRUE(same(player.frameBuffer().pixel(100, 60), expected));
    player.Stop();
    EXPECT_TRUE(player.animationThread().finishedFlag());
}

TEST_F(PlayerTest, StopWhileRunningEndsTheThread)
{
    AdvertisementWriter w;
    w.header.frameTime = 10;
    w.addStep(Step::gradient(1, 1, 2, 0, fileColour(255, 255, 255)));
    player.setAdvertisementFile(folder.write(w));
    QSignalSpy shown(&player, &TQMSAdvertisement::frameShown);
    player.setThreadSuspended(false);
    ASSERT_TRUE(waitForFrames(shown, 2));
    player.Stop();
    EXPECT_TRUE(player.animationThread().finishedFlag());
    // The count is taken after Stop has returned. The 60 ms wait spans several frame times of 10
    // ms and handles events, so a frame shown late would raise it.
    const int atStop = int(shown.count());
    QTest::qWait(60);
    EXPECT_EQ(shown.count(), atStop);
}

TEST_F(PlayerTest, ADamagedPictureEndsTheAnimationWithItsMessage)
{
    AdvertisementWriter w;
    w.header.frameTime = 10;
    // The explicit length of 8 is needed because the literal holds zero bytes; without it the
    // array would end at the first of them. The eight letters appended next are no JPEG data, so
    // the file loads and the failure comes when the picture is drawn.
    QByteArray notJpeg("\x01\x00\x00\x00\x08\x00\x00\x00", 8);
    notJpeg.append(QByteArray(8, 'z'));
    w.addStep(Step::picture(1, 1, w.addRawBlock(notJpeg)));
    player.setAdvertisementFile(folder.write(w));
    player.setThreadSuspended(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.animationThread().finishedFlag(); }, 10000));
    // The error reaches the window's thread after the animation thread ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seam.prompter().shown().empty(); }, 10000));
    // Fatal, because the lines below index the first message. It also proves that the failure is
    // reported once and not again for later frames.
    ASSERT_EQ(seam.prompter().shown().size(), 1u);
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Error);
    EXPECT_TRUE(seam.prompter().shown()[0].text.startsWith(QStringLiteral("The advertisement file is damaged: picture 0")));
}

TEST_F(PlayerTest, AFramePastTheDrawingBoundEndsTheAnimationWithItsMessage)
{
    AdvertisementWriter w;
    w.header.frameTime = 10;
    // Numbers 0 to 1024 make 1025 steps, all on frame 1: one more than the 1024 a frame may draw.
    for (int i = 0; i < 1025; ++i)
        w.addStep(Step::fill(1, 1, fileColour(255, 0, 0)));
    w.addResource(2, incompressible(1025));
    player.setAdvertisementFile(folder.write(w));
    QSignalSpy shown(&player, &TQMSAdvertisement::frameShown);
    player.setThreadSuspended(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.animationThread().finishedFlag(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seam.prompter().shown().empty(); }, 10000));
    // Lets a second message or a stray frame arrive before the counts are checked.
    QTest::qWait(20);
    ASSERT_EQ(seam.prompter().shown().size(), 1u);
    EXPECT_EQ(seam.prompter().shown()[0].text,
              QStringLiteral("The advertisement file is damaged: frame 1 draws more than 1024 steps."));
    // The frame is given up as a whole: no signal goes out, and the buffer keeps its teal although
    // the steps up to the bound were plain red fills.
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(countPixels(player.frameBuffer(), isTeal), 215 * 130);
}

TEST_F(PlayerTest, FramesAreComposedOnTheAnimationThreadAndTheWindowGetsOnlyFinishedPictures)
{
    AdvertisementWriter w;
    w.header.frameCount = 3;
    w.header.frameTime = 20;
    w.addStep(Step::gradient(1, 3, 2, fileColour(255, 0, 0), fileColour(0, 0, 255)));
    w.addStep(Step::picture(2, 2, w.addJpeg(QStringLiteral("sun"), solidJpeg(60, 40, QColor(250, 200, 20)))));
    w.addStep(Step::text(1, 3, QStringLiteral("Movara"), fileColour(255, 255, 255), QPoint(0, 80), QPoint(120, 80))
                  .font(QStringLiteral("DejaVu Sans"), 14, true));
    const QString path = folder.write(w);
    player.setAdvertisementFile(path);

    // The set is filled on the animation thread and read on this one, so both sides take the lock.
    std::mutex mutex;
    std::set<QThread *> composers;
    QObject::connect(&player, &TQMSAdvertisement::frameComposed, &player, [&](int) {
        std::lock_guard lock(mutex);
        // The direct connection makes this run on the thread that emits the signal. A queued one
        // would record the window's thread and defeat the check.
        composers.insert(QThread::currentThread());
    }, Qt::DirectConnection);
    QList<QPair<int, QImage>> shown;
    // Runs on the player's own thread, where the buffer holds the frame just shown. The copy gives
    // each entry its own pixels, so later frames cannot change it.
    QObject::connect(&player, &TQMSAdvertisement::frameShown, &player,
            [&](int frame) { shown.append({frame, player.frameBuffer().copy()}); });
    player.show();
    player.setThreadSuspended(false);
    // Six frames of a three-frame file cover the loop twice, including the step from frame 3 back
    // to frame 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() >= 6; }, 10000));
    player.Stop();

    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(composers.size(), 1u);
        EXPECT_NE(*composers.begin(), QThread::currentThread());
    }
    // Each picture the window got is the whole frame, as composed on its own.
    AdvertisementFileReader reader;
    ASSERT_TRUE(reader.LoadAdvertisementFile(path));
    AdvertisementComposer reference;
    for (const auto &[frame, picture] : shown) {
        reference.composeFrame(reader, frame, std::nullopt);
        // Images of different formats never compare equal, so the reference is converted to the
        // format of the shown picture first.
        EXPECT_EQ(picture, reference.frameBuffer().convertToFormat(picture.format())) << "frame " << frame;
    }
}

// Plays a file with one linked text and replaces the real mouse pointer by a point the test sets.
// Moving the pointer is just an assignment to pointerAt, which takes effect when the player next
// asks for it.
class PlayerLinkTest : public PlayerTest
{
protected:
    const QString address = QStringLiteral("http://movara.example/offer");
    const QRgb gold = qRgb(255, 200, 0);
    const QRgb green = qRgb(0, 160, 0);
    QPoint pointerAt{-1000, -1000};      // in the player's coordinates

    void SetUp() override
    {
        AdvertisementWriter w;
        w.header.frameCount = 2;
        w.header.frameTime = 20;
        w.header.linkColour = fileColour(255, 200, 0);
        // Start and end point are the same, so the text stays put and bounds measured in one frame
        // still hold in the next. Its colour and the header's link colour match green and gold
        // above, which the pixel counts rely on.
        w.addStep(Step::text(1, 2, QStringLiteral("OFFER"), fileColour(0, 160, 0), QPoint(30, 40), QPoint(30, 40))
                      .font(QStringLiteral("DejaVu Sans"), 14, true)
                      .link(address));
        player.setAdvertisementFile(folder.write(w));
        // Maps to global coordinates at each call, so the window's present position and the latest
        // pointerAt are used. The starting point (-1000, -1000) lies far off the panel.
        player.setPointerSource([this] { return player.mapToGlobal(pointerAt); });
        player.move(50, 50);
        player.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
        player.setThreadSuspended(false);
    }

    // Waits for the next frame drawn after now.
    void nextFrame(QSignalSpy &spy) { ASSERT_TRUE(waitForFrames(spy, int(spy.count()) + 1)); }

    // Counts pixels of just this colour; blended ones at the edges of letters may not match. Tests
    // therefore ask for more than 30 when the text is lit, and for exactly 0 when the colour
    // should be gone.
    int pixels(QRgb colour) const
    {
        return countPixels(player.frameBuffer(), [&](QRgb c) { return same(c, colour); });
    }
};

TEST_F(PlayerLinkTest, HoverLightsTheLinkWithinAFrameAndAClickOpensIt)
{
    QSignalSpy shown(&player, &TQMSAdvertisement::frameShown);
    nextFrame(shown);
    ASSERT_GT(pixels(green), 30);
    // Everything that is not teal is the text, since the file draws nothing else. The bounds are
    // measured rather than computed because they depend on the font.
    const QRect text = inkBounds(player.frameBuffer(), R::Teal);

    pointerAt = text.center();
    nextFrame(shown);
    EXPECT_GT(pixels(gold), 30);
    EXPECT_EQ(pixels(green), 0);
    EXPECT_EQ(player.currentLink(), address);
    EXPECT_EQ(player.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&player, Qt::LeftButton, {}, pointerAt);
    ASSERT_EQ(seam.opener().opened.size(), 1u);
    EXPECT_EQ(seam.opener().opened[0], QUrl(address));
    // Opening the link must leave the hand cursor as it was, with no application-wide override
    // cursor left behind.
    EXPECT_EQ(player.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    pointerAt = QPoint(5, 120);
    nextFrame(shown);
    EXPECT_GT(pixels(green), 30);
    EXPECT_EQ(pixels(gold), 0);
    EXPECT_EQ(player.currentLink(), QString());
    EXPECT_EQ(player.cursor().shape(), Qt::ArrowCursor);
    // The click lands off the text, so the count of opened links stays at the one from before.
    QTest::mouseClick(&player, Qt::LeftButton, {}, pointerAt);
    EXPECT_EQ(seam.opener().opened.size(), 1u);
}

TEST_F(PlayerLinkTest, APointerOutsideThePanelLightsNothing)
{
    QSignalSpy shown(&player, &TQMSAdvertisement::frameShown);
    nextFrame(shown);
    const QRect text = inkBounds(player.frameBuffer(), R::Teal);
    // Level with the text but left of the panel.
    pointerAt = QPoint(-5, text.center().y());
    // The height matches the text and x = -5 is just outside, so a check of the vertical position
    // alone would wrongly light the link.
    nextFrame(shown);
    EXPECT_EQ(pixels(gold), 0);
    EXPECT_EQ(player.currentLink(), QString());
}

} // namespace
