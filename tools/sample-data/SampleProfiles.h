// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "formats/ProfileContent.h"

#include <QByteArray>
#include <vector>

// The sample data set: invented DVD profiles written as plain JSON, with the
// vocabularies' texts (not their codes) for rating, genres, case and audio,
// and the column names' endings for formats ("LBX"), features ("SCENEACC")
// and subtitles ("ENGLISH"). Every profile reads as a service profile: the
// data set's contributor and the locked mark.
namespace SampleProfiles {

// The data set compiled into the program.
QByteArray builtIn();

// Reads a data set. Throws MovaraError naming the profile and the field for
// anything the catalogue could not hold as written: an unknown vocabulary
// text or flag, a text longer than its column, a number out of range, a
// date that does not parse, more than three genres or studios or eight
// audio tracks, a UPC that is no plain file name of at most 10 characters.
std::vector<ProfileContent> read(const QByteArray &json);

} // namespace SampleProfiles
