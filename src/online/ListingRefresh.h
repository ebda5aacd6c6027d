// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "OnlineProfiles.h"
#include "base/Seam.h"
#include "formats/CollectionListingFile.h"

#include <QStringList>

class TDataMod;

// "Import Collection Listing and Refresh from QMS" once the file is chosen:
// the collection rebuilt from the service, entry by entry, with each entry's
// own data. An entry whose profile the service does not have (a DVD entered
// by hand; an answer that is no service file, or a file its reader declines)
// is passed over and the import goes on; a failed transfer, or a cancelled
// one, stops it there. Main thread only.
namespace ListingRefresh {

struct Outcome
{
    CollectionListingFile::RefreshReport report;
    FetchEnd stop;          // how the import was stopped; Fetched when it was not
    QString stoppedAt;      // the UPC it stopped at
    QStringList passedOver; // "UPC: why" for each entry passed over
};

// Errors of the file (damage, found before anything changes), of the store
// and of the file system propagate as MovaraError.
Outcome Run(const QString &path, OnlineProfiles &profiles, TDataMod &dataMod);

// The box that ends the command: "Import complete." when every listed DVD
// was restored; otherwise how many were restored, the UPCs that were not and
// what stopped the import, with every entry's reason behind "Details", and,
// when a backup was taken before the import, that it can undo it. The
// refused files' own errors ("File is corrupt, ...", the newer format).
MessageRequest endMessage(const Outcome &outcome, bool backedUp = false);

inline const QString UndoByBackupText = QStringLiteral(
    "The backup taken before the import can undo it: \"Restore Catalogue from Backup...\" in the File menu.");

}
