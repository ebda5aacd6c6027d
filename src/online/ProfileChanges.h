// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "formats/ProfileContent.h"

#include <QStringList>
#include <optional>

// What taking a profile would change, field by field, in the text form a
// profile record carries: one line per field that differs,
// `NAME: "Old" -> "New"`; for a profile the catalogue lacks, one line per
// field that is not blank, `NAME: "New"`. Studios, the director and the
// actors (in credit order, with their roles) count as fields too.
namespace ProfileChanges {
QStringList between(const std::optional<ProfileContent> &before, const ProfileContent &after);
}
