// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>

class QSqlError;

namespace SqlText {
// The store's own message for an error, as the user is shown it.
QString errorText(const QSqlError &error);
// Splits a schema text into statements at ";" line ends, dropping "--" comments.
QStringList splitStatements(const QString &script);
// A text bound to a NOT NULL column: cut to width (0 = no limit), never null.
QString boundText(const QString &text, int width = 0);
// The pattern for `LIKE ? ESCAPE '\'` that matches the texts holding `text`
// anywhere: its "%", "_" and "\" stand for themselves.
QString likeContaining(const QString &text);
}
