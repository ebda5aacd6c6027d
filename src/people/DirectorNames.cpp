// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DirectorNames.h"

#include "NameRules.h"
#include "database/TDataMod.h"

namespace DirectorNames {

// Adds or renames a director: both names are normalised first, so the duplicate search and the
// write use the same text, and a match returns the refusal before anything is written.
Added add(TDataMod &dataMod, const QString &first, const QString &last)
{
    const QString f = NameRules::storedName(first);
    const QString l = NameRules::storedName(last);
    if (dataMod.findDirectorIdExact(f, l))
        return Added{0, NameRules::directorAlreadyDefined(f, l)};
    const int id = dataMod.nextId(QStringLiteral("directproduce"));
    dataMod.insertDirector(id, f, l);
    return Added{id, QString()};
}

QString rename(TDataMod &dataMod, int id, const QString &first, const QString &last)
{
    const QString f = NameRules::storedName(first);
    const QString l = NameRules::storedName(last);
    // Being exact, the search lets "LEE" become "Lee" unless some row already has "Lee".
    if (dataMod.findDirectorIdExact(f, l))
        return NameRules::directorAlreadyDefined(f, l);
    dataMod.storeDirectorNames(id, f, l);
    return QString();
}

} // namespace DirectorNames
