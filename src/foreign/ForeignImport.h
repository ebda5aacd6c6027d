// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ForeignRecord.h"

#include <QMap>
#include <QString>
#include <vector>

class TDataMod;

struct ForeignImportOptions
{
    // Merge a record into the DVD that already has its UPC, filling only the
    // fields that DVD leaves blank; without it such a record is passed over.
    bool update = false;
    int defaultRegion = 1;  // a new DVD's region when the record names none
    QString imagesFolder;   // the covers' folder, ending with a separator
};

// What an import did, record by record where it matters.
struct ForeignImportSummary
{
    struct Line
    {
        int line = 0;
        QString upc;
        QString title;
        QString text;
    };
    int added = 0;
    std::vector<Line> merged;      // text: how many fields were filled
    std::vector<Line> passedOver;  // text: why
    std::vector<Line> madeUpcs;    // a DVD added under a UPC made for it; text: why its code was not used
    std::vector<Line> notes;       // values not read, names not kept, covers not copied
    QMap<QString, int> unknownGenres;  // a genre the vocabulary lacks, and how many DVDs named it

    // The summary as the person reads it; with maxLines >= 0 at most that
    // many detail lines, then how many more there are.
    QString text(int maxLines = -1) const;
};

// Imports the records into the catalogue as profiles, as the profile editor
// would store them: texts cut to their columns, genres by name, studios,
// directors and actors found by their case fold or added under a new ID
// (TDataMod::newIds), the record's UPC read by ForeignValues::catalogueUpc
// or, when it gives none, "L" and nine random digits (the seam's random
// generator) that no DVD of the collection, of the online list or of the
// records has. The covers are written into the images folder as UPC + "f.jpg"
// and "b.jpg" (as JPEG) after the rest is stored; a merged DVD keeps covers
// it has.
//
// Everything but the covers is one savepoint: a failure of the store undoes
// it all and throws MovaraError. A record that cannot be used (no title, its
// UPC already in the collection without `update`) is passed over and named in
// the summary; a value that cannot be read is left out and named; a cover
// that cannot be read or written is named.
ForeignImportSummary importForeignRecords(const std::vector<Foreign::Record> &records, TDataMod &dataMod,
                                          const ForeignImportOptions &options);
