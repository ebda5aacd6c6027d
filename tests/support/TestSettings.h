// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

class QDateTime;
class QString;
class SettingsStore;

// Stores "no parental control" the way the Options dialog removes it, so a
// window opened afterwards shows titles whose rating or genres are blank.
void removeParentalControl(SettingsStore &store);

// No parental control, the service at baseAddress and an online list received
// an hour before now, so opening a window neither hides titles nor offers a
// list refresh.
void prepareForService(SettingsStore &store, const QString &baseAddress, const QDateTime &now);
