// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "advert/IAnimationTarget.h"
#include "advert/TAnimationThread.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace {

// Records the hand-offs it is given; they run on this (the test's) thread.
class RecordingTarget final : public IAnimationTarget
{
public:
    std::atomic<bool> loaded{true};
    std::atomic<int> frameCount{3};
    std::atomic<int> frameTime{10};
    std::vector<int> drawn;             // frames, in the order drawn
    std::vector<char> steps;            // 'c', 'd', 's'
    QThread *uiThread = QThread::currentThread();
    bool offThread = false;
    std::function<void()> duringDraw;

    bool animationLoaded() const override { return loaded; }
    int animationFrameCount() const override { return frameCount; }
    int animationFrameTime() const override { return frameTime; }
    void clearFrame() override { record('c'); }
    void drawFrame(int frame) override
    {
        record('d');
        drawn.push_back(frame);
        if (duringDraw)
            duringDraw();
    }
    void showFrame() override { record('s'); }

private:
    void record(char step)
    {
        offThread = offThread || QThread::currentThread() != uiThread;
        steps.push_back(step);
    }
};

bool waitForFrames(const RecordingTarget &target, size_t count)
{
    return QTest::qWaitFor([&] { return target.drawn.size() >= count; }, 10000);
}

TEST(AnimationThreadTest, FramesLoopOverTheFrameCountWithThreeHandOffsEach)
{
    RecordingTarget target;
    TAnimationThread thread(target);
    EXPECT_TRUE(thread.isSuspended());
    EXPECT_EQ(thread.threadPriority(), TThreadPriority::tpIdle);
    thread.setSuspended(false);
    ASSERT_TRUE(waitForFrames(target, 7));
    thread.Stop();
    EXPECT_EQ(std::vector<int>(target.drawn.begin(), target.drawn.begin() + 7), (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    for (size_t i = 0; i + 3 <= target.steps.size(); i += 3)
        EXPECT_EQ(std::string(target.steps.begin() + i, target.steps.begin() + i + 3), "cds") << "at " << i;
    EXPECT_FALSE(target.offThread);
}

TEST(AnimationThreadTest, ASleepingThreadHandsNothingOver)
{
    RecordingTarget target;
    TAnimationThread thread(target);
    QTest::qWait(150);
    EXPECT_TRUE(target.steps.empty());
    thread.setSuspended(false);
    EXPECT_TRUE(waitForFrames(target, 1));
    thread.setSuspended(true);
    const size_t atSuspend = target.steps.size();
    QTest::qWait(250);
    // Only the frame already under way may still be handed over.
    EXPECT_LE(target.steps.size(), atSuspend + 3);
}

TEST(AnimationThreadTest, WithoutAFileTheFramesCountOnButNothingIsDrawn)
{
    RecordingTarget target;
    target.loaded = false;
    TAnimationThread thread(target);
    thread.setSuspended(false);
    std::vector<bool> seen(4, false);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        seen[size_t(thread.currentFrame())] = true;
        return seen[1] && seen[2] && seen[3];
    }, 10000));
    thread.Stop();
    EXPECT_TRUE(target.steps.empty());
}

TEST(AnimationThreadTest, RestartGoesBackToFrameOne)
{
    RecordingTarget target;
    target.frameCount = 1000;
    TAnimationThread thread(target);
    thread.setSuspended(false);
    ASSERT_TRUE(waitForFrames(target, 5));
    const size_t before = target.drawn.size();
    thread.restart();
    ASSERT_TRUE(waitForFrames(target, before + 2));
    thread.Stop();
    // The frame already under way may finish first; the next one is frame 1.
    const int next = target.drawn[before];
    const int after = target.drawn[before + 1];
    EXPECT_TRUE(next == 1 || (next == int(before) + 1 && after == 1)) << next << ", " << after;
}

TEST(AnimationThreadTest, StopWhileRunningEndsTheThreadAndNoStepRunsAfter)
{
    RecordingTarget target;
    target.frameTime = 0;               // as fast as the floor allows
    TAnimationThread thread(target);
    thread.setThreadPriority(TThreadPriority::tpHighest);
    thread.setSuspended(false);
    ASSERT_TRUE(waitForFrames(target, 3));
    thread.Stop();
    EXPECT_TRUE(thread.finishedFlag());
    EXPECT_TRUE(thread.isFinished());
    EXPECT_TRUE(thread.terminateRequested());
    const size_t atStop = target.steps.size();
    QTest::qWait(100);
    EXPECT_EQ(target.steps.size(), atStop);
    thread.Stop();                      // a second stop is harmless
}

TEST(AnimationThreadTest, StopWhileAHandOffWaitsDoesNotRunIt)
{
    RecordingTarget target;
    TAnimationThread thread(target);
    thread.setSuspended(false);
    // No events are handled here, so the thread waits in its first hand-off.
    QThread::msleep(100);
    thread.Stop();
    EXPECT_TRUE(thread.finishedFlag());
    QTest::qWait(50);
    EXPECT_TRUE(target.steps.empty());
}

TEST(AnimationThreadTest, StopFromInsideAHandOffReturns)
{
    // As when the window closes while a step shows a message box.
    RecordingTarget target;
    TAnimationThread thread(target);
    target.duringDraw = [&] {
        target.duringDraw = nullptr;
        thread.Stop();
    };
    thread.setSuspended(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.finishedFlag(); }, 10000));
    EXPECT_EQ(target.drawn, std::vector<int>{1});
    EXPECT_EQ(std::string(target.steps.begin(), target.steps.end()), "cd");
}

TEST(AnimationThreadTest, DestructionWhileAHandOffWaitsReturns)
{
    RecordingTarget target;
    {
        TAnimationThread thread(target);
        thread.setSuspended(false);
        QThread::msleep(50);
    }
    QTest::qWait(50);
    EXPECT_TRUE(target.steps.empty());
}

TEST(AnimationThreadTest, PriorityFollowsTheSetting)
{
    RecordingTarget target;
    TAnimationThread thread(target);
    thread.setThreadPriority(TThreadPriority::tpLower);
    EXPECT_EQ(thread.threadPriority(), TThreadPriority::tpLower);
    EXPECT_EQ(thread.priority(), QThread::LowPriority);
}

#ifdef Q_OS_LINUX
// Linux's idle class, once entered, cannot be left by an ordinary process: a
// thread started there and raised to highest later would still starve whenever
// the machine is busy. Its idle level is the lowest ordinary one.
TEST(AnimationThreadTest, AnIdleThreadRunsOutsideLinuxsIdleClass)
{
    struct PolicyTarget final : IAnimationTarget
    {
        mutable std::atomic<int> policy{-1};
        bool animationLoaded() const override
        {
            policy = sched_getscheduler(0);     // asked on the animation thread
            return false;
        }
        int animationFrameCount() const override { return 1; }
        int animationFrameTime() const override { return 10; }
        void clearFrame() override {}
        void drawFrame(int) override {}
        void showFrame() override {}
    } target;
    TAnimationThread thread(target);
    EXPECT_EQ(thread.threadPriority(), TThreadPriority::tpIdle);
    thread.setSuspended(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return target.policy >= 0; }, 10000));
    thread.Stop();
    EXPECT_NE(target.policy.load(), SCHED_IDLE);
}
#endif

} // namespace
