// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QtGlobal>

// The service's side of a contribution file (".ddf"): what travels in front
// of the profile record, and whether the covers follow it.
struct ContributionParts
{
    QString contributorName;
    QString contributorLink;
    quint8 majorVersion = 0; // of the profile record
    quint8 minorVersion = 0;
    QString upc;             // as the record names it, not yet checked
    bool withImages = false;
};

// Splits the contribution file at path (header not tested) into its parts:
// the profile record goes byte for byte into a profile file at profilePath,
// which the profile reader then reads as it reads a service profile; with
// images, the two covers go to frontPath and backPath.
//
// Throws MovaraError, leaving none of the three files, for a contribution
// format other than 1 (a larger one with the newer-format message), a
// damaged or short stream and a cover above 64 MB. As the other readers do,
// it reads what follows the last field and drops it.
ContributionParts SplitContributionFile(const QString &path, const QString &profilePath, const QString &frontPath,
                                        const QString &backPath);
