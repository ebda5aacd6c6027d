// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

class TDataMod;

// Which owned profiles the service holds in a newer version.
namespace ChangedProfiles {

struct Changed
{
    QString upc;
    QString name;
};

// A time stamp as a count of milliseconds: the date's days since the
// exchange files' day zero plus the time of day; a blank part counts as zero.
qint64 stampMsecs(const QDate &date, const QTime &time);

// The online stamp is newer by more than one minute (strictly).
bool isNewer(const QDate &onlineDate, const QTime &onlineTime, const QDate &localDate, const QTime &localTime);

// Walks the collection in title order and takes every row whose UPC is in
// onlinelist with a newer stamp, unless the owner has unlocked it for
// editing. Throws MovaraError when the store fails.
std::vector<Changed> find(TDataMod &dataMod);

}
