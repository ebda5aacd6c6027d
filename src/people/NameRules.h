// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// The texts and small rules the name dialogs of actors and directors share.
namespace NameRules {

inline const QString LastNameRequired = QStringLiteral("Last name is required.");

// The text with its first character upper-cased when it is one of a to z;
// the rest, and any other first character, unchanged.
QString CapitalizeFirst(const QString &text);

// first + " " + middle + " " + last + " is already defined." (an empty middle
// name leaves two blanks).
QString actorAlreadyDefined(const QString &first, const QString &middle, const QString &last);
// first + " " + last + " is already defined."
QString directorAlreadyDefined(const QString &first, const QString &last);

// A typed name as it is compared and stored: trimmed, cut to the name column's width.
QString storedName(const QString &typed);
}
