// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The collection listing (.dcl), imported plain (mode bit 1 clear) or in the
// refresh form (bit 1 set), where each retrieval adds the DVD by hand and
// bit 2 makes every fourth retrieval fail, bit 3 every third one pass over
// (the service has no such profile).
#include "FuzzSupport.h"
#include "database/CollectionRow.h"
#include "database/Columns.h"
#include "formats/CollectionListingFile.h"

namespace {

void addTitle(const QString &upc)
{
    CollectionRow row;
    row.setText(Col::UPC, upc);
    row.setText(Col::NAME, QStringLiteral("Fuzzed"));
    Fuzz::dataModule().insertCollection(row);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Two DVDs in the collection, for the entries to land on.
    static const bool titles = [] {
        Fuzz::expectingMovaraErrors([] {
            addTitle(QStringLiteral("0123456789"));
            addTitle(QStringLiteral("9876543210"));
        });
        return true;
    }();
    Q_UNUSED(titles)
    const QByteArray input = Fuzz::bytesOf(data, size);
    if (input.isEmpty())
        return 0;
    const bool refresh = input[0] & 2;
    const bool failing = input[0] & 4;
    const bool passingOver = input[0] & 8;
    const QString path = Fuzz::writeInput(QStringLiteral("listing.dcl"), Fuzz::exchangeFileOf(input));
    Fuzz::inRolledBackTransaction([&] {
        if (!refresh) {
            CollectionListingFile::ImportCollectionListing(path, Fuzz::dataModule());
            return;
        }
        int retrievals = 0;
        using CollectionListingFile::EntryFetch;
        CollectionListingFile::ImportCollectionListingAndRefresh(path, Fuzz::dataModule(), [&](const QString &upc) {
            ++retrievals;
            if (failing && retrievals % 4 == 0)
                return EntryFetch::Stop;
            if (passingOver && retrievals % 3 == 0)
                return EntryFetch::PassedOver;
            if (!Fuzz::dataModule().findCollection(upc))
                addTitle(upc);
            return EntryFetch::Fetched;
        });
    });
    return 0;
}
