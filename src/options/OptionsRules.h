// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// The rules of the Options dialog that do not depend on its controls.
namespace OptionsRules {

constexpr int NumberBoxMinimum = 0;
constexpr int NumberBoxMaximum = 20;

// A number box's text as a decimal integer (0 when it is not one, blanks
// around it allowed), brought into 0..20.
int clampNumberBox(const QString &text);

// At least one part of the adult definition is active: an MPAA level above
// 0 ("None") or the "Adult" genre.
bool adultDefinitionValid(int pcADMPAA, bool pcADGenre);

// ImageQuality from the three radio buttons: 1 when Medium is chosen, else 2
// when High is chosen, else 0.
int imageQualityFrom(bool medium, bool high);

// ConnectWhen from the connection choices: 0 when the user makes the
// connection, else 1 for "At startup" and 2 for anything else.
int connectWhenFrom(bool dialUp, bool atStartup);

inline const QString AdultDefinitionInvalidMessage =
    QStringLiteral("Adult definition is invalid.  You must specify a definition.");
inline const QString RefreshListingQuestion = QStringLiteral(
    "To apply adult rules to online listing, the listing must be refreshed from QMS.\rRefresh the listing now?");
inline const QString PasswordMismatchMessage = QStringLiteral("Password verification does not match.");
inline const QString EmptyPasswordQuestion = QStringLiteral("No password specified.  Remove parental control?");
inline const QString RemoveParentalControlQuestion = QStringLiteral("Remove parental control?  Are you sure?");
inline const QString ResetPasswordQuestion = QStringLiteral("Reset parental control password to system default?");

}
