// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileContent.h"

#include "database/TDataMod.h"

// Gathers what a profile record needs by turning the IDs in a collection row into names. Studio
// and director lookups go through a hash that lives as long as the object, while credits are read
// from the store on each call by the row's UPC.
ProfileContent ProfileNames::contentOf(const CollectionRow &row)
{
    ProfileContent content;
    content.row = row;
    content.studios = {studioName(row, Col::STUDIO_ID1), studioName(row, Col::STUDIO_ID2),
                       studioName(row, Col::STUDIO_ID3)};
    content.director = directorOf(row);
    for (const CreditRow &credit : m_dataMod.creditsOf(row.upc()))
        content.actors.push_back({credit.firstName, credit.middleName, credit.lastName, credit.part});
    return content;
}

QString ProfileNames::studioName(const CollectionRow &row, Col::Index column)
{
    if (row.isBlank(column))
        return QString();
    const int id = row.integer(column);
    auto found = m_studios.constFind(id);
    // An empty answer is kept as well, so an unknown ID is not looked up again.
    if (found == m_studios.constEnd())
        found = m_studios.insert(id, m_dataMod.LookupStudioName(id));
    return *found;
}

ProfileRecord::DirectorName ProfileNames::directorOf(const CollectionRow &row)
{
    if (row.isBlank(Col::DIRECTOR_ID))
        return {};
    const int id = row.integer(Col::DIRECTOR_ID);
    auto found = m_directors.constFind(id);
    if (found == m_directors.constEnd()) {
        const std::optional<DirectorRow> director = m_dataMod.findDirector(id);
        // A missing director is stored as an empty pair, which spares the next row with that ID a
        // lookup.
        found = m_directors.insert(id, director ? ProfileRecord::DirectorName{director->firstName, director->lastName}
                                                : ProfileRecord::DirectorName{});
    }
    return *found;
}
