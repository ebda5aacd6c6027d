// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// The remote-access layer as the service locations need it when they dial
// "when first needed". Main thread only; both calls block until the system
// has answered.
class IDialUp
{
public:
    virtual ~IDialUp() = default;
    // True when at least one remote-access connection is active; a failing
    // enquiry reads as false.
    virtual bool IsDialUpConnected() = 0;
    // Dials the phone-book entry synchronously, with its saved user name and
    // password, or with the given ones when useDefaults is false. The layer
    // keeps the connection handle. False when the entry cannot be read or the
    // dial fails; nothing is reported.
    virtual bool DialEntry(const QString &entry, bool useDefaults, const QString &user,
                           const QString &password) = 0;
};

// Where the platform offers no remote access: no connection, every dial fails.
class NoDialUp final : public IDialUp
{
public:
    bool IsDialUpConnected() override { return false; }
    bool DialEntry(const QString &, bool, const QString &, const QString &) override { return false; }
};
