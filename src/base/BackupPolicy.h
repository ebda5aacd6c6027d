// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

// What the automatic backups keep: the newest `keepNewest` backups and, besides
// them, the newest backup of each of the last `keepDays` days; `images` copies
// the covers too. Read from the settings (BackupKeepNewest, BackupKeepDays,
// BackupImages); the defaults are those of a first start.
struct BackupPolicy
{
    int keepNewest = 10;
    int keepDays = 30;
    bool images = false;
};
