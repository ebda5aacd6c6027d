// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

class TDataMod;

// Adding and renaming directors from the director dialog. Both compare the
// trimmed names exactly, case included, so names that differ only in letter
// case are different directors. Each change is stored at once, in whatever
// transaction is open. Storage errors propagate as MovaraError.
namespace DirectorNames {

struct Added
{
    int id = 0;        // the new director; 0 when refused
    QString refusal;   // the " is already defined." text when refused
};

Added add(TDataMod &dataMod, const QString &first, const QString &last);

// The refusal text, or the empty text when the names were stored into `id`.
QString rename(TDataMod &dataMod, int id, const QString &first, const QString &last);
}
