// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// The names the program and the companion tool go by. Both set the
// organisation and application names at start, so the user's data folder
// (QStandardPaths::AppDataLocation) is the same folder for both.
namespace ProgramIdentity {
inline const QString Organization = QStringLiteral("Quillmark Software");
inline const QString Application = QStringLiteral("Movara");
// The desktop entry's and the AppStream component's name.
inline const QString DesktopId = QStringLiteral("org.quillmark.Movara");

// Sets the organisation and application names of the running QCoreApplication.
void apply();
}
