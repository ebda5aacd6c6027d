// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ProfileLock.h"

#include <QString>
#include <QUrl>

// The contributor line of the information block and the contribution switch
// that goes with the lock state.
struct ContributorLine
{
    QString text;
    QString hint;               // the link, empty for none
    bool contributionAllowed = false;
    bool linkLook() const { return !hint.isEmpty(); }
};

ContributorLine contributorLine(ProfileLockState state, const QString &contributor, const QString &link);

// The address a click on the line opens: the link with "http://" in front
// unless it already starts with "http://" or "https://" (any case).
QUrl contributorAddress(const QString &link);
