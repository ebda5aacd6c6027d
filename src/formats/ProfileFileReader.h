// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <optional>

class ExchangeReader;
class TDataMod;

// Reads one profile record and stores it: the collection row of its UPC
// (updated in place, or inserted), its credits (replaced as a whole), and any
// studio, director and actor it names that the catalogue lacks.
//
// A later major version shows its error, a later minor version asks first
// (through the seam); either way nothing is changed and the result is empty.
// A UPC that is unsafe as a file name or longer than the UPC column is refused
// (MovaraError naming it) before anything is changed. Otherwise everything
// happens inside one savepoint: a rejected value (the error names the value
// and the column), a damaged or short stream roll all of it back, the old
// credits included, and throw MovaraError.
// The record is the last thing in the stream: the rest is read and dropped,
// so that a damaged end is found before anything is committed.
std::optional<QString> ReadProfileRecord(ExchangeReader &reader, TDataMod &dataMod);

// Opens the profile file at path (header not tested), reads its record and
// closes it in every case. Same results and failures as ReadProfileRecord.
std::optional<QString> ImportProfileFile(const QString &path, TDataMod &dataMod);
