// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>

// Where the catalogue lives and how a new one is made.
namespace Catalogue {
inline const QString Alias = QStringLiteral("movara");
inline const QString DatabaseName = QStringLiteral("dvddb");

// The catalogue file the alias stands for: the application folder + "dvddb".
// Throws MovaraError for an alias that is not known.
QString resolveAlias(const QString &alias, const QString &applicationFolder);

// The seven tables, in schema order.
inline const QStringList TableNames{QStringLiteral("collection"), QStringLiteral("actors"),
                                    QStringLiteral("actorassgn"), QStringLiteral("studios"),
                                    QStringLiteral("directproduce"), QStringLiteral("onlinelist"),
                                    QStringLiteral("registeredusers")};

// The schema file's text: the seven tables and their indexes.
QString schemaText();

// What the user is told when there is no catalogue file at path: its name and
// how to make an empty one.
QString missingText(const QString &path);
// What the user is told when the file at path is no usable catalogue; fault
// says what is wrong. The file is left as it is.
QString unusableText(const QString &path, const QString &fault);

// Creates an empty catalogue at path when no file exists there; returns true
// when it made one. The file appears under its name only when complete.
// Throws MovaraError with the store's message when it cannot be made.
bool provisionIfMissing(const QString &path);
}
