// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDateTime>
#include <vector>

// Which backups rotation keeps: the newest keepNewest, and besides them the
// newest backup of each of the last keepDays days (today, the day of the
// clock's now, is the first of them). A pure rule, tested on its own.
namespace BackupRotation {

// takenNewestFirst: when each backup was taken, newest first (ties keep the
// order given). Returns the positions of the backups to remove, ascending.
std::vector<int> toRemove(const std::vector<QDateTime> &takenNewestFirst, const QDate &today, int keepNewest,
                          int keepDays);

}
