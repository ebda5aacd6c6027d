// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <functional>

struct AppSettings;
class SettingsStore;

// The dial-up settings a dial goes by, as the main window holds them.
struct DialUpChoice
{
    int connectWhen = 0;     // 0 never dial, 1 at start, 2 when first needed
    QString entry;
    bool useDefaults = true;
    QString user;
    // Reads the stored dial-up password. Called only for a dial that does not
    // use the entry's own credentials; throws MovaraError when the credential
    // store cannot be read.
    std::function<QString()> readPassword;
};

// The choice from the values in memory; the password comes from the
// credential store when a dial asks for it. store must outlive the result.
DialUpChoice dialUpChoiceFrom(const AppSettings &values, const SettingsStore &store);
