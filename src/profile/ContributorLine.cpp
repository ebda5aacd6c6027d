// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ContributorLine.h"

// Decides what the contributor line shows and which address a click on it opens.
ContributorLine contributorLine(ProfileLockState state, const QString &contributor, const QString &link)
{
    if (state == ProfileLockState::Local)
        return ContributorLine{QStringLiteral("Local"), QString(), true};
    return ContributorLine{contributor, link, ProfileLock::editAllowed(state)};
}

QUrl contributorAddress(const QString &link)
{
    const QString trimmed = link.trimmed();
    const bool hasScheme = trimmed.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || trimmed.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    // Without a scheme QUrl would take a bare host name for a relative path. StrictMode gives an
    // invalid URL for malformed text instead of repairing it.
    return QUrl(hasScheme ? trimmed : QStringLiteral("http://") + trimmed, QUrl::StrictMode);
}
