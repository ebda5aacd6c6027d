// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ImageLoadSteps.h"

#include <QMutex>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include <atomic>

// The cover loader. It sleeps until a request arrives, then runs the clearing,
// front, back and large-view steps for the newest path prefix. Each step runs
// on the user-interface thread through a synchronous hand-off; the loader
// itself only reads and decodes the two cover files between the steps. Before
// each step after the clearing one it gives up the request when a newer one
// is pending or when it was told to end.
//
// Threading: every public member is called on the user-interface thread.
class TImageLoadThread : public QThread
{
    Q_OBJECT
public:
    enum class Step { Clearing, Front, Back, LargeView };
    Q_ENUM(Step)

    // Starts the thread asleep at idle priority.
    explicit TImageLoadThread(QObject *parent = nullptr);
    // Stops the loop as Stop() does when it still runs.
    ~TImageLoadThread() override;

    // The steps run on `context`'s thread; both must outlive the loop. Set
    // before the first request.
    void setSteps(ImageLoadSteps *steps, QObject *context);

    // Sets the path prefix and normal priority; with `request` the loader
    // starts on that prefix (dropping the rest of the request it is on).
    void HandOver(const QString &prefix, bool request);

    // At close: normal priority, wake, and end after the current step.
    void TellToStop();
    // At shutdown: wakes the loader at the highest priority, tells it to end
    // and waits until its loop has ended while window messages go on being
    // handled, so that a step already handed over still runs. Not from
    // within a step.
    void Stop();

    // The level the loader runs at: normal from a request to its clearing
    // step, idle otherwise, highest while it is being stopped.
    QThread::Priority loaderPriority() const { return m_priority.load(); }

    bool requestPending() const { return m_pending.load(); }
    // Asleep with no request waiting: every step handed over has run.
    bool isIdle() const;
    bool loopFinished() const { return m_finished.load(); }
    // Path prefix given to the newest request.
    QString pathPrefix() const;

    // The two cover files of a prefix; an empty prefix names no file.
    static QString frontFile(const QString &prefix) { return coverFile(prefix, QStringLiteral("f.jpg")); }
    static QString backFile(const QString &prefix) { return coverFile(prefix, QStringLiteral("b.jpg")); }

Q_SIGNALS:
    // On the user-interface thread, right after a step for `prefix` ran.
    void stepRun(TImageLoadThread::Step step, const QString &prefix);

protected:
    void run() override;

private:
    static QString coverFile(const QString &prefix, const QString &suffix)
    {
        return prefix.isEmpty() ? QString() : prefix + suffix;
    }
    void runRequest(const QString &prefix);
    // Reads one cover and hands it to its step; false when the request is
    // given up before or after the reading.
    bool coverStep(Step step, const QString &prefix, const QString &fileName,
                   void (ImageLoadSteps::*show)(const CoverFile &));
    bool interrupted() const { return m_pending.load() || m_terminate.load(); }
    void setLevel(QThread::Priority priority);
    template<typename F>
    void handOff(Step step, const QString &prefix, F &&work);

    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    QString m_prefix;                   // guarded by m_mutex
    std::atomic<bool> m_pending{false}; // written under m_mutex
    std::atomic<bool> m_terminate{false};
    std::atomic<bool> m_finished{false};
    bool m_asleep = false;              // guarded by m_mutex
    std::atomic<QThread::Priority> m_priority{QThread::IdlePriority};
    ImageLoadSteps *m_steps = nullptr;
    QPointer<QObject> m_context;
};
