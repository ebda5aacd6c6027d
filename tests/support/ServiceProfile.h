// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ServiceFixtures.h"
#include "formats/ProfileTextForm.h"
#include "profile/ProfileLock.h"

#include <QDateTime>

// A profile as the service publishes it: title, year, stamp and the
// service's lock mark. For the tests that link the formats and profile code.
inline Fixtures::ProfileFile serviceProfile(const QByteArray &upc, const QByteArray &title,
                                            const QDateTime &stamp = QDateTime(QDate(2005, 6, 1), QTime(12, 0)))
{
    Fixtures::ProfileFile p;
    p.upc = upc;
    p.set(1, title)
        .set(2, "1999")
        .set(46, ProfileTextForm::formatDate(stamp.date()).toLatin1())
        .set(47, ProfileTextForm::formatTime(stamp.time()).toLatin1())
        .set(48, QByteArray::number(ProfileLock::LockedMark));
    return p;
}
