// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDBusConnection;

struct DialUpCredentials
{
    QString user;
    QString password;   // empty when none is saved with the entry
};

struct DialUpResult
{
    bool ok = false;
    QString handle;     // the connection made; empty when the dial failed
};

// The operating system's remote-access layer: the dial-up phone-book entries
// by name, the active dial-up connections, dialling and hanging up. Every call
// blocks on the user-interface thread; none throws: a layer that cannot answer
// reads as "no entries", "not connected" and "dial failed".
class IDialUp
{
public:
    virtual ~IDialUp() = default;

    // True while at least one dial-up connection is up or coming up.
    virtual bool IsDialUpConnected() = 0;
    // The user name saved with the entry and its password when one is saved;
    // empty when the entry's parameters cannot be read.
    virtual std::optional<DialUpCredentials> GetEntryCredentials(const QString &entry) = 0;
    // Dials the entry with its saved parameters; when useDefaults is false the
    // given user name and password replace the saved ones for this dial only.
    // Returns when the connection is up or has failed; meanwhile events other
    // than user input go on being handled, so windows keep painting. A failed
    // attempt is released before this returns.
    virtual DialUpResult DialEntry(const QString &entry, bool useDefaults, const QString &user,
                                   const QString &password) = 0;
    // Ends the connection of a handle DialEntry returned; a failure is not reported.
    virtual void HangUp(const QString &handle) = 0;
    // The entry names in the order the platform gives them.
    virtual QStringList ListEntries() = 0;
};

// NetworkManager on the given bus when it runs there; otherwise a layer with
// no entries and no connection that fails every dial.
std::unique_ptr<IDialUp> makeDialUp(const QDBusConnection &bus);
// makeDialUp over the system bus.
std::unique_ptr<IDialUp> makeSystemDialUp();
