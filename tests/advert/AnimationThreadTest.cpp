// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "advert/IAnimationTarget.h"
#include "advert/TAnimationThread.h"

#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <gtest/gtest.h>
#include <vector>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace {

// Records the steps it is given and the thread each runs on. The prepare and
// show steps run on this (the test's) thread, the compose step on the
// animation thread; the hand-offs order them. `steps` is read unlocked only
// once the thread has ended.
class RecordingTarget final : public IAnimationTarget
{
public:
    std::atomic<bool> loaded{true};
    std::atomic<int> frameCount{3};
    std::atomic<int> frameTime{10};
    std::vector<char> steps;            // 'p', 'c', 's'
    std::vector<int> shown;             // what each show step received
    QThread *uiThread = QThread::currentThread();
    bool preparedOffThread = false;
    bool composedOnUiThread = false;
    bool shownOffThread = false;
    std::function<void()> duringCompose;
    std::function<void()> duringShow;

    bool animationLoaded() const override { return loaded; }
    int animationFrameCount() const override { return frameCount; }
    int animationFrameTime() const override { return frameTime; }
    void prepareFrame() override
    {
        preparedOffThread = preparedOffThread || QThread::currentThread() != uiThread;
        record('p');
    }
    void composeFrame(int frame) override
    {
        composedOnUiThread = composedOnUiThread || QThread::currentThread() == uiThread;
        record('c');
        m_composed = frame;
        if (duringCompose)
            duringCompose();
    }
    void showFrame() override
    {
        shownOffThread = shownOffThread || QThread::currentThread() != uiThread;
        record('s');
        shown.push_back(m_composed);
        if (duringShow)
            duringShow();
    }
    size_t stepCount()
    {
        std::lock_guard lock(m_mutex);
        return steps.size();
    }

private:
    void record(char step)
    {
        std::lock_guard lock(m_mutex);
        steps.push_back(step);
    }
    std::mutex m_mutex;
    int m_composed = 0;
};

bool waitForFrames(const RecordingTarget &target, size_t count)
{
    return QTest::qWaitFor([&] { return target.shown.size() >= count; }, 10000);
}

TEST(AnimationThreadTest, FramesLoopOverTheFrameCountComposedOffTheWindowsThread)
{
    RecordingTarget target;
    TAnimationThread thread(target);
    EXPECT_TRUE(thread.isSuspended());
    EXPECT_EQ(thread.threadPriority(), TThreadPriority::tpIdle);
    thread.setSuspended(false);
    ASSERT_TRUE(waitForFrames(target, 7));
    thread.Stop();
    EXPECT_EQ(std::vector<int>(target.shown.begin(), target.shown.begin() + 7), (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    for (size_t i = 0; i + 3 <= target.steps.size(); i += 3)
        EXPECT_EQ(std::string(target.steps.begin() + i, target.steps.begin() + i + 3), "pcs") << "at " << i;
    EXPECT_FALSE(target.composedOnUiThread);
    EXPECT_FALSE(target.preparedOffThread);
    EXPECT_FALSE(target.shownOffThread);
}

TEST(AnimationThreadTest, TheWindowsThreadRunsOnWhileAFrameIsComposed)
{
    RecordingTarget target;
    std::mutex gate;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> composing{false};
    target.duringCompose = [&] {
        composing = true;
        std::unique_lock lock(gate);
        opened.wait(lock, [&] { return open; });
    };
    TAnimationThread thread(target);
    thread.setSuspended(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return composing.load(); }, 10000));
    // The frame is held in its composition; this thread still handles its events.
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerRan; }, 10000));
    EXPECT_TRUE(target.shown.empty());
    target.duringCompose = nullptr;
    {
        std::lock_guard lock(gate);
        open = true;
    }
    opened.notify_all();
    ASSERT_TRUE(waitForFrames(target, 1));
    thread.Stop();
    EXPECT_EQ(target.shown.front(), 1);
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
    const size_t atSuspend = target.stepCount();
    QTest::qWait(250);
    // Only the frame already under way may still run.
    EXPECT_LE(target.stepCount(), atSuspend + 3);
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
    const size_t before = target.shown.size();
    thread.restart();
    ASSERT_TRUE(waitForFrames(target, before + 2));
    thread.Stop();
    // The frame already under way may finish first; the next one is frame 1.
    const int next = target.shown[before];
    const int after = target.shown[before + 1];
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
    const size_t atStop = target.stepCount();
    QTest::qWait(100);
    EXPECT_EQ(target.stepCount(), atStop);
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
    target.duringShow = [&] {
        target.duringShow = nullptr;
        thread.Stop();
    };
    thread.setSuspended(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.finishedFlag(); }, 10000));
    EXPECT_EQ(target.shown, std::vector<int>{1});
    EXPECT_EQ(std::string(target.steps.begin(), target.steps.end()), "pcs");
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
        void prepareFrame() override {}
        void composeFrame(int) override {}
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
