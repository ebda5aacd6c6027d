// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/Columns.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <span>

// The layout of a profile record: two version bytes, the UPC, tagged string
// values, the end tag 0.
namespace ProfileRecord {
constexpr quint8 MajorVersion = 0;
constexpr quint8 MinorVersion = 3;

enum Tag : quint16 {
    End = 0,
    Studio1 = 6,
    Studio2 = 7,
    Studio3 = 8,
    Director = 9,
    AudioLanguage = 41,
    AudioCompression = 42,
    AudioChannels = 43,
    Actor = 45,
};
constexpr int AudioTracks = 8;

struct ColumnTag
{
    quint16 tag;
    Col::Index column;
};
// The tags that carry one collection column, in the order they are written.
std::span<const ColumnTag> columnTags();
std::optional<Col::Index> columnOf(quint16 tag);

// Director value: first name, a double quote, last name.
struct DirectorName
{
    QString first;
    QString last;
};
QString joinDirector(const DirectorName &name);
// Split at the first double quote; with none, the whole text is the last name.
DirectorName splitDirector(const QString &text);

// Actor value: first, middle, last and role joined by double quotes.
struct ActorCredit
{
    QString first;
    QString middle;
    QString last;
    QString role;
};
QString joinActor(const ActorCredit &credit);
// Before the first quote the first name, then the middle name, then the last
// name, and everything after the third quote the role. With fewer quotes the
// text after the last one is the last name and the fields between stay empty.
ActorCredit splitActor(const QString &text);

inline const QString NewerMajorMessage = QStringLiteral(
    "This DVD profile file format is a later version than this program's version.\r"
    "The new format is incompatible with this version.\r"
    "To import this profile, obtain a newer copy of Movara.");
inline const QString NewerMinorMessage = QStringLiteral(
    "This DVD profile file format is a later version than this program's version.\r"
    "Importing this profile may result in incorrect or incomplete data.\r"
    "Proceed with import?");
}
