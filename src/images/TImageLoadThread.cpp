// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TImageLoadThread.h"

#include "base/ThreadSupport.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QMetaObject>

namespace {

// Reads cover files on a background thread and shows them through steps that run on the context
// object's thread. HandOver stores the prefix and marks a request; run sleeps until there is one
// and gives it to runRequest, which clears the views, loads front and back, and refreshes the
// large view. Each read has an interruption check before and after it, so an outdated request ends
// early. m_mutex guards the prefix, the steps and the sleeping and waking.
CoverFile readCover(const QString &fileName)
{
    CoverFile cover;
    cover.exists = QFileInfo::exists(fileName);
    if (cover.exists)
        cover.picture.loadFromFile(fileName);
    return cover;
}

} // namespace

TImageLoadThread::TImageLoadThread(QObject *parent) : QThread(parent)
{
    setObjectName(QStringLiteral("ImageLoadThread"));
    // The thread runs before setSteps is called; until then handOff finds no steps and returns.
    start(ThreadSupport::schedulable(QThread::IdlePriority));
}

TImageLoadThread::~TImageLoadThread()
{
    if (isRunning())
        Stop();
}

// Takes no lock itself, because its callers in this file already hold m_mutex. QThread accepts a
// priority only while running.
void TImageLoadThread::setLevel(QThread::Priority priority)
{
    m_priority = priority;
    if (isRunning())
        setPriority(ThreadSupport::schedulable(priority));
}

void TImageLoadThread::setSteps(ImageLoadSteps *steps, QObject *context)
{
    QMutexLocker lock(&m_mutex);
    m_steps = steps;
    m_context = context;
}

void TImageLoadThread::HandOver(const QString &prefix, bool request)
{
    QMutexLocker lock(&m_mutex);
    // Only the newest prefix is kept, so requests made in quick succession merge into one load.
    m_prefix = prefix;
    setLevel(QThread::NormalPriority);
    if (request) {
        m_pending = true;
        m_wake.wakeAll();
    }
}

bool TImageLoadThread::isIdle() const
{
    QMutexLocker lock(&m_mutex);
    // Until the loader wakes, m_asleep stays true with a request waiting, so both are checked.
    return m_asleep && !m_pending.load();
}

QString TImageLoadThread::pathPrefix() const
{
    QMutexLocker lock(&m_mutex);
    return m_prefix;
}

void TImageLoadThread::TellToStop()
{
    QMutexLocker lock(&m_mutex);
    setLevel(QThread::NormalPriority);
    m_terminate = true;
    m_wake.wakeAll();
}

void TImageLoadThread::Stop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_terminate = true;
        m_wake.wakeAll();
        setLevel(QThread::HighestPriority);
    }
    // Waits with the mutex released, since run needs it to see m_terminate. Events are handled
    // meanwhile because the loader may be blocked in handOff until this thread runs its step.
    ThreadSupport::waitWhileHandlingEvents(*this);
}

void TImageLoadThread::run()
{
    for (;;) {
        QString prefix;
        {
            QMutexLocker lock(&m_mutex);
            // Checked and slept on under the lock the request is made under,
            // so a request made while going to sleep still wakes the loader.
            m_asleep = true;
            while (!m_pending.load() && !m_terminate.load())
                m_wake.wait(&m_mutex);
            m_asleep = false;
            if (m_terminate.load())
                break;
            m_pending = false;
            prefix = m_prefix;
        }
        runRequest(prefix);
    }
    m_finished = true;
}

template<typename F>
void TImageLoadThread::handOff(Step step, const QString &prefix, F &&work)
{
    ImageLoadSteps *steps = nullptr;
    QObject *context = nullptr;
    {
        // Held only for the copy: a step that called HandOver while the loader kept the mutex
        // would deadlock.
        QMutexLocker lock(&m_mutex);
        steps = m_steps;
        context = m_context.data();
    }
    if (!steps || !context)
        return;
    // The blocking call lets the lambda capture prefix and work by reference, as both outlive it.
    QMetaObject::invokeMethod(
        context,
        [this, steps, step, &prefix, &work] {
            work(*steps);
            Q_EMIT stepRun(step, prefix);
        },
        Qt::BlockingQueuedConnection);
}

void TImageLoadThread::runRequest(const QString &prefix)
{
    handOff(Step::Clearing, prefix, [](ImageLoadSteps &s) { s.clearingStep(); });
    {
        QMutexLocker lock(&m_mutex);
        // A newer request has already raised the priority, so it is lowered only when none waits.
        if (!m_pending.load())
            setLevel(QThread::IdlePriority);
    }

    if (!coverStep(Step::Front, prefix, frontFile(prefix), &ImageLoadSteps::frontStep)
        || !coverStep(Step::Back, prefix, backFile(prefix), &ImageLoadSteps::backStep) || interrupted())
        return;
    handOff(Step::LargeView, prefix, [](ImageLoadSteps &s) { s.largeViewStep(); });
}

bool TImageLoadThread::coverStep(Step step, const QString &prefix, const QString &fileName,
                                 void (ImageLoadSteps::*show)(const CoverFile &))
{
    if (interrupted())
        return false;
    const CoverFile cover = readCover(fileName);
    // Checked again because the read can take long, and a cover of an outdated request must not be
    // shown.
    if (interrupted())
        return false;
    handOff(step, prefix, [&cover, show](ImageLoadSteps &s) { (s.*show)(cover); });
    return true;
}
