// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// The calculated display names of the catalogue.
namespace CalculatedNames {

enum class ActorNameFormat : int { FirstMiddleLast = 0, LastFirstMiddle = 1 };

constexpr int DisplayNameWidth = 47;
constexpr int CreditsFullNameWidth = 75;
constexpr int FullNameWidth = 50;

// NAME, or NAME + " (" + year + ")" when the year is shown and not 0.
QString displayName(const QString &name, int productionYear, bool showYear);

// Format 0: "First Middle Last" (each followed by a blank when not empty).
// Format 1: "Last, First Middle" (last followed by ", ", first by a blank).
// width 0 = not cut (the actor filter compares the uncut name).
QString actorFullName(ActorNameFormat format, const QString &first, const QString &middle,
                      const QString &last, int width);

// FIRST_NAME, a blank, LAST_NAME, always with the blank; cut to 50.
QString directorFullName(const QString &first, const QString &last);

ActorNameFormat formatFromSetting(int value);
}
