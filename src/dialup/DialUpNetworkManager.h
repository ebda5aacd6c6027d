// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "DialUpConnectionSettings.h"
#include "IDialUp.h"

#include <QDBusConnection>
#include <chrono>
#include <vector>

class QDBusMessage;

// The remote-access layer over NetworkManager's D-Bus API. The phone-book
// entries are the saved connections of a dial-up kind, named by their id; a
// handle is the path of the active connection a dial made. A dial with the
// entry's own credentials activates the saved connection; a dial with other
// credentials activates a copy that NetworkManager forgets when it goes down,
// so the saved entry is never changed.
class DialUpNetworkManager final : public IDialUp
{
public:
    explicit DialUpNetworkManager(const QDBusConnection &bus);

    // NetworkManager answers on the bus.
    static bool isRunning(const QDBusConnection &bus);

    bool IsDialUpConnected() override;
    std::optional<DialUpCredentials> GetEntryCredentials(const QString &entry) override;
    DialUpResult DialEntry(const QString &entry, bool useDefaults, const QString &user,
                           const QString &password) override;
    void HangUp(const QString &handle) override;
    QStringList ListEntries() override;

    // How long a dial may take before it counts as failed; the modem's own
    // timeouts in NetworkManager normally end a hopeless dial much sooner.
    static constexpr std::chrono::minutes DialLimit{3};

private:
    struct Entry
    {
        QString path;
        NMConnectionSettings settings;
    };
    std::vector<Entry> entries();
    std::optional<Entry> findEntry(const QString &name);
    std::optional<NMConnectionSettings> settingsOf(const QString &connectionPath);
    QVariant property(const QString &path, const QString &interface, const QString &name);
    QDBusMessage call(const QString &path, const QString &interface, const QString &method,
                      const QVariantList &arguments = {});
    QString activate(const Entry &entry, bool useDefaults, const QString &user, const QString &password);

    QDBusConnection m_bus;
};
