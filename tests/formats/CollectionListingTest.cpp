// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "FieldStreamBuilder.h"
#include "FormatsTestSupport.h"
#include "formats/CollectionListingFile.h"
#include "formats/ExchangeDateTime.h"

#include <malloc.h>

namespace {

using namespace CollectionListingFile;

// Tests the listing file that carries the personal data of DVDs, such as borrowers, loan and
// purchase dates, review and collection number, out of a catalogue and back in. Tests fill a
// temporary catalogue, export it or build a listing by hand, then compare the bytes or the rows
// that result. Import is expected to touch only DVDs already in the catalogue, and to leave them
// unchanged when the file is refused or damaged. The refresh form instead empties the catalogue
// and asks a callback to fetch each listed DVD before its personal data is restored. The last,
// parameterized test feeds in listings with impossible counts or values.
class CollectionListingTest : public ::testing::Test
{
protected:
    // Must stay the first member: dm and file are initialised from it, in order of declaration.
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    QString file = db.home().file(QStringLiteral("EXPORT/collection.dcl"));

    // Runs before each test, so that the folder of file is there; an export into a missing folder
    // fails.
    void SetUp() override { db.home().folders().createWorkingFolders(); }

    // A DVD with all its personal columns filled, so that a column an import clears or leaves
    // alone shows up in a comparison. Its collection number is 12, the last argument of title.
    CollectionRow lent(const QString &upc, const QString &name)
    {
        CollectionRow r = CatalogueFixture::title(upc, name, 1990, 12);
        r.setText(Col::LOANED_TO, QStringLiteral("Ann"));
        r.setText(Col::LOANED_TO_LAST, QStringLiteral("Bob"));
        r.setInteger(Col::REVIEW_ID, 7);
        r.setDate(Col::LOANED_DUE, QDate(2026, 12, 24));
        r.setDate(Col::PURCH_DATE, QDate(1999, 2, 3));
        return r;
    }

