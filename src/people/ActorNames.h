// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

class TDataMod;

// Adding and renaming actors from the actor dialog, with its duplicate checks.
// Names are trimmed (and cut to the column's width) before they are compared
// and stored. Storage errors propagate as MovaraError.
namespace ActorNames {

struct Added
{
    int id = 0;        // the new actor, or the one that already had these names
    QString refusal;   // the " is already defined." text when the actor existed
};

// An actor whose three names equal these, ignoring the case of a to z, is
// taken as it is; otherwise a new row is inserted under TDataMod::nextId.
Added add(TDataMod &dataMod, const QString &first, const QString &middle, const QString &last);

// Refused (the " is already defined." text is returned) when some actor,
// this one included, has exactly these names, case included; otherwise the
// names are stored into actor `id` and the empty text is returned.
QString rename(TDataMod &dataMod, int id, const QString &first, const QString &middle, const QString &last);
}
