// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QStringList>

// Appends the condition that keeps adult titles out of the collection query,
// one line per item, to `lines`. pcADMPAA (0..4) and pcADGenre are the adult
// definition. A definition the Options dialog cannot produce (neither part
// active, or a level outside 0..4) hides by the widest definition, so the
// condition stays valid and hides rather than shows.
void AdultClause(QStringList &lines, int pcADMPAA, bool pcADGenre);