    // The DVD must exist, as value() throws on an empty optional.
    CollectionRow row(const QString &upc) { return dm.findCollection(upc).value(); }
};

TEST_F(CollectionListingTest, ExportWritesEveryDvdInTitleOrderAndKeepsTheCurrentOne)
{
    // Inserted from last to first, so the order of insertion cannot pass for title order.
    for (int i = 250; i >= 1; --i) {
        // The titles run T001, t002, T003 and so on. An order that minded case would put all the T
        // titles before the t ones, so the expected sequence holds only if case is ignored.
        const QString name = QStringLiteral("%1%2").arg(i % 2 ? QStringLiteral("T") : QStringLiteral("t")).arg(i, 3, 10, QLatin1Char('0'));
        CollectionRow r = CatalogueFixture::title(QStringLiteral("U%1").arg(i, 9, 10, QLatin1Char('0')), name, 0, i);
        // One row in the middle carries full personal data, and so collection number 12 instead of
        // 100.
        if (i == 100)
            r = lent(r.upc(), name);
        dm.insertCollection(r);
    }
    dm.reopenCollectionQuery();
    // Puts the current record in the middle of the catalogue; the export walks all the rows and
    // has to leave it there.
    ASSERT_TRUE(dm.qryCollection().locate(QStringLiteral("U000000123")));
    ExportCollectionListing(file, dm);
    EXPECT_EQ(dm.qryCollection().currentUpc(), QStringLiteral("U000000123"));

    FieldStreamBuilder expected;
    // The stream starts with the format number, 1, and the number of entries.
    expected.integer(1).integer(250);
    for (int i = 1; i <= 250; ++i) {
        const QByteArray upc = QStringLiteral("U%1").arg(i, 9, 10, QLatin1Char('0')).toLatin1();
        // An entry holds the UPC, the borrower, the last borrower, the collection number, the
        // review, the due date and the purchase date, in this order. A blank date is written as 0.
        if (i == 100)
            expected.string(upc).string("Ann").string("Bob").integer(12).integer(7)
                .dateTime(ExchangeDateTime::fromDate(QDate(2026, 12, 24)))
                .dateTime(ExchangeDateTime::fromDate(QDate(1999, 2, 3)));
        else
            expected.string(upc).string("").string("").integer(i).integer(0).dateTime(0).dateTime(0);
    }
    // The streams are compared inside EXPECT_TRUE, so a failure does not print both of them in
    // full.
    EXPECT_TRUE(Fixtures::fieldStreamOf(fileBytes(file)) == expected.data());
}

TEST_F(CollectionListingTest, ADvdNeverLentOrReviewedIsTwoEmptyTextsTwoZerosAndTwoZeroDates)
{
    db.addTitle(QStringLiteral("0123456789"), QStringLiteral("Plain"));
    ExportCollectionListing(file, dm);
    // Pins the layout byte by byte, low byte first: format 1 and count 1 in four bytes each, then
    // the text length 0a00 = 10 in two bytes before the ten digits. Two empty texts are a bare
    // length of 0, the two numbers take four bytes each and the two dates eight.
    EXPECT_EQ(Fixtures::fieldStreamOf(fileBytes(file)).toHex(),
              QByteArray("01000000" "01000000" "0a00" "30313233343536373839" "0000" "0000" "00000000" "00000000"
                         "0000000000000000" "0000000000000000"));
}

TEST_F(CollectionListingTest, ExportToAFolderThatDoesNotExistFailsAndWritesNothing)
{
    db.addTitle(QStringLiteral("1"), QStringLiteral("One"));
    EXPECT_TRUE(errorOf([&] { ExportCollectionListing(db.home().file(QStringLiteral("nowhere/x.dcl")), dm); })
                    .startsWith(QStringLiteral("Cannot create file")));
}

TEST_F(CollectionListingTest, AnExportOverASymbolicLinkReplacesTheLinkNotItsFile)
{
    db.addTitle(QStringLiteral("0123456789"), QStringLiteral("Plain"));
    const QString outside = db.home().file(QStringLiteral("not-an-export.txt"));
    Fixtures::writeFile(outside, "the owner's notes");
    // The export path is now a link to a file with other content. Writing through it would
    // overwrite the notes, so the export has to put a new file in place of the link.
    ASSERT_TRUE(QFile::link(outside, file));
    ExportCollectionListing(file, dm);
    EXPECT_EQ(fileBytes(outside), QByteArray("the owner's notes"));
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    // The file that replaced the link must be a whole listing, not just something that is no
    // longer a link.
    EXPECT_EQ(ImportCollectionListing(file, dm), ImportResult::Complete);
}

TEST_F(CollectionListingTest, ImportCopiesThePersonalDataOntoTheDvdsThereAre)
{
    dm.insertCollection(CatalogueFixture::title(QStringLiteral("A"), QStringLiteral("Alpha"), 1999, 3));
    dm.insertCollection(lent(QStringLiteral("B"), QStringLiteral("Bravo")));
    dm.insertCollection(lent(QStringLiteral("Z"), QStringLiteral("Not listed")));
    Fixtures::ListingFile listing;
    // A and B are in the catalogue, while X1, X2 and X3 are not and stand before, between and
    // after them, so skipping an entry must not disturb the reading of the next. Z is in the
    // catalogue but not listed.
    listing.entries = {
        {"X1", "Nobody", "", 1, 1, 1.0, 1.0},
        {"A", "Carol", "Dave", 40, 9, ExchangeDateTime::fromDate(QDate(2027, 1, 5)), ExchangeDateTime::fromDate(QDate(2020, 7, 8))},
        {"X2", "", "", 0, 0, 0, 0},
        {"B", "", "", 0, 0, 0, 0},
        {"X3", "", "", 0, 0, 0, 0},
    };
    Fixtures::writeExchangeFile(file, listing.fieldStream());
    EXPECT_EQ(ImportCollectionListing(file, dm), ImportResult::Complete);

    const CollectionRow a = row(QStringLiteral("A"));
    EXPECT_EQ(a.text(Col::LOANED_TO), QStringLiteral("Carol"));
    EXPECT_EQ(a.text(Col::LOANED_TO_LAST), QStringLiteral("Dave"));
    EXPECT_EQ(a.integer(Col::COLLECTION_NUMBER), 40);
    EXPECT_EQ(a.integer(Col::REVIEW_ID), 9);
    EXPECT_EQ(a.date(Col::LOANED_DUE), QDate(2027, 1, 5));
    EXPECT_EQ(a.date(Col::PURCH_DATE), QDate(2020, 7, 8));
    EXPECT_EQ(a.integer(Col::PRODUCTION_YEAR), 1999);  // the catalogue columns stay

    const CollectionRow b = row(QStringLiteral("B"));
    // B had a borrower and dates before the import. An empty entry therefore clears the personal
    // data instead of leaving the old values.
    EXPECT_TRUE(b.isBlank(Col::LOANED_TO));
    EXPECT_TRUE(b.isBlank(Col::LOANED_DUE));  // a zero date leaves the column blank
    EXPECT_TRUE(b.isBlank(Col::PURCH_DATE));
    EXPECT_EQ(b.integer(Col::COLLECTION_NUMBER), 0);

    // A DVD the listing does not name keeps its whole row.
    EXPECT_EQ(row(QStringLiteral("Z")), lent(QStringLiteral("Z"), QStringLiteral("Not listed")));
    // Still the three DVDs inserted above: entries without a DVD add none.
    EXPECT_EQ(dm.collectionCount(), 3);
}

TEST_F(CollectionListingTest, AnExportedListingRestoresThePersonalData)
{
    for (int i = 0; i < 20; ++i) {
        // Blank numbers travel as 0 and come back as 0.
        CollectionRow r = i % 3 ? lent(QString::number(i), QStringLiteral("N%1").arg(i))
                                : CatalogueFixture::title(QString::number(i), QStringLiteral("N%1").arg(i), 0, i + 1);
        // The title rows have no review yet. As a blank would come back as 0, it is set to 0
        // beforehand, or the snapshots would differ after a correct import.
        if (i % 3 == 0)
            r.setInteger(Col::REVIEW_ID, 0);
        dm.insertCollection(r);
    }
    const QStringList before = catalogueSnapshot(dm);
    ExportCollectionListing(file, dm);
    dm.forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &r) {
        // The row passed in is const, so the columns are blanked in a copy, which is then stored
        // over the original.
        CollectionRow wiped = r;
        for (Col::Index c : {Col::LOANED_TO, Col::LOANED_TO_LAST, Col::LOANED_DUE, Col::PURCH_DATE, Col::REVIEW_ID,
                             Col::COLLECTION_NUMBER})
            wiped.setBlank(c);
        dm.storeCollection(wiped);
    });
    // Proves that the wipe changed the catalogue; otherwise the last comparison could pass without
    // the import restoring anything.
    ASSERT_NE(catalogueSnapshot(dm), before);
    EXPECT_EQ(ImportCollectionListing(file, dm), ImportResult::Complete);
    EXPECT_EQ(catalogueSnapshot(dm), before);
}

