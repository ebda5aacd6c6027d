// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TAnimationThread.h"

#include "base/ThreadSupport.h"

#include "IAnimationTarget.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <exception>

namespace {

// Runs the frame clock of an animation on a thread of its own. Each turn of the loop passes the
// target's prepare step to the thread that owns this object, composes the frame here, then passes
// the show step over the same way. One mutex guards the suspend flag, the ticket and the done
// flag, and one condition variable serves suspension, hand-offs and the sleep between frames. A
// request to terminate ends each of these waits.
QThread::Priority toQt(TThreadPriority priority)
{
    switch (priority) {
    case TThreadPriority::tpIdle: return ThreadSupport::schedulable(QThread::IdlePriority);
    case TThreadPriority::tpLowest: return QThread::LowestPriority;
    case TThreadPriority::tpLower: return QThread::LowPriority;
    case TThreadPriority::tpNormal: return QThread::NormalPriority;
    case TThreadPriority::tpHigher: return QThread::HighPriority;
    case TThreadPriority::tpHighest: return QThread::HighestPriority;
    case TThreadPriority::tpTimeCritical: return QThread::TimeCriticalPriority;
    }
    return QThread::NormalPriority;
}

} // namespace

TAnimationThread::TAnimationThread(IAnimationTarget &target, QObject *parent) : QThread(parent), m_target(target)
{
    setObjectName(QStringLiteral("TAnimationThread"));
    // The new thread may enter run() at once; it waits there because m_suspended starts out true.
    start(toQt(TThreadPriority::tpIdle));
}

TAnimationThread::~TAnimationThread() { finish(); }

// May be called again after the thread has ended, as the destructor does: wait() then returns at
// once.
void TAnimationThread::finish()
{
    requestTermination();
    wait();
}

void TAnimationThread::setSuspended(bool suspended)
{
    {
        std::lock_guard lock(m_mutex);
        m_suspended = suspended;
    }
    m_wake.notify_all();
}

bool TAnimationThread::isSuspended() const
{
    std::lock_guard lock(m_mutex);
    return m_suspended;
}

void TAnimationThread::setThreadPriority(TThreadPriority priority)
{
    m_priority = priority;
    if (isRunning())
        setPriority(toQt(priority));
}

void TAnimationThread::requestTermination()
{
    {
        // The flags change under the mutex so that a waiter cannot test them, miss the
        // notification and then go to sleep.
        std::lock_guard lock(m_mutex);
        m_suspended = false;
        m_terminate = true;
    }
    m_wake.notify_all();
}

void TAnimationThread::Stop()
{
    if (isRunning())
        setPriority(QThread::HighestPriority);
    requestTermination();
    ThreadSupport::waitWhileHandlingEvents(*this, ThreadSupport::UserInput::Dropped);
}

bool TAnimationThread::handOff(std::function<void()> step)
{
    std::unique_lock lock(m_mutex);
    if (m_terminate)
        return false;
    const uint64_t ticket = ++m_ticket;
    m_handOffDone = false;
    // This object belongs to the thread that created it, not to the one in run(), so the queued
    // call runs in the creator's event loop.
    QMetaObject::invokeMethod(
        this, [this, ticket, step = std::move(step)] { runHandOff(ticket, step); }, Qt::QueuedConnection);
    // The wait releases the mutex, which runHandOff needs in order to report back.
    m_wake.wait(lock, [this] { return m_handOffDone || m_terminate; });
    return m_handOffDone && !m_terminate;
}

void TAnimationThread::runHandOff(uint64_t ticket, const std::function<void()> &step)
{
    {
        // The lock is dropped before the step runs, since a step may lead to setSuspended or Stop,
        // which take the same non-recursive mutex.
        std::lock_guard lock(m_mutex);
        if (ticket != m_ticket || m_terminate)
            return;                     // the thread gave up waiting for it
    }
    const auto done = [&] {
        {
            std::lock_guard lock(m_mutex);
            if (ticket == m_ticket)
                m_handOffDone = true;
        }
        m_wake.notify_all();
    };
    try {
        step();
    } catch (...) {
        // An error in a step ends the animation; the caller shows it.
        requestTermination();
        // Termination is already requested here, so the waiting handOff returns false and the
        // frame goes no further.
        done();
        throw;
    }
    done();
}

bool TAnimationThread::compose(int frame)
{
    try {
        m_target.composeFrame(frame);
        return true;
    } catch (...) {
        // An error while drawing ends the animation; the user-interface thread
        // shows it, as an error raised by any of its own steps.
        requestTermination();
        QMetaObject::invokeMethod(
            this, [error = std::current_exception()] { std::rethrow_exception(error); }, Qt::QueuedConnection);
        return false;
    }
}

void TAnimationThread::run()
{
    using Clock = std::chrono::steady_clock;
    int frame = 1;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return !m_suspended || m_terminate; });
        }
        // Taken before the work, so drawing counts as part of the frame time: 80 ms of work in a
        // 250 ms frame leaves 170 ms of sleep.
        const Clock::time_point t0 = Clock::now();
        if (m_terminate)
            break;
        // Reading and clearing in one step keeps a request that arrives just afterwards for the
        // next turn.
        if (m_restart.exchange(false))
            frame = 1;
        m_frame = frame;

        if (m_target.animationLoaded()) {
            if (handOff([this] { m_target.prepareFrame(); }) && compose(frame) && !m_terminate)
                handOff([this] { if (!m_terminate) m_target.showFrame(); });
            // Fonts are cached per thread and the cache is trimmed by a timer
            // of the thread's own, so this thread handles its events too.
            QCoreApplication::processEvents();
        }

        // The sum is made in 64 bits so that it cannot overflow at the largest int. A count of 3
        // gives 1, 2, 3, 1; a count of zero or less stays at 1.
        frame = int64_t(frame) + 1 > m_target.animationFrameCount() ? 1 : frame + 1;

        const auto frameTime = std::chrono::milliseconds(std::max(m_target.animationFrameTime(), MinimumFrameTime));
        std::unique_lock lock(m_mutex);
        // Only termination cuts the sleep short; a suspension takes effect at the top of the next
        // turn.
        m_wake.wait_until(lock, t0 + frameTime, [this] { return bool(m_terminate); });
        if (m_terminate)
            break;
    }
    m_finished = true;
}
