// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <functional>

// The query thread: it turns bursts of title- and overview-filter changes into
// single refilter steps. It never touches the data module or a control; each
// step is handed to the thread of `context` (the user-interface thread) and
// the thread waits until that step has run.
//
// Created asleep: the loop starts with the first RequestRefilter. Requests
// coalesce: any number made while a step is pending or running lead to one
// further step. The request is checked and the thread goes to sleep under the
// same mutex RequestRefilter takes, so no wake-up is lost.
//
// Threading: RequestRefilter, Terminate and StopQueryThread are called on the
// thread that created the object (the user-interface thread).
class TCollectionQueryThread : public QThread
{
    Q_OBJECT
public:
    TCollectionQueryThread(QObject *context, std::function<void()> refilterStep, QObject *parent = nullptr);
    ~TCollectionQueryThread() override;

    // Sets the request, raises the thread to the highest priority, wakes it;
    // returns at once. Ignored once the thread was told to stop.
    void RequestRefilter();
    // Close of the main window: normal priority, wake, told to stop. Returns at once.
    void Terminate();
    // Wakes the thread at the highest priority, tells it to stop and waits
    // for its end flag while the calling thread goes on handling events, so a
    // step it has handed over can still run. Safe to call more than once.
    void StopQueryThread();

    bool ended() const { return m_ended.load(); }
    // The priority last asked for: HighestPriority on a request, IdlePriority
    // after each step.
    Priority requestedPriority() const { return Priority(m_priority.load()); }
    // Refilter steps handed to the user-interface thread, and those it has run.
    int stepsHandedOver() const { return m_handedOver.load(); }
    int stepsRun() const { return m_steps.load(); }

protected:
    void run() override;

private:
    void wakeLocked(Priority priority);
    void applyPriority(Priority priority);

    QObject *m_context;
    std::function<void()> m_step;
    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_request = false;  // guarded by m_mutex
    bool m_stop = false;     // guarded by m_mutex
    bool m_started = false;  // caller's thread only
    std::atomic<bool> m_ended{false};
    std::atomic<int> m_handedOver{0};
    std::atomic<int> m_steps{0};
    std::atomic<int> m_priority{IdlePriority};
    QThread *m_callerThread;
};
