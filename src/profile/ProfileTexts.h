// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// How the values of a profile read in the general information block.
namespace ProfileTexts {

// "%d:%2.2d (%d min)" of r div 60, r mod 60, r: 135 -> "2:15 (135 min)".
QString runningTime(int minutes);
// RegionNames of 1..6, the code-0 name for anything else.
QString region(int code);
// MpaaNames of 1..7; nothing for 0 and below; "G" above 7.
QString mpaa(int code);
// CaseTypeNames of 1..6, empty otherwise.
QString caseType(int code);
// Characters 1-5, "-", characters 6-10.
QString upc(const QString &upc);
// The year as text, empty when the column is blank.
QString productionYear(bool blank, int year);
// The system's short date form; empty for a blank (invalid) date.
QString shortDate(const QDate &date);
// GenreNames of 1..19, empty otherwise.
QString genre(int code);

// The nesting rule of the studio and genre lists: the first name only when
// the first ID is above 0, the second only after the first, the third only
// after the second, joined by ", ".
QString nestedList(const std::array<int, 3> &ids, const std::function<QString(int)> &nameOf);
// The same names as a list.
QStringList nestedNames(const std::array<int, 3> &ids, const std::function<QString(int)> &nameOf);

// Width in pixels of the lit part of the star strip for review level r.
int litStarsWidth(int level);
// The hint word of review level r, or `previous` when r is outside 0..9.
QString reviewHint(int level, const QString &previous);

} // namespace ProfileTexts

// The text with every "&" doubled, for the controls that read "&" as an
// accelerator mark (buttons, check boxes, menu entries, labels with a buddy).
QString EscapeAmpersands(const QString &text);
