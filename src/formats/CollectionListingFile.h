// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <functional>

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
// UPC; entries whose UPC is not in the collection (or longer than the UPC
// column) are passed over. A file that is not well formed, or of a later
// format, changes nothing. A damaged or short stream, a count the file cannot
// hold, a value out of its column's range or an unsafe UPC throws MovaraError;
// all of it is one transaction, so nothing has been changed then.
ImportResult ImportCollectionListing(const QString &path, TDataMod &dataMod);

inline const QString RefreshWarning = QStringLiteral(
    "Warning!  If you have entered titles manually, this option may erase them!\rContinue?");

// Fetches the profile of one UPC into the collection; false ends the import.
using RetrieveProfileFn = std::function<bool(const QString &upc)>;

// The "and Refresh" form. The whole file is read and checked first; only a
// well-formed file of a known format empties the collection (its credits,
// names and covers stay). Then the file is read again, entry by entry (no
// more than one entry is held at a time): the profile is retrieved and the
// entry's personal data stored on the row. A failed retrieval ends the
// import there (Ended): the entries before it stay restored. Damage found in
// the file throws MovaraError before anything is changed; store errors and
// errors of the retrieval propagate.
enum class RefreshResult { Complete, NotServiceFile, NewerFormat, Ended };
RefreshResult ImportCollectionListingAndRefresh(const QString &path, TDataMod &dataMod,
                                                const RetrieveProfileFn &retrieve);

}
