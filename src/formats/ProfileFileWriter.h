// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ExchangeWriter.h"

#include <QString>

class TDataMod;
struct ProfileContent;

// Writes the current profile (the current row of the collection query) as a
// profile record into the open writer: version 0.3, the UPC, the tagged values
// in their fixed order, the studios, the director, the actors in credit order,
// the end tag. Stamps the profile first: TIMESTAMP_D and TIMESTAMP_T become
// the seam's "now" and are stored. Throws MovaraError when there is no
// current profile and on any store or write failure.
void WriteProfileRecord(ExchangeWriter &writer, TDataMod &dataMod);

// Writes the profile as a record, as it is: nothing is stamped or stored.
// Throws MovaraError when the writer fails.
void WriteProfileContent(ExchangeWriter &writer, const ProfileContent &content);

// A profile file (".doi", the service's side) holding exactly the record of
// the profile. Throws MovaraError for a UPC that is no plain file name (before
// anything is written) and on any write failure; no file then appears at path.
void WriteProfileFile(const QString &path, const ProfileContent &content, FileSync sync = FileSync::EachFile);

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
