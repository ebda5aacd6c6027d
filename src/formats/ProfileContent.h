// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ProfileRecord.h"
#include "database/CollectionRow.h"

#include <QHash>
#include <array>
#include <vector>

class TDataMod;

// One profile as a profile record carries it: the collection row with its
// studios, director and actors by name.
struct ProfileContent
{
    CollectionRow row;
    std::array<QString, 3> studios;                  // empty for a blank column or an unknown ID
    ProfileRecord::DirectorName director;            // both empty without a director
    std::vector<ProfileRecord::ActorCredit> actors;  // in credit order
};

// Looks up the names of collection rows in the catalogue. Studio and director
// names once found are kept, so a walk over many profiles asks the store for
// each only once; use a fresh instance after names were added. Store failures
// throw MovaraError.
class ProfileNames
{
public:
    explicit ProfileNames(TDataMod &dataMod) : m_dataMod(dataMod) {}
    ProfileContent contentOf(const CollectionRow &row);

private:
    QString studioName(const CollectionRow &row, Col::Index column);
    ProfileRecord::DirectorName directorOf(const CollectionRow &row);

    TDataMod &m_dataMod;
    QHash<int, QString> m_studios;
    QHash<int, ProfileRecord::DirectorName> m_directors;
};
