// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TestSettings.h"

#include "settings/AppSettings.h"
#include "settings/InstallationSettings.h"
#include "settings/SettingsStore.h"

#include <QDateTime>

// Puts a settings store into a known state for window tests. The current settings are read first,
// so only the parental fields differ when written back.
void removeParentalControl(SettingsStore &store)
{
    AppSettings s = readAllSettings(store).settings;
    s.pcPassword = ParentalPassword();
    s.pcHIC = false;
    s.pcHIOL = false;
    writeParentalSettings(store, s);
}

void prepareForService(SettingsStore &store, const QString &baseAddress, const QDateTime &now)
{
    removeParentalControl(store);
    store.writeString(InstallationKeys::ServiceBaseAddress, baseAddress);
    // With now at 10:00, the list counts as received at 09:00.
    writeListLastReceived(store, now.addSecs(-3600));
}
