// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QtGlobal>

struct AppSettings;

// Which entries of the service's profile list stay out of onlinelist: the
// stored parental settings PCHIOL, PCADMPAA and PCADGenre.
struct OnlineListRules
{
    bool hideAdult = true;     // PCHIOL
    int adultMpaaLevel = 4;    // PCADMPAA: 0 none, 1 Adult, 2 +NC-17, 3 +Not Rated, 4 all three
    bool adultGenre = true;    // PCADGenre

    static OnlineListRules from(const AppSettings &settings);
    // True when the entry is left out. A level outside 0 to 4 leaves out
    // nothing by rating.
    bool leavesOut(int mpaa, quint8 adultGenreFlag) const;
};
