// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <functional>

class AddList;
class TDataMod;
struct AddListRow;

namespace AddListFetch {

// Fetches the DVDs of the add list from the first row on (`retrieve` fetches
// one profile with its images, false when it ended early) and gives each
// fetched profile the collection number and review chosen for it. A fetched
// row leaves the list at once, so when a retrieval ends early (false) or an
// error is thrown (MovaraError of the store or the transfer) the list holds
// exactly the rows not fetched; the fetched ones stay in the collection. A
// retrieval that throws after its profile went into the collection counts
// as fetched.
// True when every row was fetched; the list is then empty.
bool FetchAll(AddList &list, const std::function<bool(const QString &upc)> &retrieve, TDataMod &dataMod);

// Stores a chosen "Num" as COLLECTION_NUMBER and a chosen review as REVIEW_ID
// of the collection row with the row's UPC (each read as a decimal integer,
// 0 when it is not one); empty cells leave the stored values. Throws
// MovaraError when the number does not fit the column.
void ApplyPersonal(const AddListRow &row, TDataMod &dataMod);

} // namespace AddListFetch