TEST_F(CollectionListingTest, AFileThatIsNotWellFormedOrOfALaterFormatChangesNothing)
{
    dm.insertCollection(lent(QStringLiteral("A"), QStringLiteral("Alpha")));
    const QStringList before = catalogueSnapshot(dm);
    Fixtures::ListingFile listing;
    // This entry would clear the loan data of A if either file were imported, so the closing
    // snapshot would show it.
    listing.entries = {{"A", "", "", 0, 0, 0, 0}};
    QByteArray bytes = Fixtures::exchangeFile(listing.fieldStream());
    // Changing the first byte is enough for the file not to be recognised. That is reported as a
    // result, the same as for a missing file, and not as an error.
    bytes[0] = char(bytes[0] + 1);
    Fixtures::writeFile(file, bytes);
    EXPECT_EQ(ImportCollectionListing(file, dm), ImportResult::NotServiceFile);
    EXPECT_EQ(ImportCollectionListing(db.home().file(QStringLiteral("missing.dcl")), dm), ImportResult::NotServiceFile);
    // The file is well formed this time and differs only in its format number, one above the 1
    // that the export writes.
    listing.format = 2;
    Fixtures::writeExchangeFile(file, listing.fieldStream());
    EXPECT_EQ(ImportCollectionListing(file, dm), ImportResult::NewerFormat);
    EXPECT_EQ(catalogueSnapshot(dm), before);
}

