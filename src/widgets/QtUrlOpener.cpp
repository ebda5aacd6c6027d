// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "QtPrompter.h"

#include <QDesktopServices>

// Passes an address to the desktop only if isBrowsableAddress accepts it; otherwise returns false.
bool QtUrlOpener::open(const QUrl &address)
{
    if (!isBrowsableAddress(address))
        return false;
    return QDesktopServices::openUrl(address);
}
