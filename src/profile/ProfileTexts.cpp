// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileTexts.h"

#include "database/Vocabulary.h"

#include <QLocale>
#include <algorithm>

namespace ProfileTexts {

// Turns stored codes, numbers and dates into the texts of the information block. Codes are checked
// against their range before they index a name list, and the genre and studio lists share one
// nesting rule.
QString runningTime(int r)
{
    return QString::asprintf("%d:%2.2d (%d min)", r / 60, r % 60, r);
}

QString region(int code) { return Vocabulary::regionName(code); }

QString mpaa(int code)
{
    if (code <= 0)
        return QString();
    // Codes above 7 take the name at index 1 instead of reading past the list.
    if (code > 7)
        return Vocabulary::MpaaNames().at(1);
    return Vocabulary::MpaaNames().at(code);
}

QString caseType(int code)
{
    return (code >= 1 && code <= 6) ? Vocabulary::CaseTypeNames().at(code) : QString();
}

// "0123456789" becomes "01234-56789"; characters after the tenth are dropped.
QString upc(const QString &upc) { return upc.left(5) + QLatin1Char('-') + upc.mid(5, 5); }

QString productionYear(bool blank, int year) { return blank ? QString() : QString::number(year); }

QString shortDate(const QDate &date)
{
    return date.isValid() ? QLocale::system().toString(date, QLocale::ShortFormat) : QString();
}

QString genre(int code)
{
    return (code >= 1 && code <= 19) ? Vocabulary::GenreNames().at(code) : QString();
}

QStringList nestedNames(const std::array<int, 3> &ids, const std::function<QString(int)> &nameOf)
{
    QStringList names;
    // Stops at the first ID of 0 or below, so {5, 0, 7} gives one name and the 7 is ignored.
    for (std::size_t i = 0; i < ids.size() && ids[i] > 0; ++i)
        names << nameOf(ids[i]);
    return names;
}

QString nestedList(const std::array<int, 3> &ids, const std::function<QString(int)> &nameOf)
{
    return nestedNames(ids, nameOf).join(QStringLiteral(", "));
}

// 12 is the star spacing of ProfilePictures: level 4 lights 48 pixels, and levels beyond 9 stay at
// 108.
int litStarsWidth(int level) { return std::clamp(level, 0, 9) * 12; }

QString reviewHint(int level, const QString &previous)
{
    return (level >= 0 && level <= 9) ? Vocabulary::ReviewHintNames().at(level) : previous;
}

} // namespace ProfileTexts

QString EscapeAmpersands(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return escaped;
}
