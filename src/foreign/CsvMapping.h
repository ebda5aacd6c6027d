// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "CsvTable.h"
#include "ForeignRecord.h"

#include <QString>
#include <array>
#include <vector>

// Which column of a CSV table feeds which field of a profile: -1 for none.
struct CsvMapping
{
    std::array<int, Foreign::FieldCount> columns;
    CsvMapping() { columns.fill(-1); }

    int column(Foreign::Field f) const { return columns[int(f)]; }
    void set(Foreign::Field f, int column) { columns[int(f)] = column; }
    bool operator==(const CsvMapping &) const = default;
};

namespace Csv {
// The mapping the column heads suggest: each head is compared, normalized,
// with the heads each field knows (Foreign::fields()); the first column that
// names a field feeds it.
CsvMapping guessMapping(const QStringList &header);

// Applies "key=Head,key=Head" (the command line's --map) over mapping: the
// key is a field's key, Head a column head of the file (compared ignoring
// case; a head holding a comma cannot be given). "key=" maps the field to no
// column. Throws MovaraError naming an unknown key or a head the file lacks.
void applyMapText(CsvMapping &mapping, const QString &text, const QStringList &header);

// The mapping as the tool prints it, one "key = Head" line per mapped field.
QString describe(const CsvMapping &mapping, const QStringList &header);

// The records of the table's rows through the mapping. A cell of a list
// field is cut into its names at line breaks, else at ";" or "|", else at
// commas; a cast cell holds one credit per part, "Name as Role" or
// "Name (Role)". The positions of an audio track list count, empty ones too.
std::vector<Foreign::Record> records(const CsvTable &table, const CsvMapping &mapping);

// The parts of a list cell, trimmed, empty ones dropped. A track list keeps
// its empty parts (positions count) and is never cut at commas, which part
// the codes of one track.
QStringList splitList(const QString &cell);
QStringList splitTracks(const QString &cell);
// A cell of people's names: cut like a list, but at commas only when every
// part is a whole name of several words, for "Hanks, Tom" is one person.
QStringList splitPeople(const QString &cell);
// One credit of a cast cell.
Foreign::Credit parseCredit(const QString &part);
// A cast cell: its credits, in order.
std::vector<Foreign::Credit> splitCast(const QString &cell);
} // namespace Csv