TEST_F(CollectionListingTest, ADamagedEndStopsWithAnErrorAndChangesNoDvd)
{
    db.addTitle(QStringLiteral("A"), QStringLiteral("Alpha"));
    const QStringList before = catalogueSnapshot(dm);
    Fixtures::ListingFile listing;
    // This entry changes a DVD that exists, so there is something to undo when the damage is found
    // at the end.
    listing.entries = {{"A", "Carol", "", 5, 1, 0, 0}};
    // Enough entries that the stream's end is read after the first ones were stored.
    for (int i = 0; i < 5000; ++i)
        listing.entries.append({"X" + QByteArray::number(i), "", "", i, 0, double(i), 0});
    QByteArray bytes = Fixtures::exchangeFile(listing.fieldStream());
    bytes[bytes.size() - 1] = char(bytes[bytes.size() - 1] ^ 0x10);  // the Adler-32 check fails
    Fixtures::writeFile(file, bytes);
    EXPECT_TRUE(errorOf([&] { ImportCollectionListing(file, dm); }).contains(QStringLiteral("is damaged")));
    // Carol was to be stored for A before the bad checksum was reached, so an equal snapshot means
    // the import was rolled back. The transaction must be closed too, or later changes would fall
    // into it.
    EXPECT_EQ(catalogueSnapshot(dm), before);
    EXPECT_FALSE(dm.inTransaction());
}

// Heap in use right now: small blocks and the large ones mapped on their own.
size_t heapInUse()
{
    // A glibc call; its fields are size_t, where those of the older mallinfo are int and can wrap
    // on a large heap.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST_F(CollectionListingTest, TheRefreshFormKeepsNoEntriesButTheOneItIsRestoring)
{
    // Two long borrower texts per entry: a few hundred bytes of zlib stand for
    // a quarter megabyte of text once read.
    Fixtures::ListingFile listing;
    // 200 entries x 2 x 65535 bytes make about 26 million bytes of text, far above the limit
    // checked at the end, so keeping all the entries in memory would fail the test.
    for (int i = 0; i < 200; ++i)
        listing.entries.append({"U" + QByteArray::number(i), QByteArray(65535, 'a'), QByteArray(65535, 'b'), i, 0, 0, 0});
    Fixtures::writeExchangeFile(file, listing.fieldStream());
    ASSERT_LT(QFileInfo(file).size(), 200 * 1024);
    // Releases the test's own copy of the texts before the first measurement, so that it counts in
    // neither figure.
    listing = {};

    const size_t before = heapInUse();
    size_t during = 0;
    QStringList asked;
    const RefreshReport report = ImportCollectionListingAndRefresh(file, dm, [&](const QString &upc) {
        // Measured inside the callback, while the import is under way, keeping the highest of the
        // readings.
        during = std::max(during, heapInUse());
        asked << upc;
        // The size is taken after the UPC is added: U0 gives 1 and U1 gives 2, both Fetched, and
        // U2 gives 3, which stops.
        return asked.size() < 3 ? EntryFetch::Fetched : EntryFetch::Stop;
    });
    EXPECT_EQ(report.result, RefreshResult::Ended);
    EXPECT_EQ(asked, (QStringList{"U0", "U1", "U2"}));
    // The sizes are unsigned, so min keeps the difference at 0 instead of wrapping if the heap
    // shrank. The limit is 8 x 1048576 bytes.
    EXPECT_LT(during - std::min(during, before), size_t(8) << 20);
}

TEST_F(CollectionListingTest, TheRefreshFormGoesOnPastAnEntryPassedOverAndListsWhatWasNotRestored)
{
    dm.insertCollection(CatalogueFixture::title(QStringLiteral("OLD"), QStringLiteral("Emptied first")));
    Fixtures::ListingFile listing;
    listing.entries = {{"A", "Carol", "", 5, 1, 0, 0},
                       {"HAND", "", "", 6, 0, 0, 0},
                       {"C", "", "", 7, 0, 0, 0},
                       {"D", "", "", 8, 0, 0, 0}};
    Fixtures::writeExchangeFile(file, listing.fieldStream());
    QStringList asked;
    const RefreshReport report = ImportCollectionListingAndRefresh(file, dm, [&](const QString &upc) {
        asked << upc;
        if (upc == QStringLiteral("A")) {
            // Stands in for fetching the DVD. The row has to be in the catalogue before Fetched is
            // returned, as the personal data is then put onto it.
            dm.insertCollection(CatalogueFixture::title(upc, QStringLiteral("Alpha")));
            return EntryFetch::Fetched;
        }
        // PassedOver skips this one entry and the next is still asked for; Stop ends the asking,
        // here at C.
        return upc == QStringLiteral("HAND") ? EntryFetch::PassedOver : EntryFetch::Stop;
    });

    EXPECT_EQ(asked, (QStringList{"A", "HAND", "C"})) << "nothing is fetched after the stop";
    EXPECT_EQ(report.result, RefreshResult::Ended);
    // D counts as listed though it was never asked for. The 4 entries are the 1 restored and the 3
    // not restored: HAND passed over, C at the stop and D after it.
    EXPECT_EQ(report.listed, 4);
    EXPECT_EQ(report.restored, 1);
    EXPECT_EQ(report.notRestored, (QStringList{"HAND", "C", "D"}));
    // Only A is left, so OLD was removed although the listing does not name it.
    EXPECT_EQ(dm.collectionCount(), 1);
    EXPECT_EQ(row(QStringLiteral("A")).text(Col::LOANED_TO), QStringLiteral("Carol"));
}

struct HostileListing
{
    // Also used as the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores, and it must be unique in the table.
    const char *name;
    // A function, so a listing is built when its test runs and not when the table is set up.
    std::function<Fixtures::ListingFile()> listing;
    // A part of the expected message, not the whole of it.
    const char *error;
};

// A listing of format 1. A given count is written in place of the real number of entries, which
// lets the header disagree with what follows.
Fixtures::ListingFile listingOf(std::optional<qint32> count, QList<Fixtures::ListingEntry> entries)
{
    return Fixtures::ListingFile{1, std::move(entries), count};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileListing. Without it a failure would show the raw bytes of the parameter.
void PrintTo(const HostileListing &c, std::ostream *os) { *os << c.name; }

// CollectionListingTest already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class HostileListingTest : public CollectionListingTest, public ::testing::WithParamInterface<HostileListing>
{
};

TEST_P(HostileListingTest, IsRefusedWithAClearError)
{
    dm.insertCollection(lent(QStringLiteral("A"), QStringLiteral("Alpha")));
    Fixtures::writeExchangeFile(file, GetParam().listing().fieldStream());
    const QString error = errorOf([&] { ImportCollectionListing(file, dm); });
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().error))) << error.toStdString();
    // Most of the listings name A with borrower "x", so an unchanged row shows that nothing of a
    // refused listing was kept.
    EXPECT_EQ(row(QStringLiteral("A")), lent(QStringLiteral("A"), QStringLiteral("Alpha")));
}

