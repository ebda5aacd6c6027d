// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// Filters and searches compare texts upper-cased by a rule that changes only
// the letters a to z; a text matches when the filter text occurs anywhere in it.
namespace TextMatch {
QString upperAZ(const QString &text);
// True when `needleUpper` (already upper-cased by upperAZ) occurs in
// upperAZ(haystack). The empty needle occurs in every text.
bool containsUpper(const QString &haystack, const QString &needleUpper);
}
