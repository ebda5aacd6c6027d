// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "IDialUp.h"

// The remote-access layer where the system offers none: no entries, no
// connection, every dial fails. The program then behaves as if the user makes
// the Internet connection.
class DialUpUnavailable final : public IDialUp
{
public:
    bool IsDialUpConnected() override { return false; }
    std::optional<DialUpCredentials> GetEntryCredentials(const QString &) override { return std::nullopt; }
    DialUpResult DialEntry(const QString &, bool, const QString &, const QString &) override { return {}; }
    void HangUp(const QString &) override {}
    QStringList ListEntries() override { return {}; }
};
