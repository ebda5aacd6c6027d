// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DialUpChoice.h"

#include "settings/AppSettings.h"
#include "settings/CredentialStore.h"
#include "settings/DialUpPassword.h"

// Copies the plain values at once but defers the password: the lambda holds its own copies of
// entry and key, refers to store, and opens the keychain only when called, so later changes to
// values do not reach it.
DialUpChoice dialUpChoiceFrom(const AppSettings &values, const SettingsStore &store)
{
    DialUpChoice choice;
    choice.connectWhen = values.connectWhen;
    choice.entry = values.dunEntry;
    choice.useDefaults = values.dunUseDefaults;
    choice.user = values.dunUser;
    choice.readPassword = [&store, entry = values.dunEntry, key = values.installation.legacyPasswordKey] {
        const std::unique_ptr<ICredentialStore> credentials = makeKeychainCredentialStore();
        return DialUpPassword::read(store, *credentials, entry, key);
    };
    return choice;
}