INSTANTIATE_TEST_SUITE_P(
    Listings, HostileListingTest,
    ::testing::Values(
        HostileListing{"HugeCount", [] { return listingOf(2000000000, {{"A", "x", "", 0, 0, 0, 0}}); }, "more than it can hold"},
        HostileListing{"NegativeCount", [] { return listingOf(-3, {}); }, "more than it can hold"},
        HostileListing{"UnsafeUpc", [] { return listingOf(std::nullopt, {{"..\\A", "x", "", 0, 0, 0, 0}}); }, "cannot be used"},
        HostileListing{"ReviewOutOfRange", [] { return listingOf(std::nullopt, {{"A", "x", "", 1, 40000, 0, 0}}); },
                       "40000 is not a valid value for field 'REVIEW_ID'"},
        HostileListing{"NotADate", [] { return listingOf(std::nullopt, {{"A", "x", "", 1, 1, 1e300, 0}}); },
                       "is not a valid date for field 'LOANED_DUE'"},
        HostileListing{"CountBeyondTheEntries",
                       [] {
                           // The count is just one more than the 5000 entries, close enough not to
                           // be refused as more than the file can hold, so the shortage is found
                           // only when the entries run out.
                           QList<Fixtures::ListingEntry> entries;
                           for (int i = 0; i < 5000; ++i)
                               entries.append({"X" + QByteArray::number(i), "", "", i, 0, double(i), 0});
                           return listingOf(5001, entries);
                       },
                       "ends before"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
