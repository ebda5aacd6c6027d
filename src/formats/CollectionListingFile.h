// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

class TDataMod;

// The collection listing: the owner's own data of every DVD (UPC, borrower,
// last borrower, collection number, review, due date, purchase date).
namespace CollectionListingFile {

inline const QString CorruptMessage = QStringLiteral("File is corrupt, or not an QMS file.");
inline const QString CompleteMessage = QStringLiteral("Import complete.");

// Writes every collection row in title order. Throws MovaraError on failure;
// no file appears at path then (one that was there stays). The collection
// query and its current row are not touched.
void ExportCollectionListing(const QString &path, TDataMod &dataMod);

enum class ImportResult { Complete, NotServiceFile, NewerFormat };

// Copies the personal data of each entry onto the collection row with that
// UPC; entries whose UPC is not in the collection are passed over. A file
// that is not well formed, or of a later format, changes nothing. A damaged
// or short stream, a count the file cannot hold, a value out of its column's
// range or an unsafe UPC throws MovaraError; the rows stored before stay.
ImportResult ImportCollectionListing(const QString &path, TDataMod &dataMod);

}
