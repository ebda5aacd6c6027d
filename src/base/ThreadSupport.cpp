// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ThreadSupport.h"

#include "WaitWithoutUserInput.h"

namespace ThreadSupport {

QThread::Priority schedulable(QThread::Priority priority)
{
#ifdef Q_OS_LINUX
    if (priority == QThread::IdlePriority)
        return QThread::LowestPriority;
#endif
    return priority;
}

void waitWhileHandlingEvents(QThread &thread, UserInput input)
{
    if (QThread::currentThread() != &thread) {
        QEventLoop loop;
        // Connected before the test, so an end in between still quits the loop.
        QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        if (thread.isRunning()) {
            if (input == UserInput::Dropped)
                execWithoutUserInput(loop);
            else
                loop.exec();
        }
    }
    thread.wait();
}

} // namespace ThreadSupport
