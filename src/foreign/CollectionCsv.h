// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>

class CollectionRow;
class TDataMod;

// The whole collection as a CSV table for spreadsheets and other catalogues:
// UTF-8 with its byte-order mark, CR LF line ends, a header line of the
// fields' captions (Foreign::fields(), which the import's mapping guess
// knows), then one line per DVD in title order. Every column of a profile but
// the two image links no operation uses, in readable form: the UPC as
// "xxxxx-xxxxx", codes by their names, dates as ISO dates, names of studios,
// genres and the director, the credits one per line of their cell as "Name
// as Role", the personal fields too. Each cell reads back to the same value
// through the CSV import.
namespace CollectionCsv {
QStringList header();
// The cells of one profile, in the header's order.
QStringList cells(const CollectionRow &row, TDataMod &dataMod);
// Writes the file through a replacing file and returns the number of DVDs.
// Throws MovaraError when the store or the file fails; the old file stays.
int exportCollection(const QString &path, TDataMod &dataMod);
}
