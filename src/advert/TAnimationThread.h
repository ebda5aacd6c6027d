// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

class IAnimationTarget;

enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// Keeps the time of an advertisement and composes its frames: once per frame
// it hands the target's prepare step to the user-interface thread and waits
// for it, composes the frame itself, then hands the show step over and waits
// again; it counts the frames 1..frame count and sleeps out the frame time by
// the tick count. It touches no window itself.
//
// Created on the user-interface thread, asleep (suspended) at idle priority;
// the target must outlive it. A hand-off gives way when the thread is told to
// end, so stopping never needs the user-interface thread to run a step.
class TAnimationThread : public QThread
{
    Q_OBJECT
public:
    explicit TAnimationThread(IAnimationTarget &target, QObject *parent = nullptr);
    // Ends the thread as finish() does.
    ~TAnimationThread() override;

    // Tells the thread to end and joins it, without handling window messages:
    // a frame being composed stops at its next step.
    void finish();

    void setSuspended(bool suspended);
    bool isSuspended() const;
    void setThreadPriority(TThreadPriority priority);
    TThreadPriority threadPriority() const { return m_priority; }

    // The next frame is frame 1 (after a successful load).
    void restart() { m_restart = true; }

    // Wakes the thread, raises it to the highest priority, tells it to end and
    // waits until its finished flag is set while window messages go on being
    // handled (user input excepted). Call on the user-interface thread.
    void Stop();

    bool terminateRequested() const { return m_terminate; }
    bool finishedFlag() const { return m_finished; }
    // The frame being shown or about to be shown (1-based).
    int currentFrame() const { return m_frame; }

    // A frame time below this is taken as this, so a file cannot keep the
    // user-interface thread busy with frames.
    static constexpr int MinimumFrameTime = 10;

protected:
    void run() override;

private:
    void requestTermination();
    // Runs step on the user-interface thread and waits; false when told to end.
    bool handOff(std::function<void()> step);
    // Composes on this thread; false (the animation ending) when it fails.
    bool compose(int frame);
    void runHandOff(uint64_t ticket, const std::function<void()> &step);

    IAnimationTarget &m_target;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_suspended = true;
    uint64_t m_ticket = 0;
    bool m_handOffDone = false;
    std::atomic<bool> m_terminate{false};
    std::atomic<bool> m_restart{false};
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_frame{1};
    TThreadPriority m_priority = TThreadPriority::tpIdle;
};
