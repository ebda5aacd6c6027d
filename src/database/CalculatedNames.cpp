// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CalculatedNames.h"

#include "Columns.h"

namespace CalculatedNames {

// Joins name parts into display strings and passes each through cutToWidth last, so that an added
// year or separator counts towards the width. A 45-character name with " (1999)" makes 52 and
// exceeds the 47 allowed.
QString displayName(const QString &name, int productionYear, bool showYear)
{
    QString text = name;
    if (showYear && productionYear != 0)
        text += QStringLiteral(" (") + QString::number(productionYear) + QLatin1Char(')');
    return cutToWidth(text, DisplayNameWidth);
}

QString actorFullName(ActorNameFormat format, const QString &first, const QString &middle,
                      const QString &last, int width)
{
    QString text;
    if (format == ActorNameFormat::LastFirstMiddle) {
        // The comma belongs to the last name: without one, "Ann" and "Lee" give "Ann Lee".
        if (!last.isEmpty())
            text += last + QStringLiteral(", ");
        if (!first.isEmpty())
            text += first + QLatin1Char(' ');
        text += middle;
    } else {
        if (!first.isEmpty())
            text += first + QLatin1Char(' ');
        // An empty middle name adds no second blank.
        if (!middle.isEmpty())
            text += middle + QLatin1Char(' ');
        text += last;
    }
    return cutToWidth(text, width);
}

QString directorFullName(const QString &first, const QString &last)
{
    return cutToWidth(first + QLatin1Char(' ') + last, FullNameWidth);
}

ActorNameFormat formatFromSetting(int value)
{
    // Any value other than 1 falls back to first name first.
    return value == 1 ? ActorNameFormat::LastFirstMiddle : ActorNameFormat::FirstMiddleLast;
}

} // namespace CalculatedNames
