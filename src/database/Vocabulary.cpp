// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "Vocabulary.h"

namespace Vocabulary {

// A name's position is its code, and regionName indexes with codes up to 6, so the order and all
// seven entries must stay.
const QStringList &RegionNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and all callers share one list.
    static const QStringList names{
        QStringLiteral("0 - No region code"),
        QStringLiteral("1 - U.S.A., Canada"),
        QStringLiteral("2 - Europe, Japan, South Africa, Middle East"),
        QStringLiteral("3 - Eastern Asia"),
        QStringLiteral("4 - Australia, Mexico, Central America"),
        QStringLiteral("5 - Former Soviet Union, Africa"),
        QStringLiteral("6 - China"),
    };
    return names;
}

// From index 1 on, the entry at index n starts with n stars: code 5 gives "***** (Liked It)".
// Index 0 is the unreviewed state.
const QStringList &ReviewLevelNames()
{
    static const QStringList names{
        QStringLiteral("(Not Reviewed)"),
        QStringLiteral("* (Hated It)"),
        QStringLiteral("**"),
        QStringLiteral("*** (Tollerated It)"),
        QStringLiteral("****"),
        QStringLiteral("***** (Liked It)"),
        QStringLiteral("******"),
        QStringLiteral("******* (Really Liked It)"),
        QStringLiteral("********"),
        QStringLiteral("********* (Loved It)"),
    };
    return names;
}

// Runs parallel to ReviewLevelNames, without the stars, so a change of positions in one list must
// be made in the other: index 7 is "Really liked it" in both.
const QStringList &ReviewHintNames()
{
    static const QStringList names{
        QStringLiteral("Not reviewed"),   QStringLiteral("Hated it"),
        QStringLiteral("Hated it +"),     QStringLiteral("Tollerated it"),
        QStringLiteral("Tolerated it +"), QStringLiteral("Liked it"),
        QStringLiteral("Liked it +"),     QStringLiteral("Really liked it"),
        QStringLiteral("Really liked it +"), QStringLiteral("Loved it"),
    };
    return names;
}

// Index 0 is a null string, the same result nameOf gives for a code out of range, so the two cases
// look alike to its caller.
const QStringList &MpaaNames()
{
    static const QStringList names{
        QString(),           QStringLiteral("G"),     QStringLiteral("PG"),
        QStringLiteral("PG-13"), QStringLiteral("R"), QStringLiteral("NC-17"),
        QStringLiteral("Adult"), QStringLiteral("Not Rated"),
    };
    return names;
}

const QStringList &CaseTypeNames()
{
    static const QStringList names{
        QString(),
        QStringLiteral("Keep Case"),
        QStringLiteral("Snapper"),
        QStringLiteral("Jewell"),
        QStringLiteral("Clamshell"),
        QStringLiteral("Drawer"),
        QStringLiteral("Hub"),
    };
    return names;
}

// The names are alphabetical only up to "Western" at 15; "Adventure" is 16. Sorting the list or
// inserting in the middle would give existing codes other names, so an addition belongs at the
// end.
const QStringList &GenreNames()
{
    static const QStringList names{
        QString(),
        QStringLiteral("Accessories"),
        QStringLiteral("Action"),
        QStringLiteral("Adult"),
        QStringLiteral("Animation"),
        QStringLiteral("Classic"),
        QStringLiteral("Comedy"),
        QStringLiteral("Drama"),
        QStringLiteral("Family"),
        QStringLiteral("Foreign"),
        QStringLiteral("Horror"),
        QStringLiteral("Music"),
        QStringLiteral("Science-Fiction"),
        QStringLiteral("Special Interest"),
        QStringLiteral("Suspense/Thriller"),
        QStringLiteral("Western"),
        QStringLiteral("Adventure"),
        QStringLiteral("Romance"),
        QStringLiteral("Fantasy"),
        QStringLiteral("Anime"),
    };
    return names;
}

// "Other" is plain code 8 and no fallback: nameOf with 9 gives an empty string.
const QStringList &AudioContentNames()
{
    static const QStringList names{
        QString(),
        QStringLiteral("English"),
        QStringLiteral("French"),
        QStringLiteral("Spanish"),
        QStringLiteral("Japanese"),
        QStringLiteral("Chinese"),
        QStringLiteral("Commentary"),
        QStringLiteral("Music Only"),
        QStringLiteral("Other"),
    };
    return names;
}

const QStringList &AudioFormatNames()
{
    static const QStringList names{QString(), QStringLiteral("DD"), QStringLiteral("PCM"),
                                   QStringLiteral("DTS")};
    return names;
}

// Has the same positions as AudioFormatNames, so one code picks the short or the long form: 2 is
// "PCM" there and "PCM (Pulse Code Modulation)" here.
const QStringList &AudioFormatLongNames()
{
    static const QStringList names{
        QString(),
        QStringLiteral("DD (Dolby Digital)"),
        QStringLiteral("PCM (Pulse Code Modulation)"),
        QStringLiteral("DTS (Digital Theater Systems)"),
    };
    return names;
}

// The index is a code and not the number of channels: code 1 is "5.1" and code 5 is "1".
const QStringList &AudioChannelNames()
{
    static const QStringList names{QString(),          QStringLiteral("5.1"), QStringLiteral("2"),
                                   QStringLiteral("5"), QStringLiteral("4"),  QStringLiteral("1")};
    return names;
}

QString nameOf(const QStringList &names, int code)
{
    // The range is tested first because at() requires a valid index; -1 or a code equal to the
    // list's size gives a null string.
    return (code >= 0 && code < names.size()) ? names.at(code) : QString();
}

// Unlike nameOf this never returns an empty text: 0, -1 and 7 all give "0 - No region code".
QString regionName(int code)
{
    return RegionNames().at(code >= 1 && code <= 6 ? code : 0);
}

} // namespace Vocabulary
