// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "browser/TCollectionQueryThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks how TCollectionQueryThread and the main thread work together: a request wakes the worker,
// which hands a step over to the main thread's event queue, where the callback counts it. Steps
// therefore advance only while the main thread handles events, and the tests steer this by
// choosing between an event-handling wait and a plain sleep. They cover merged requests, wake-ups
// that must not be lost, the priority around a step, and stopping.
class QueryThreadTest : public ::testing::Test
{
protected:
    QObject context;
    int steps = 0;
    std::function<void()> onStep;
    // Declared last, so that the context, the counter and onStep exist before the thread and
    // outlive it.
    TCollectionQueryThread thread{&context, [this] {
                                      EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                                      ++steps;
                                      if (onStep)
                                          onStep();
                                  }};

    // A failed ASSERT leaves the test early, so the thread is stopped here as well, before the
    // members it uses are destroyed.
    void TearDown() override { thread.StopQueryThread(); }

    // Handles events until `steps` reaches `count`; false after five seconds.
    bool stepsReach(int count)
    {
        QDeadlineTimer deadline(5000);
        while (steps < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return steps >= count;
    }
};

TEST_F(QueryThreadTest, CreatedAsleepItRunsNoStepUntilAsked)
{
    QTest::qWait(20);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(steps, 0);
    // Stopping must also end a thread that has not been started yet.
    thread.StopQueryThread();
    EXPECT_TRUE(thread.ended());
}

TEST_F(QueryThreadTest, ARequestBeforeTheFirstRoundIsServed)
{
    thread.RequestRefilter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps == 1; }, 5000));
    // Leaves time for a surplus step to show itself before the count is checked.
    QTest::qWait(20);
    EXPECT_EQ(steps, 1);
}

TEST_F(QueryThreadTest, ABurstGivesOneOrTwoSteps)
{
    // Nothing is handled between the requests, as while the user types.
    for (int i = 0; i < 50; ++i)
        thread.RequestRefilter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps >= 1; }, 5000));
    QTest::qWait(50);
    EXPECT_GE(steps, 1);
    // The worker may take up the first request before the others are made, and those then share a
    // second step; otherwise one step serves all 50.
    EXPECT_LE(steps, 2);
    EXPECT_EQ(thread.stepsRun(), steps);
}

TEST_F(QueryThreadTest, RequestsDuringAStepLeadToExactlyOneMoreStep)
{
    // Ten requests made inside step 1 must neither vanish nor pile up, but merge into step 2. The
    // test for step 1 keeps step 2 from asking again, which would never settle.
    onStep = [&] {
        if (steps == 1)
            for (int i = 0; i < 10; ++i)
                thread.RequestRefilter();
    };
    thread.RequestRefilter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps == 2; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(steps, 2);
}

TEST_F(QueryThreadTest, HighestOnRequestAndIdleAfterTheStep)
{
    QThread::Priority during = QThread::InheritPriority;
    onStep = [&] { during = thread.requestedPriority(); };
    thread.RequestRefilter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps == 1; }, 5000));
    EXPECT_EQ(during, QThread::HighestPriority);
    // The priority may drop a little after the step has returned, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return thread.requestedPriority() == QThread::IdlePriority; }, 5000));
}

TEST_F(QueryThreadTest, NoWakeUpIsLostOverManyRounds)
{
    // Each request is made just after the thread finished the previous step,
    // when it is about to check for requests and sleep.
    for (int round = 1; round <= 2000; ++round) {
        // stepsReach polls with processEvents and doesn't sleep, so each request follows the
        // previous step closely enough to hit that moment.
        thread.RequestRefilter();
        ASSERT_TRUE(stepsReach(round)) << "lost at round " << round;
        ASSERT_EQ(steps, round);
    }
}

TEST_F(QueryThreadTest, StopWhileAStepIsPendingRunsItAndEnds)
{
    thread.RequestRefilter();
    // The step waits in this thread's event queue until events are handled.
    QDeadlineTimer deadline(5000);
    // Sleeps without handling events, so the step is handed over but can't run: stepsHandedOver is
    // 1 while steps stays 0.
    while (thread.stepsHandedOver() == 0 && !deadline.hasExpired())
        QThread::msleep(1);
    ASSERT_EQ(thread.stepsHandedOver(), 1);
    EXPECT_EQ(steps, 0);
    // Called from the very thread the pending step needs, so stopping has to let that step run,
    // and steps goes from 0 to 1 within this call.
    thread.StopQueryThread();
    EXPECT_TRUE(thread.ended());
    EXPECT_TRUE(thread.isFinished());
    EXPECT_EQ(steps, 1);
}

TEST_F(QueryThreadTest, AfterTerminateRequestsAreIgnoredAndStopEnds)
{
    thread.RequestRefilter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps == 1; }, 5000));
    thread.Terminate();
    thread.RequestRefilter();
    thread.StopQueryThread();
    EXPECT_TRUE(thread.ended());
    EXPECT_EQ(steps, 1);
    // A second stop must return at once, with no thread left to wait for.
    thread.StopQueryThread();
}

} // namespace
