// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

class SettingsStore;

// Stores "no parental control" the way the Options dialog removes it, so a
// window opened afterwards shows titles whose rating or genres are blank.
void removeParentalControl(SettingsStore &store);
