// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>

// The coded vocabularies of the catalogue. The stored code is the position in
// the list; every text is shown exactly as written here.
namespace Vocabulary {
const QStringList &RegionNames();          // 0..6
const QStringList &ReviewLevelNames();     // 0..9
const QStringList &ReviewHintNames();      // 0..9
const QStringList &MpaaNames();            // 0..7, 0 empty
const QStringList &CaseTypeNames();        // 0..6, 0 empty
const QStringList &GenreNames();           // 0..19, 0 empty
const QStringList &AudioContentNames();    // 0..8, 0 empty
const QStringList &AudioFormatNames();     // 0..3, 0 empty
const QStringList &AudioFormatLongNames(); // 0..3, 0 empty
const QStringList &AudioChannelNames();    // 0..5, 0 empty

// Codes with a meaning of their own elsewhere.
constexpr int GenreAdult = 3;
constexpr int MpaaNC17 = 5;
constexpr int MpaaAdult = 6;
constexpr int MpaaNotRated = 7;

// The text of code c, or the empty text when c is outside the list.
QString nameOf(const QStringList &names, int code);
// Regions outside 1..6 read as the code-0 text.
QString regionName(int code);
}
