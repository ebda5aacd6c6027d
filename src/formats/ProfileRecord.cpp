// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileRecord.h"

#include <QStringList>
#include <array>

namespace ProfileRecord {

namespace {
// Maps profile record tags to collection columns and packs director and actor names into single
// quote-separated strings. Both lookups use this one table: columnTags() hands it out in its order
// here, and columnOf() searches the same entries. Tags such as 9 (the director) or 45 (an actor)
// are absent because their values are not one plain column. The split functions undo the join
// functions as long as no field before the last one holds a double quote.
constexpr std::array<ColumnTag, 37> Columns{{
    {1, Col::NAME},           {2, Col::PRODUCTION_YEAR}, {3, Col::DVD_RELEASE},    {4, Col::RUNNING_TIME},
    {5, Col::MPAA_ID},        {10, Col::GENRE_ID1},      {11, Col::GENRE_ID2},     {12, Col::GENRE_ID3},
    {14, Col::CASE_ID},       {15, Col::CONTRIBUTOR},    {16, Col::CONTRIBUTOR_LINK},
    {19, Col::ASPECT_RATIO},  {20, Col::REGION},         {21, Col::FRMT_LBX},      {22, Col::FRMT_PNS},
    {23, Col::FRMT_FULLFRM},  {24, Col::FRMT_16X9},      {25, Col::FRMT_DUALSIDE}, {26, Col::FRMT_DUALLYR},
    {27, Col::FTR_SCENEACC},  {28, Col::FTR_COMMENTARY}, {29, Col::FTR_TRAILER},   {30, Col::FTR_DELETED},
    {31, Col::FTR_MAKINGOF},  {32, Col::FTR_PRODNOTES},  {33, Col::FTR_GAME},      {34, Col::FTR_OTHER},
    {35, Col::STL_ENGLISH},   {36, Col::STL_FRENCH},     {37, Col::STL_SPANISH},   {38, Col::STL_JAPANESE},
    {39, Col::STL_CHINESE},   {40, Col::STL_OTHER},      {44, Col::OVERVIEW},      {46, Col::TIMESTAMP_D},
    {47, Col::TIMESTAMP_T},   {48, Col::CRC},
}};
const QChar Quote(u'"');
} // namespace

std::span<const ColumnTag> columnTags() { return Columns; }

// The result is empty for an unknown tag and also for known ones outside the table, such as
// Director or End, so a caller has to handle those itself.
std::optional<Col::Index> columnOf(quint16 tag)
{
    for (const ColumnTag &c : Columns)
        if (c.tag == tag)
            return c.column;
    return std::nullopt;
}

QString joinDirector(const DirectorName &name) { return name.first + Quote + name.last; }

DirectorName splitDirector(const QString &text)
{
    const qsizetype q = text.indexOf(Quote);
    if (q < 0)
        return DirectorName{QString(), text};
    return DirectorName{text.left(q), text.mid(q + 1)};
}

QString joinActor(const ActorCredit &c) { return c.first + Quote + c.middle + Quote + c.last + Quote + c.role; }

ActorCredit splitActor(const QString &text)
{
    QStringList parts;
    qsizetype from = 0;
    // Stops after three quotes, so later ones stay in the role: A"B"C"D"E gives the role D"E.
    while (parts.size() < 3) {
        const qsizetype q = text.indexOf(Quote, from);
        if (q < 0)
            break;
        parts << text.mid(from, q - from);
        from = q + 1;
    }
    const QString rest = text.mid(from);
    ActorCredit c;
    // The number of quotes found decides where the rest goes. Ann"Lee has one, so Lee becomes the
    // last name and not the middle one.
    switch (parts.size()) {
    case 0:
        c.last = rest;
        break;
    case 1:
        c.first = parts[0];
        c.last = rest;
        break;
    case 2:
        c.first = parts[0];
        c.middle = parts[1];
        c.last = rest;
        break;
    default:
        c.first = parts[0];
        c.middle = parts[1];
        c.last = parts[2];
        c.role = rest;
        break;
    }
    return c;
}

} // namespace ProfileRecord
