// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>

class IRandom;

// The "DVD Stands For..." joke. Every pick is uniform and independent, drawn
// from the given generator (by default the application's, through the seam).
namespace DvdAcronym {
const QStringList &leadInPhrases();   // 11, some ending with a blank
const QStringList &firstWords();      // 12, for the first D
const QStringList &secondWords();     // 15, for the V
const QStringList &thirdWords();      // 15, for the last D

// The phrase, " DVD stands for " and the quoted expansion.
QString message(IRandom &random);
QString message();
}

// One expansion of D, V, D: three words joined by single blanks.
QString MakeDvdAcronym(IRandom &random);
QString MakeDvdAcronym();
