// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ExchangeWriter.h"
#include "database/CatalogueRows.h"

#include <QString>
#include <vector>

class CollectionRow;

// The service's side of the list and table files: the profile list
// ("dvds.dod") and the actor, director and studio tables, written from the
// service's catalogue. Each file is written under a temporary name and put in
// place at the end; every failure throws MovaraError with the file system's
// message and leaves whatever file was there before.

// One entry of the profile list.
struct ProfileListItem
{
    QString upc;
    QString title;
    QString year;          // decimal digits; empty for a blank year
    double stamp = 0;      // TIMESTAMP_D + TIMESTAMP_T as a date-time field
    qint32 mpaa = 0;
    bool adultGenre = false;

    // The entry of a collection row: the adult-genre byte is set when any of
    // its three genres is "Adult", so that an installation's adult rules can
    // leave it out by genre as well as by rating.
    static ProfileListItem of(const CollectionRow &row);
};

// Format 1, the count, the list date, then the entries in the order given.
void WriteProfileList(const QString &path, const std::vector<ProfileListItem> &items, double listDate,
                      FileSync sync = FileSync::EachFile);
// The count, then the names of each row (first, middle, last; first, last; name).
void WriteActorTable(const QString &path, const std::vector<ActorRow> &actors, FileSync sync = FileSync::EachFile);
void WriteDirectorTable(const QString &path, const std::vector<DirectorRow> &directors,
                        FileSync sync = FileSync::EachFile);
void WriteStudioTable(const QString &path, const std::vector<StudioRow> &studios, FileSync sync = FileSync::EachFile);
