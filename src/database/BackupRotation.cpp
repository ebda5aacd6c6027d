// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "BackupRotation.h"

#include <set>

namespace BackupRotation {

// Walks the backups once, newest first, so the first one met for a day is that day's newest.
std::vector<int> toRemove(const std::vector<QDateTime> &takenNewestFirst, const QDate &today, int keepNewest,
                          int keepDays)
{
    // Today counts: with keepDays 7 on the 10th, this is the 4th.
    const QDate firstKeptDay = today.addDays(1 - qint64(keepDays));
    std::set<QDate> daysKept;
    std::vector<int> removed;
    for (int i = 0; i < int(takenNewestFirst.size()); ++i) {
        const QDate day = takenNewestFirst[i].date();
        const bool newest = i < keepNewest;
        // A backup within keepNewest also claims its day here.
        const bool newestOfItsDay = keepDays > 0 && day >= firstKeptDay && day <= today && daysKept.insert(day).second;
        if (!newest && !newestOfItsDay)
            removed.push_back(i);
    }
    return removed;
}

}
