// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DvdAcronym.h"

#include "base/Seam.h"

namespace {

// Builds a joke sentence from four fixed word lists and a random generator. message draws the
// lead-in phrase and then calls MakeDvdAcronym, which draws one word from each of the three word
// lists, so a message takes four draws and a bare acronym three. pick turns a draw into a list
// position, which requires a list that is not empty and a draw from 0 to size - 1. It returns a
// reference into the list rather than a copy, which works because the lists are function-local
// statics that outlive the calls. The overloads without a parameter pass on the generator from
// Seam.
const QString &pick(const QStringList &list, IRandom &random)
{
    return list.at(random.below(int(list.size())));
}

} // namespace

const QStringList &DvdAcronym::leadInPhrases()
{
    // Built on the first call and shared afterwards. The order matters to a generator with a fixed
    // sequence: moving, adding or removing an entry changes which phrase a given draw selects.
    static const QStringList phrases{
        QStringLiteral("Haven't you heard? "),
        QStringLiteral("The Hollywood execs swear"),
        QStringLiteral("My mamma always said"),
        QStringLiteral("My Mac friends tell me"),
        QStringLiteral("Everyone knows"),
        QStringLiteral("Are you dumb or sumptin? "),
        QStringLiteral("Mr. Ambry is always right, and he says"),
        QStringLiteral("With all them confusin' standerds out dar, it shure is nice to know that"),
        QStringLiteral("That friendly DivX salesman told me"),
        QStringLiteral("I thought it was a new cable channel, but now I know"),
        QStringLiteral("OK, OK, One last time! "),
    };
    return phrases;
}

const QStringList &DvdAcronym::firstWords()
{
    static const QStringList words{
        QStringLiteral("Digital"), QStringLiteral("Dynamic"), QStringLiteral("Definitive"),
        QStringLiteral("Dental"), QStringLiteral("Dormant"), QStringLiteral("Dominant"),
        QStringLiteral("Dorsal"), QStringLiteral("Darlin'"), QStringLiteral("Dastardly"),
        QStringLiteral("Dumpy"), QStringLiteral("Daring"), QStringLiteral("Double"),
    };
    return words;
}

const QStringList &DvdAcronym::secondWords()
{
    static const QStringList words{
        QStringLiteral("Versatile"), QStringLiteral("Video"), QStringLiteral("Visual"),
        QStringLiteral("Venerable"), QStringLiteral("Viral"), QStringLiteral("Vulnerable"),
        QStringLiteral("Vociferous"), QStringLiteral("Velociraptor"), QStringLiteral("Victimless"),
        QStringLiteral("Volvo-drivin"), QStringLiteral("Vapid"), QStringLiteral("Victorious"),
        QStringLiteral("Voiceless"), QStringLiteral("Vulgar"), QStringLiteral("Vroomy"),
    };
    return words;
}

const QStringList &DvdAcronym::thirdWords()
{
    static const QStringList words{
        QStringLiteral("Disc"), QStringLiteral("Device"), QStringLiteral("Domain"),
        QStringLiteral("Derivitive"), QStringLiteral("Destination"), QStringLiteral("Dominion"),
        QStringLiteral("Domination"), QStringLiteral("Dominatrix"), QStringLiteral("Doorway"),
        QStringLiteral("Distance"), QStringLiteral("Dial-tone"), QStringLiteral("Division"),
        QStringLiteral("Damnation"), QStringLiteral("Development"), QStringLiteral("Dirt"),
    };
    return words;
}

QString DvdAcronym::message(IRandom &random)
{
    // A phrase ending in a blank thus gets two blanks before "DVD".
    const QString &phrase = pick(leadInPhrases(), random);
    // Draws of 4, 0, 1 and 0 give: Everyone knows DVD stands for "Digital Video Disc". The phrase
    // was picked in the statement before, so its draw comes ahead of the three word draws.
    return phrase + QStringLiteral(" DVD stands for ") + QLatin1Char('"') + MakeDvdAcronym(random)
        + QLatin1Char('"');
}

QString DvdAcronym::message() { return message(Seam::random()); }

QString MakeDvdAcronym(IRandom &random)
{
    // Three separate statements: the order of the draws is first, second, third.
    const QString &first = pick(DvdAcronym::firstWords(), random);
    const QString &second = pick(DvdAcronym::secondWords(), random);
    const QString &third = pick(DvdAcronym::thirdWords(), random);
    // With 12, 15 and 15 words there are 2700 possible expansions.
    return first + QLatin1Char(' ') + second + QLatin1Char(' ') + third;
}

QString MakeDvdAcronym() { return MakeDvdAcronym(Seam::random()); }
