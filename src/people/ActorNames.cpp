// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ActorNames.h"

#include "NameRules.h"
#include "database/TDataMod.h"

namespace ActorNames {

// Stores actor names typed in a dialog: each function first normalises the three parts with
// storedName(), looks for a duplicate, and writes a row only when none is found. A refusal
// therefore shows the names in their stored form.
Added add(TDataMod &dataMod, const QString &first, const QString &middle, const QString &last)
{
    const QString f = NameRules::storedName(first);
    const QString m = NameRules::storedName(middle);
    const QString l = NameRules::storedName(last);
    if (const std::optional<int> existing = dataMod.findActorId(f, m, l))
        return Added{*existing, NameRules::actorAlreadyDefined(f, m, l)};
    const int id = dataMod.nextId(QStringLiteral("actors"));
    dataMod.insertActor(id, f, m, l);
    return Added{id, QString()};
}

QString rename(TDataMod &dataMod, int id, const QString &first, const QString &middle, const QString &last)
{
    const QString f = NameRules::storedName(first);
    const QString m = NameRules::storedName(middle);
    const QString l = NameRules::storedName(last);
    // The exact match lets an actor go from "smith" to "Smith", where add() would have taken
    // "smith" as a duplicate.
    if (dataMod.findActorIdExact(f, m, l))
        return NameRules::actorAlreadyDefined(f, m, l);
    dataMod.storeActorNames(id, f, m, l);
    return QString();
}

} // namespace ActorNames
