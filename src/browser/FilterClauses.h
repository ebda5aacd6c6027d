// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QStringList>
#include <optional>
#include <vector>

// The condition lines of the six filter pages. Each result is empty (the page
// sets no condition) or a complete parenthesised condition. Only integers are
// written into the lines.
namespace FilterClauses {

// Positions in the comparator lists ("At least", "At most", "Exactly").
enum class Comparator { AtLeast = 0, AtMost = 1, Exactly = 2 };
std::optional<Comparator> comparatorAt(int position);
QStringList comparatorCaptions();

enum class Loaned { Currently = 0, Ever = 1, Never = 2 };
QStringList loanedCaptions();

enum class Tri { Unchecked, Checked, Grey };

struct VideoFormats
{
    Tri panScan = Tri::Grey;
    Tri fullFrame = Tri::Grey;
    Tri widescreen = Tri::Grey;
    Tri enhanced16x9 = Tri::Grey;
};

struct OtherCriteria
{
    std::optional<Loaned> loaned;
    std::optional<Comparator> ratingComparator;
    std::optional<int> ratingLevel;  // position in MpaaNames 1..7, so code - 1
    std::optional<Comparator> reviewComparator;
    std::optional<int> reviewLevel;  // position in ReviewLevelNames 0..9
};

struct ActorClause
{
    QStringList lines;
    int matchCount = 0;  // ActorMatchCount: 0, or the checked actors in "And" mode
};

// `codes`: genre codes of the checked entries, in list order.
QStringList genreClause(const std::vector<int> &codes, bool andMode);
QStringList studioClause(const std::vector<int> &ids, bool andMode);
ActorClause actorClause(const std::vector<int> &ids, bool andMode);
QStringList directorClause(const std::vector<int> &ids);
QStringList videoClause(const VideoFormats &formats, bool andMode);
QStringList otherClause(const OtherCriteria &criteria, bool andMode);

}
