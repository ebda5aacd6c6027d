// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>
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

// What became of the profile of one entry: fetched into the collection,
// passed over (the service has none, a DVD entered by hand), or the end of
// the import (the connection failed, the person cancelled).
enum class EntryFetch { Fetched, PassedOver, Stop };
using RetrieveProfileFn = std::function<EntryFetch(const QString &upc)>;

enum class RefreshResult { Complete, NotServiceFile, NewerFormat, Ended };

struct RefreshReport
{
    RefreshResult result = RefreshResult::Complete;
    int listed = 0;            // entries in the file
    int restored = 0;          // DVDs back in the collection with their own data
    QStringList notRestored;   // the others' UPCs, in file order
};

// The "and Refresh" form. The whole file is read and checked first; only a
// well-formed file of a known format empties the collection (its credits,
// names and covers stay). Then the file is read again, entry by entry (no
// more than one entry is held at a time): the profile is retrieved and the
// entry's personal data stored on the row. An entry passed over is counted
// and the import goes on; one that stops it ends the import there (Ended):
// the entries before it stay restored, it and the ones after it are not.
// Damage found in the file throws MovaraError before anything is changed;
// store errors and errors of the retrieval propagate.
RefreshReport ImportCollectionListingAndRefresh(const QString &path, TDataMod &dataMod,
                                                const RetrieveProfileFn &retrieve);

}
