// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "base/BackupPolicy.h"

class SettingsStore;

// BackupKeepNewest (default 10, at least 1: the backup just taken always
// stays), BackupKeepDays (default 30, at least 0) and BackupImages (default
// off), with the store's reading rules. Never fails.
BackupPolicy readBackupPolicy(const SettingsStore &store);
