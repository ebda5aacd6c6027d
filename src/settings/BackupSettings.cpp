// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "BackupSettings.h"

#include "SettingNames.h"
#include "SettingsStore.h"

#include <algorithm>

// Reads the backup preferences, taking the fallbacks from a default-constructed BackupPolicy so
// that they are stated in one place, and raises numbers that are too low to their minimum.
BackupPolicy readBackupPolicy(const SettingsStore &store)
{
    const BackupPolicy defaults;
    BackupPolicy policy;
    // A stored 0 or -5 becomes 1 here, while keepDays lets 0 stand.
    policy.keepNewest = std::max(1, store.readInteger(SettingNames::BackupKeepNewest, defaults.keepNewest));
    policy.keepDays = std::max(0, store.readInteger(SettingNames::BackupKeepDays, defaults.keepDays));
    policy.images = store.readBoolean(SettingNames::BackupImages, defaults.images);
    return policy;
}
