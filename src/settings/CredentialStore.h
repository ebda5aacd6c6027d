// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <memory>
#include <optional>

// The platform's protected credential store (Secret Service, KWallet, Windows
// Credential Manager). Calls block until the store answers. Failures throw
// MovaraError with the store's own reason, except that a missing entry reads
// as an empty optional.
class ICredentialStore
{
public:
    virtual ~ICredentialStore() = default;
    virtual std::optional<QString> read(const QString &name) = 0;
    virtual void write(const QString &name, const QString &secret) = 0;
    virtual void remove(const QString &name) = 0;
};

// Backed by QtKeychain under the service name "Movara".
std::unique_ptr<ICredentialStore> makeKeychainCredentialStore();
