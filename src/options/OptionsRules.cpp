// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OptionsRules.h"

#include <algorithm>

namespace OptionsRules {

// Turns what the dialog's controls hold into setting values and checks the adult definition; a
// number box with "25" gives 20.
int clampNumberBox(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    // A number too large for int fails too, giving 0 rather than 20.
    if (!ok)
        return 0;
    return std::clamp(value, NumberBoxMinimum, NumberBoxMaximum);
}

bool adultDefinitionValid(int pcADMPAA, bool pcADGenre) { return pcADMPAA > 0 || pcADGenre; }

int imageQualityFrom(bool medium, bool high)
{
    if (medium)
        return 1;
    return high ? 2 : 0;
}

int connectWhenFrom(bool dialUp, bool atStartup)
{
    if (!dialUp)
        return 0;
    return atStartup ? 1 : 2;
}

}
