// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DialUpActivationWait.h"

#include "DialUpNetworkManagerNames.h"
#include "base/WaitWithoutUserInput.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QTimer>

namespace NM = DialUpNetworkManagerNames;

// Blocks the caller until one activation settles, by running a local event loop. The D-Bus signal
// and the 500 ms poll both run check(), the limit timer runs giveUp(), and finish() records the
// first outcome and quits the loop. The outcome is not reset, so one object serves one wait.
DialUpActivationWait::DialUpActivationWait(const QDBusConnection &bus, const QString &activeConnection)
    : m_bus(bus), m_path(activeConnection)
{
}

bool DialUpActivationWait::wait(std::chrono::milliseconds limit)
{
    // Changes are announced, but a missed or late signal must not leave the
    // dial hanging, so the state is also read now and then.
    m_bus.connect(NM::Service, m_path, NM::PropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                  SLOT(check()));
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, &DialUpActivationWait::check);
    poll.start(std::chrono::milliseconds(500));
    QTimer limitTimer;
    limitTimer.setSingleShot(true);
    connect(&limitTimer, &QTimer::timeout, this, &DialUpActivationWait::giveUp);
    limitTimer.start(limit);

    // An outcome found before the loop starts must skip the loop: quit() has no effect on a loop
    // that is not running, and later calls return early once the outcome is set, so nothing would
    // end it.
    check();
    if (m_outcome == Outcome::Pending)
        execWithoutUserInput(m_loop);
    m_bus.disconnect(NM::Service, m_path, NM::PropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                     SLOT(check()));
    return m_outcome == Outcome::Activated;
}

void DialUpActivationWait::check()
{
    if (m_outcome != Outcome::Pending)
        return;
    QDBusMessage get = QDBusMessage::createMethodCall(NM::Service, m_path, NM::PropertiesInterface,
                                                      QStringLiteral("Get"));
    get << NM::ActiveInterface << QStringLiteral("State");
    const QDBusMessage reply = m_bus.call(get, QDBus::Block);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        finish(Outcome::Failed);   // the activation object is gone
        return;
    }
    // State 1 (activating) matches neither branch and keeps the wait going; 2 ends it with
    // success, 3 or 4 with failure.
    const uint state = reply.arguments().constFirst().value<QDBusVariant>().variant().toUInt();
    if (state == NM::ActiveActivated)
        finish(Outcome::Activated);
    else if (state == NM::ActiveDeactivating || state == NM::ActiveDeactivated)
        finish(Outcome::Failed);
}

void DialUpActivationWait::giveUp() { finish(Outcome::Failed); }

void DialUpActivationWait::finish(Outcome outcome)
{
    // The first outcome stands, so a late limit cannot turn a success into a failure.
    if (m_outcome != Outcome::Pending)
        return;
    m_outcome = outcome;
    m_loop.quit();
}
