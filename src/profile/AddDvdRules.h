// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/CollectionRow.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The rules of adding a DVD: the checks of the UPC the owner types, the
// verification, the defaults of a row typed in by hand and the proposed
// collection number.
namespace AddDvdRules {

constexpr int TypedInUpcLength = 10;

enum class Next {
    Refused,         // a message is shown; the dialog stays open
    VerifyTypedIn,   // ask for the UPC again, then type the profile in
    LookUpOnService  // refresh the online list, then look the UPC up there
};

struct UpcCheck
{
    Next next = Next::Refused;
    QString upc;      // the box's text without leading and trailing blanks
    QString message;  // the error, when refused
};

// The checks in order: the length and the characters a file name cannot
// hold (typed-in path only), then a UPC the collection already holds
// (ownedTitle gives that row's title, exact match).
UpcCheck checkUpc(const QString &boxText, bool typedIn,
                  const std::function<std::optional<QString>(const QString &upc)> &ownedTitle);

// The second entry must be exactly the box's text; a cancelled box answers
// the empty text.
bool verificationMatches(const std::optional<QString> &answer, const QString &boxText);

// A row entered by hand: its UPC, review 0, the default region; every other
// column blank.
CollectionRow typedInRow(const QString &upc, int defaultRegion);

// The walk over the collection numbers in ascending order (blank as 0): a
// counter from 1 stops at the first number above it, and grows by one for
// every other row. The first gap, or one past the highest; each number of 0
// or below and each duplicate moves it one further.
int NextCollectionNumber(const std::vector<int> &ascendingNumbers);

inline const QString UpcNotValid = QStringLiteral("UPC is not valid");
inline const QString AlreadyOwnedPrefix = QStringLiteral("That UPC is already in your collection for\r");
inline const QString VerifyCaption = QStringLiteral("Verify UPC");
inline const QString VerifyPrompt = QStringLiteral("Please verify UPC:");
inline const QString VerificationMismatch = QStringLiteral("UPC verification does not match.");
inline const QString ImportFailed = QStringLiteral("DVD Import failed.");
inline const QString NotOnService = QStringLiteral(
    "This selection is not yet available from Quillmark Software.\rIf you choose to input manually, you may also "
    "choose to\rcontribute your work for other users to share.");

} // namespace AddDvdRules
