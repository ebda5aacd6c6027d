// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "settings/AppSettings.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class ICredentialStore;
class SettingsStore;

// What the Options dialog stores on OK, before the parental values.
struct OptionsValues : GeneralSettings
{
    int connectWhen = 0;          // 0: the dial-up values below are not written
    QString dunEntry;
    QString storedDunEntry;       // the entry a stored dial-up password belongs to
    bool dunUseDefaults = true;   // true: DUNUser and DUNPass are not written
    QString dunUser;
    QString dunPass;
    bool keepStoredDunPass = false;  // the stored password could not be read and none was typed

    QString mailServer;
    QString mailUserID;
    QString contributorName;
    QString contributorLink;
};

// One value to write. A DialUpPassword step goes to the credential store
// under `entry`, with only the marker in the settings. ForgetDialUpPassword
// removes the secret kept for `entry`, which nothing reads once another entry
// is chosen; a credential store that refuses leaves it there, silently.
struct OptionsWriteStep
{
    enum class Kind { Integer, Boolean, String, DialUpPassword, ForgetDialUpPassword };
    Kind kind;
    QString name;
    QVariant value;
    QString entry;
};

// The writes in their order: the loan, default and display values; the
// dial-up values only when dialling is chosen (DUNUser and DUNPass only
// without the entry's own defaults, and the secret of the entry chosen before
// removed when the entry changes); the contribution values; ConnectWhen.
std::vector<OptionsWriteStep> optionsWrites(const OptionsValues &values);

// Writes the steps: first what the credential store must take (it may refuse,
// a desktop keyring when its prompt is cancelled), then every setting in the
// steps' order. credentials is asked for only when a step needs it. When the
// credential store refuses, MovaraError is thrown and no setting is written;
// a refused settings write throws MovaraError with the steps before it written.
void applyOptionsWrites(SettingsStore &store, const std::vector<OptionsWriteStep> &steps,
                        const std::function<ICredentialStore &()> &credentials);
