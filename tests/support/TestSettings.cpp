// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TestSettings.h"

#include "shell/AppSettings.h"

void removeParentalControl(SettingsStore &store)
{
    AppSettings s = readAllSettings(store).settings;
    s.pcPassword = ParentalPassword();
    s.pcHIC = false;
    s.pcHIOL = false;
    writeParentalSettings(store, s);
}
