// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// Where the catalogue lives and how a new one is made.
namespace Catalogue {
inline const QString Alias = QStringLiteral("movara");
inline const QString DatabaseName = QStringLiteral("dvddb");

// The catalogue file the alias stands for: the application folder + "dvddb".
// Throws MovaraError for an alias that is not known.
QString resolveAlias(const QString &alias, const QString &applicationFolder);

// The schema file's text: the seven tables and their indexes.
QString schemaText();

// Creates an empty catalogue at path when no file exists there; returns true
// when it made one. The file appears under its name only when complete.
// Throws MovaraError with the store's message when it cannot be made.
bool provisionIfMissing(const QString &path);
}
