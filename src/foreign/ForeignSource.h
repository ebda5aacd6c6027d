// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "CsvMapping.h"
#include "CsvTable.h"
#include "ForeignRecord.h"

#include <QString>
#include <optional>
#include <vector>

// A file of another catalogue, read whole before anything is imported.
enum class ForeignFormat { Csv, Tellico, Gcstar };

namespace ForeignSource {
// "csv", "tellico", "gcstar" (the tool's --format), ignoring case.
std::optional<ForeignFormat> formatNamed(const QString &name);
QString formatName(ForeignFormat format);  // "CSV", "Tellico", "GCstar"
// By the file's ending (.csv .txt .tsv, .tc, .gcs), else by its first bytes:
// a zip archive or <tellico> is Tellico, <collection> GCstar, anything else CSV.
ForeignFormat detect(const QString &path);

// The open dialog's filter.
inline const QString DialogFilter = QStringLiteral(
    "Other Catalogues (*.csv *.txt *.tsv *.tc *.gcs *.xml);;CSV (*.csv *.txt *.tsv);;Tellico (*.tc);;GCstar (*.gcs)");
} // namespace ForeignSource

// What a file holds: a CSV table (mapped to records through a CsvMapping)
// or the records of a catalogue file.
struct ForeignFile
{
    ForeignFormat format = ForeignFormat::Csv;
    QString path;
    CsvTable table;                        // CSV only
    std::vector<Foreign::Record> records;  // Tellico and GCstar

    // Reads the file in its format (detected when not given). Throws
    // MovaraError from the reader; nothing else is touched.
    static ForeignFile read(const QString &path, std::optional<ForeignFormat> format = std::nullopt);
    // The records; a CSV table's through the mapping.
    std::vector<Foreign::Record> recordsWith(const CsvMapping &mapping) const;
    int count() const { return format == ForeignFormat::Csv ? int(table.rows.size()) : int(records.size()); }
};
