// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ChangedProfiles.h"

#include "database/TDataMod.h"
#include "profile/ProfileLock.h"

namespace ChangedProfiles {

// Finds owned profiles whose online stamp is ahead of the local one. find() looks up each
// collection row in the online list, and isNewer() compares the two stamps after stampMsecs() has
// turned them into plain numbers.
qint64 stampMsecs(const QDate &date, const QTime &time)
{
    static const qint64 DayZero = QDate(1899, 12, 30).toJulianDay();
    constexpr qint64 Day = 24ll * 60 * 60 * 1000;
    // 31 December 1899 at 00:01 gives 1 * 86400000 + 60000 = 86460000.
    const qint64 days = date.isValid() ? date.toJulianDay() - DayZero : 0;
    return days * Day + (time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

bool isNewer(const QDate &onlineDate, const QTime &onlineTime, const QDate &localDate, const QTime &localTime)
{
    constexpr qint64 Minute = 60 * 1000;
    // A lead of exactly 60000 ms is not newer, 60001 is; a newer local stamp gives a negative
    // difference.
    return stampMsecs(onlineDate, onlineTime) - stampMsecs(localDate, localTime) > Minute;
}

std::vector<Changed> find(TDataMod &dataMod)
{
    std::vector<Changed> changed;
    dataMod.forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &row) {
        const std::optional<OnlineListRow> online = dataMod.findOnlineList(row.upc());
        if (!online)
            return;
        // A row without a stamp counts as day zero, so a present-day online stamp beats it.
        if (!isNewer(online->timestampDate, online->timestampTime, row.date(Col::TIMESTAMP_D),
                     row.time(Col::TIMESTAMP_T)))
            return;
        if (ProfileLock::stateOf(row) == ProfileLockState::Unlocked)
            return;
        changed.push_back({row.upc(), row.name()});
    });
    return changed;
}

}
