// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "NameRules.h"

#include "database/Columns.h"

namespace NameRules {

// Prepares typed names for comparing and storing and builds the refusal texts, working only on the
// strings passed in.
QString CapitalizeFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QChar first = text.at(0);
    if (first < QLatin1Char('a') || first > QLatin1Char('z'))
        return text;
    QString result = text;
    // 'a' - 'A' is 32, so 'm' (109) becomes 'M' (77).
    result[0] = QChar(first.unicode() - ('a' - 'A'));
    return result;
}

QString actorAlreadyDefined(const QString &first, const QString &middle, const QString &last)
{
    return first + QLatin1Char(' ') + middle + QLatin1Char(' ') + last + QStringLiteral(" is already defined.");
}

QString directorAlreadyDefined(const QString &first, const QString &last)
{
    return first + QLatin1Char(' ') + last + QStringLiteral(" is already defined.");
}

// The second trim is needed because the cut can fall just after a blank inside the name.
QString storedName(const QString &typed) { return cutToWidth(typed.trimmed(), Width::PersonName).trimmed(); }

} // namespace NameRules
