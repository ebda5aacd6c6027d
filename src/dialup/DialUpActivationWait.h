// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDBusConnection>
#include <QEventLoop>
#include <QObject>
#include <QString>
#include <chrono>

// Waits for one NetworkManager activation to end: activated, failed, or gone.
// The wait runs a local event loop on the calling thread that handles every
// event except user input, so windows keep painting and the user cannot start
// another command meanwhile.
class DialUpActivationWait final : public QObject
{
    Q_OBJECT
public:
    DialUpActivationWait(const QDBusConnection &bus, const QString &activeConnection);

    // True once the connection is activated; false when it fails, disappears
    // or has not come up within the limit.
    bool wait(std::chrono::milliseconds limit);

private Q_SLOTS:
    void check();
    void giveUp();

private:
    enum class Outcome { Pending, Activated, Failed };
    void finish(Outcome outcome);

    QDBusConnection m_bus;
    QString m_path;
    QEventLoop m_loop;
    Outcome m_outcome = Outcome::Pending;
};
