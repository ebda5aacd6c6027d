// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

class ExchangeWriter;
class TDataMod;

// Writes the current profile (the current row of the collection query) as a
// profile record into the open writer: version 0.3, the UPC, the tagged values
// in their fixed order, the studios, the director, the actors in credit order,
// the end tag. Stamps the profile first: TIMESTAMP_D and TIMESTAMP_T become
// the seam's "now" and are stored. Throws MovaraError when there is no
// current profile and on any store or write failure.
void WriteProfileRecord(ExchangeWriter &writer, TDataMod &dataMod);

// The settings and folder a contribution file is made from.
struct ContributionSource
{
    QString contributorName;   // ContributorName
    QString contributorLink;   // ContributorLink
    QString imagesFolder;      // ends with a separator
};

// Writes a complete contribution file for the current profile at path. The
// two covers follow only when includeImages is set and both cover files
// exist. The profile's new stamp is stored only when the file was written. On
// failure (a UPC that is no plain file name, an unreadable cover, a file that
// cannot be written) the error is thrown, the stamp stays as it was and no
// file appears at path; a file that was there stays.
void WriteContributionFile(const QString &path, bool includeImages, TDataMod &dataMod,
                           const ContributionSource &source);
