// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SqlText.h"

#include "Columns.h"

#include <QSqlError>

namespace SqlText {

QString errorText(const QSqlError &error)
{
    // The database's text wins over the driver's; the fixed sentence stands in when both are
    // blank.
    const QString database = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (!database.isEmpty())
        return database;
    return driver.isEmpty() ? QStringLiteral("Unknown database error.") : driver;
}

QStringList splitStatements(const QString &script)
{
    QStringList statements;
    QString current;
    for (const QString &rawLine : script.split(QLatin1Char('\n'))) {
        // A statement ends where a trimmed line ends in ";". One in mid-line does not split: "a;
        // b;" stays a single statement, and "a; -- note" runs on into the next line.
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QStringLiteral("--")))
            continue;
        // The line end is kept so that a comment behind some SQL does not swallow the following
        // line.
        current += line + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            statements << current.trimmed();
            current.clear();
        }
    }
    // A last statement without ";" is still given.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

QString boundText(const QString &text, int width)
{
    // A null QString would be bound as NULL, which the column refuses; this literal is empty but
    // not null.
    return text.isNull() ? QStringLiteral("") : cutToWidth(text, width);
}

QString likeContaining(const QString &text)
{
    QString pattern;
    pattern.reserve(text.size() + 4);
    pattern += QLatin1Char('%');
    for (const QChar c : text) {
        // The escape character itself is escaped as well: "50%_a" becomes "%50\%\_a%".
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

} // namespace SqlText
