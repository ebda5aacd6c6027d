// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AddDvdRules.h"

#include "formats/SafeFileName.h"

namespace AddDvdRules {

UpcCheck checkUpc(const QString &boxText, bool typedIn,
                  const std::function<std::optional<QString>(const QString &upc)> &ownedTitle)
{
    UpcCheck check;
    check.upc = boxText.trimmed();
    // A typed UPC names the profile's cover and exchange files, so it may not
    // hold what a file name cannot.
    if (typedIn && (check.upc.size() < TypedInUpcLength || !SafeFileName::isSafe(check.upc))) {
        check.message = UpcNotValid;
        return check;
    }
    if (const std::optional<QString> title = ownedTitle(check.upc)) {
        check.message = AlreadyOwnedPrefix + *title;
        return check;
    }
    check.next = typedIn ? Next::VerifyTypedIn : Next::LookUpOnService;
    return check;
}

bool verificationMatches(const std::optional<QString> &answer, const QString &boxText)
{
    return answer.value_or(QString()) == boxText;
}

CollectionRow typedInRow(const QString &upc, int defaultRegion)
{
    CollectionRow row;
    row.setText(Col::UPC, upc);
    row.setInteger(Col::REVIEW_ID, 0);
    row.setInteger(Col::REGION, defaultRegion);
    return row;
}

int NextCollectionNumber(const std::vector<int> &ascendingNumbers)
{
    int counter = 1;
    for (int number : ascendingNumbers) {
        if (counter < number)
            break;
        ++counter;
    }
    return counter;
}

} // namespace AddDvdRules
