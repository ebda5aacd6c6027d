// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/TDataMod.h"

#include <QStringList>

// Every row of the tables a file import may change, as text, so that two
// states of a catalogue compare (and print) as lists of lines.
inline QStringList catalogueSnapshot(TDataMod &dm)
{
    QStringList lines;
    QStringList upcs;
    // The UPCs are gathered during the walk and their credits asked for after it, so no other
    // query runs inside the callback.
    dm.forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &row) {
        QStringList values;
        for (int c = 0; c < Col::Count; ++c) {
            const QVariant v = row.storeValue(Col::Index(c));
            // A null column prints as <blank>, so a null and an empty text give different lines
            // and a change from one to the other shows.
            values << (v.isNull() ? QStringLiteral("<blank>") : v.toString());
        }
        lines << QStringLiteral("collection ") + values.join(QLatin1Char('|'));
        upcs << row.upc();
    });
    // Credits follow the titles' order by name. A credit whose UPC has no row in the collection
    // gets no credit line here.
    for (const QString &upc : upcs)
        for (const CreditRow &c : dm.creditsOf(upc))
            lines << QStringLiteral("credit %1|%2|%3|%4").arg(c.upc).arg(c.id).arg(c.num).arg(c.part);
    // The names go in through one arg() call, which replaces in a single pass, so a name that
    // itself holds "%3" is kept as it stands.
    for (const ActorRow &a : dm.actors())
        lines << QStringLiteral("actor %1|%2|%3|%4").arg(a.id).arg(a.firstName, a.middleName, a.lastName);
    for (const DirectorRow &d : dm.directors())
        lines << QStringLiteral("director %1|%2|%3").arg(d.id).arg(d.firstName, d.lastName);
    for (const StudioRow &s : dm.studios())
        lines << QStringLiteral("studio %1|%2").arg(s.id).arg(s.name);
    for (const OnlineListRow &o : dm.onlineList())
        lines << QStringLiteral("online %1|%2|%3|%4|%5")
                     .arg(o.upc, o.name)
                     .arg(o.productionYear)
                     .arg(o.timestampDate.toString(Qt::ISODate), o.timestampTime.toString(Qt::ISODate));
    for (const auto &[table, count] : dm.tableCounts())
        lines << QStringLiteral("count %1 %2").arg(table).arg(count);
    return lines;
}
