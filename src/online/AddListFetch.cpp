// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AddListFetch.h"

#include "AddList.h"
#include "database/TDataMod.h"
#include "profile/ProfileEditRules.h"

namespace AddListFetch {

bool FetchAll(AddList &list, const std::function<bool(const QString &upc)> &retrieve, TDataMod &dataMod)
{
    const TDataMod::CommitBatch batch(dataMod);
    while (!list.isEmpty()) {
        const AddListRow row = list.row(0);
        bool fetched = false;
        try {
            fetched = retrieve(row.upc);
        } catch (...) {
            // An error after the profile went in (its image bundle) still
            // leaves a fetched DVD.
            if (dataMod.findCollection(row.upc)) {
                list.remove(0);
                ApplyPersonal(row, dataMod);
            }
            throw;
        }
        if (!fetched)
            return false;
        list.remove(0);
        ApplyPersonal(row, dataMod);
    }
    return true;
}

void ApplyPersonal(const AddListRow &row, TDataMod &dataMod)
{
    if (row.num.isEmpty() && row.review.isEmpty())
        return;
    // The profile file names the row it wrote; one that came in under
    // another UPC has nothing to take.
    std::optional<CollectionRow> stored = dataMod.findCollection(row.upc);
    if (!stored)
        return;
    if (!row.num.isEmpty())
        stored->setInteger(Col::COLLECTION_NUMBER,
                           ProfileEditRules::fittedToInt16(ProfileEditRules::decimalOrZero(row.num),
                                                           Col::name(Col::COLLECTION_NUMBER)));
    if (!row.review.isEmpty())
        stored->setInteger(Col::REVIEW_ID, ProfileEditRules::decimalOrZero(row.review));
    dataMod.storePersonalFields(*stored);
}

} // namespace AddListFetch
