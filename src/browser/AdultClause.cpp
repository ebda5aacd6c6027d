// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AdultClause.h"

namespace {

// Turns the two parts of the adult definition into one parenthesised SQL condition. The level and
// the genre flag are first brought into a valid pair, then the genre tests are appended, then the
// rating tests the level selects, with AND between them only when both are present. The outer
// parentheses let a caller join the result to other conditions.
constexpr int AdultGenre = 3;
constexpr int MpaaNC17 = 5;
constexpr int MpaaAdult = 6;
constexpr int MpaaNotRated = 7;
constexpr int WidestLevel = 4;

QString line(const char *before, int number, const char *after)
{
    return QLatin1String(before) + QString::number(number) + QLatin1String(after);
}

} // namespace

void AdultClause(QStringList &lines, int pcADMPAA, bool pcADGenre)
{
    int level = pcADMPAA;
    bool genre = pcADGenre;
    // An out-of-range level keeps the genre flag: (7, false) becomes (4, false).
    if (level < 0 || level > WidestLevel) {
        level = WidestLevel;
    } else if (level == 0 && !genre) {
        // (0, false) would leave empty parentheses, which is not valid SQL, so it becomes (4,
        // true).
        level = WidestLevel;
        genre = true;
    }

    lines << QStringLiteral("(");
    if (genre) {
        // The missing blanks after "<>" in the second and third lines are the
        // statement's own text.
        lines << line("((COLLECTION.GENRE_ID1 <> ", AdultGenre, ") AND")
              << line("(COLLECTION.GENRE_ID2 <>", AdultGenre, ") AND")
              << line("(COLLECTION.GENRE_ID3 <>", AdultGenre, "))");
        // Level 0 adds no rating test below, so an AND here would dangle.
        if (level > 0)
            lines << QStringLiteral("AND");
    }
    switch (level) {
    case 1:
        lines << line("(COLLECTION.MPAA_ID <> ", MpaaAdult, ")");
        break;
    case 2:
        lines << line("((COLLECTION.MPAA_ID <> ", MpaaAdult, ") AND")
              << line("(COLLECTION.MPAA_ID <> ", MpaaNC17, "))");
        break;
    case 3:
        lines << line("((COLLECTION.MPAA_ID <> ", MpaaAdult, ") AND")
              << line("(COLLECTION.MPAA_ID <> ", MpaaNotRated, "))");
        break;
    case 4:
        lines << line("((COLLECTION.MPAA_ID <> ", MpaaAdult, ") AND")
              << line("(COLLECTION.MPAA_ID <> ", MpaaNC17, ") AND")
              << line("(COLLECTION.MPAA_ID <> ", MpaaNotRated, "))");
        break;
    default:
        break;
    }
    lines << QStringLiteral(")");
}
