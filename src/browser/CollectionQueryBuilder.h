// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/TDataMod.h"
#include "settings/AppSettings.h"

#include <QString>
#include <QStringList>

// The text of the collection query, line by line, from the sort order, the
// parental-control condition and the six filter clause lists.
namespace CollectionQueryBuilder {

struct Inputs
{
    QString orderLine;
    bool collectionHiding = false;
    int pcADMPAA = 4;
    bool pcADGenre = true;
    FilterClauseLists clauses;
    int actorMatchCount = 0;
};

// The order line of a sort mode 0..3; any other mode keeps `previous`.
QString orderLine(int sortMode, const QString &previous);

// The statement's lines, to be joined with line breaks.
QStringList build(const Inputs &inputs);

// The statement of the first run, at the first activation of the main
// window: title order, no filter, and the adult condition when the session
// starts with parental control on (a password is set) and PCHIC hides adult
// titles in the collection.
QStringList atStartUp(const AppSettings &settings);

}
