// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CollectionQueryBuilder.h"

#include "AdultClause.h"

namespace CollectionQueryBuilder {

// Assembles the SELECT statement of the collection as a list of lines: columns, source, conditions
// joined by AND, grouping for an actor filter, and the order line last. The order line is worked
// out first and handed to build through Inputs, as atStartUp does. build copies the clauses as
// they stand, so each must already be a complete condition.
QString orderLine(int sortMode, const QString &previous)
{
    switch (sortMode) {
    case 0:
        return QStringLiteral("ORDER BY COLLECTION.NAME");
    case 1:
        return QStringLiteral("ORDER BY COLLECTION.NAME DESC");
    case 2:
        return QStringLiteral("ORDER BY COLLECTION.COLLECTION_NUMBER DESC");
    case 3:
        return QStringLiteral("ORDER BY COLLECTION.COLLECTION_NUMBER");
    default:
        return previous;
    }
}

QStringList build(const Inputs &in)
{
    const FilterClauseLists &c = in.clauses;
    // The actor clause names actorassgn columns, so its presence decides both the join and the
    // grouping below.
    const bool actors = !c.actor.isEmpty();

    QStringList lines;
    lines << QStringLiteral("SELECT collection.UPC, collection.NAME, collection.COLLECTION_NUMBER,")
          << QStringLiteral("collection.DIRECTOR_ID, collection.PRODUCTION_YEAR");
    if (actors)
        lines << QStringLiteral("FROM actorassgn INNER JOIN collection")
              << QStringLiteral("on (actorassgn.UPC = collection.UPC)");
    else
        lines << QStringLiteral("FROM collection");

    if (in.collectionHiding || !c.allEmpty())
        lines << QStringLiteral("WHERE");
    // True once a condition has been written, so AND comes only between two conditions: genre and
    // actor give genre, AND, actor.
    bool joining = false;
    if (in.collectionHiding) {
        AdultClause(lines, in.pcADMPAA, in.pcADGenre);
        joining = true;
    }
    for (const QStringList *clause : {&c.genre, &c.studio, &c.actor, &c.director, &c.video, &c.other}) {
        if (clause->isEmpty())
            continue;
        if (joining)
            lines << QStringLiteral("AND");
        lines << *clause;
        joining = true;
    }

    // The join yields one row per matching credit, and grouping folds them back into one row per
    // title. With two actors checked in "And" mode the count is 2, so HAVING drops a title that
    // has only one of them.
    if (actors) {
        lines << QStringLiteral("GROUP BY collection.UPC, collection.NAME, collection.COLLECTION_NUMBER,")
              << QStringLiteral("collection.DIRECTOR_ID, collection.PRODUCTION_YEAR");
        // Distinct actors are counted: an actor credited twice on one title
        // (two roles) must not stand in for another checked actor.
        if (in.actorMatchCount > 0)
            lines << QStringLiteral("HAVING Count(DISTINCT actorassgn.ID) >= ") + QString::number(in.actorMatchCount);
    }
    lines << in.orderLine;
    return lines;
}

QStringList atStartUp(const AppSettings &settings)
{
    // The clauses and the match count keep their empty defaults, so the adult condition is the
    // only one possible.
    Inputs in;
    in.orderLine = orderLine(0, QString());
    in.collectionHiding = !settings.pcPassword.isEmpty() && settings.pcHIC;
    in.pcADMPAA = settings.pcADMPAA;
    in.pcADGenre = settings.pcADGenre;
    return build(in);
}

} // namespace CollectionQueryBuilder
