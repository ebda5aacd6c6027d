// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineListRules.h"

#include "database/Vocabulary.h"
#include "settings/AppSettings.h"

// Decides whether a title stays out of the online list, testing the main switch first, then the
// genre flag, then the rating.
OnlineListRules OnlineListRules::from(const AppSettings &settings)
{
    return OnlineListRules{settings.pcHIOL, settings.pcADMPAA, settings.pcADGenre};
}

bool OnlineListRules::leavesOut(int mpaa, quint8 adultGenreFlag) const
{
    if (!hideAdult)
        return false;
    if (adultGenre && adultGenreFlag != 0)
        return true;
    const bool nc17 = mpaa == Vocabulary::MpaaNC17;
    const bool adult = mpaa == Vocabulary::MpaaAdult;
    const bool notRated = mpaa == Vocabulary::MpaaNotRated;
    // The levels do not simply add up: 3 leaves out Not Rated but lets NC-17 through, and 4 covers
    // both.
    switch (adultMpaaLevel) {
    case 1:
        return adult;
    case 2:
        return adult || nc17;
    case 3:
        return adult || notRated;
    case 4:
        return adult || nc17 || notRated;
    default:
        return false;
    }
}
