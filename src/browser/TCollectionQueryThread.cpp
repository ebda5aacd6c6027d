// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TCollectionQueryThread.h"

#include "base/ThreadSupport.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMutexLocker>

// Runs the refilter step on the user-interface thread when one has been requested. RequestRefilter
// sets a flag and wakes the loop in run, which clears the flag, hands the step over, waits for it
// and looks at the flags again. Both flags are changed under m_mutex, which is released during the
// step so that new requests can come in. The destructor stops the loop through StopQueryThread.
TCollectionQueryThread::TCollectionQueryThread(QObject *context, std::function<void()> refilterStep,
                                               QObject *parent)
    : QThread(parent), m_context(context), m_step(std::move(refilterStep)),
      m_callerThread(QThread::currentThread())
{
    setObjectName(QStringLiteral("TCollectionQueryThread"));
}

TCollectionQueryThread::~TCollectionQueryThread() { StopQueryThread(); }

void TCollectionQueryThread::applyPriority(Priority priority)
{
    // Stored in any case, for requestedPriority; setPriority works only on a running thread.
    m_priority.store(priority);
    if (isRunning())
        setPriority(ThreadSupport::schedulable(priority));
}

// The caller must hold m_mutex. The first call starts the thread, later ones change its priority.
void TCollectionQueryThread::wakeLocked(Priority priority)
{
    if (!m_started) {
        m_started = true;
        m_priority.store(priority);
        start(ThreadSupport::schedulable(priority));
    } else {
        applyPriority(priority);
    }
    m_wake.wakeOne();
}

void TCollectionQueryThread::RequestRefilter()
{
    QMutexLocker lock(&m_mutex);
    if (m_stop)
        return;
    m_request = true;
    wakeLocked(HighestPriority);
}

void TCollectionQueryThread::Terminate()
{
    QMutexLocker lock(&m_mutex);
    if (m_stop)
        return;
    m_stop = true;
    // A thread that never started is not started just to be stopped.
    if (m_started)
        wakeLocked(NormalPriority);
}

void TCollectionQueryThread::StopQueryThread()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        if (!m_started) {
            // Never woken: there is no loop to end.
            m_ended.store(true);
            return;
        }
        wakeLocked(HighestPriority);
    }
    // The mutex must be free here, as run needs it to see m_stop. A step already handed over needs
    // this thread to handle events, or each thread would wait for the other.
    ThreadSupport::waitWhileHandlingEvents(*this);
}

void TCollectionQueryThread::run()
{
    QMutexLocker lock(&m_mutex);
    while (!m_stop) {
        if (m_request) {
            // Cleared before the step, so a request made while it runs sets it again and leads to
            // another step.
            m_request = false;
            // RequestRefilter takes this mutex on the user-interface thread; if it were held
            // during the step, both threads could block each other.
            lock.unlock();
            m_handedOver.fetch_add(1);
            QMetaObject::invokeMethod(m_context, m_step, Qt::BlockingQueuedConnection);
            m_steps.fetch_add(1);
            lock.relock();
            // A request made during the step keeps the priority it raised.
            if (!m_request)
                applyPriority(IdlePriority);
            continue;
        }
        // Releases the mutex while asleep. The loop tests both flags again afterwards, so a
        // wake-up without a reason does no harm.
        m_wake.wait(&m_mutex);
    }
    lock.unlock();
    // Set before the wake-up below, so the waiting side finds it when it looks.
    m_ended.store(true);
    // The waiting side sleeps in its event loop until something arrives.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(m_callerThread))
        dispatcher->wakeUp();
}
