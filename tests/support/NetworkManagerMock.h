// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "dialup/DialUpConnectionSettings.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QProcess;

// python-dbusmock's NetworkManager template on the test program's private
// system bus (PrivateSystemBus), started on first use. reset() gives every
// test a fresh NetworkManager: no connections, one modem device, and dials
// that come up at once. What the template lacks for dialling is added to it
// through the mock's own interface (AddMethod), never faked in the program.
class NetworkManagerMock : public QObject
{
    Q_OBJECT
public:
    static NetworkManagerMock &instance();
    void reset();

    // The settings of a saved connection: gsm, cdma and pppoe carry the user
    // name and password in the setting of their type; "bluetooth-dun" is a
    // Bluetooth dial-up link with a gsm setting, "bluetooth-panu" a Bluetooth
    // network; any other type is taken as it is (e.g. "802-3-ethernet").
    static NMConnectionSettings connection(const QString &type, const QString &id, const QString &user = {},
                                           const QString &password = {});
    // Saves a connection; returns its path. The password is a secret: only
    // GetSecrets gives it, as NetworkManager does.
    QString addConnection(const NMConnectionSettings &settings);
    QString addEntry(const QString &type, const QString &id, const QString &user = {}, const QString &password = {})
    {
        return addConnection(connection(type, id, user, password));
    }
    // Deletes a saved connection, as the user would in NetworkManager.
    void removeConnection(const QString &connectionPath);
    NMConnectionSettings settingsOf(const QString &connectionPath);
    QStringList connections();

    // A line the user brought up; returns the active connection's path.
    QString bringUp(const QString &connectionPath);
    // The line goes down (or a hang-up would have ended it).
    void drop(const QString &activeConnection);
    QStringList activeConnections();
    uint activeState(const QString &activeConnection);
    // NMActiveConnectionState: 1 activating, 2 activated, 3 deactivating.
    void setActiveState(const QString &activeConnection, uint state);

    // From now on dials stay "activating" until finishDial.
    void holdDials();
    // Ends the dial under way: up, or failed (the attempt disappears).
    void finishDial(bool up);
    // Runs action each time a dial request has reached NetworkManager, while
    // the program waits for the line (replaces an earlier action).
    void onDial(std::function<void()> action) { m_onDial = std::move(action); }

    // The calls NetworkManager's manager object received since reset(), each
    // with its arguments (complex ones as QDBusArgument inside the QVariant).
    QList<QVariantList> calls(const QString &method);

private Q_SLOTS:
    void methodCalled(const QString &name, const QVariantList &arguments);

private:
    NetworkManagerMock();
    static void stop();
    void installDialling(uint state);
    QVariantList callMock(const QString &path, const QString &interface, const QString &method,
                          const QVariantList &arguments = {});

    QProcess *m_mock = nullptr;
    std::function<void()> m_onDial;
    int m_userLines = 0;
    qsizetype m_dialsSeen = 0;
};
