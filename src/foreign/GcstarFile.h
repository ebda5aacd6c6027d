// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ForeignRecord.h"

#include <QByteArray>
#include <QString>
#include <vector>

// GCstar's collection file of films (collection type "GCfilms"): one item
// element per film, its values in attributes or, for long texts and tables,
// in child elements whose tables hold line elements of col elements. Each
// item becomes a record:
//   title, date (its year), time (the length), director, genre, actors (name
//   and role), synopsis, image and backpic (cover files, relative to the
//   collection file's folder), rating (of ten), added (as the purchase date),
//   borrower ("none" when not lent), audio (language and kind), subt, and a
//   value named identifier, upc, ean or barcode.
// Dates are day first ("18/03/2008"). Throws MovaraError ("The file ...
// cannot be imported: ...") for XML that is not well formed and a
// collection of another kind.
namespace GcstarFile {
std::vector<Foreign::Record> read(const QString &path);
std::vector<Foreign::Record> readXml(const QByteArray &xml, const QString &name, const QString &folder);
} // namespace GcstarFile
