// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CollectionListingFile.h"

#include "ExchangeDateTime.h"
#include "ExchangeReader.h"
#include "ExchangeWriter.h"
#include "ProfileTextForm.h"
#include "SafeFileName.h"
#include "ServiceFile.h"
#include "base/MovaraError.h"
#include "database/TDataMod.h"

#include <QDir>
#include <optional>

namespace {

constexpr qint32 ListingFormat = 1;
// Three strings, two integers, two date-times.
constexpr qint64 MinEntryBytes = 3 * 2 + 2 * 4 + 2 * 8;

// A blank date was written as 0; the result is then invalid (blank).
QDate readDate(ExchangeReader &reader, Col::Index column)
{
    const double value = reader.ReadDateTime();
    if (value == 0)
        return QDate();
    const ExchangeDateTime::DateAndTime when = ExchangeDateTime::split(value);
    if (!when.isValid())
        throw MovaraError(QStringLiteral("The file \"%1\" is damaged: %2 is not a valid date for field '%3'.")
                              .arg(QDir::toNativeSeparators(reader.path()))
                              .arg(value)
                              .arg(Col::name(column)));
    return when.date;
}

int readSmallInteger(ExchangeReader &reader, Col::Index column)
{
    const qint32 value = reader.ReadInteger();
    ProfileTextForm::requireSmallInteger(value, column);
    return value;
}

struct ListingEntry
{
    QString upc;
    QString loanedTo;
    QString loanedToLast;
    int collectionNumber = 0;
    int review = 0;
    QDate loanDue;
    QDate purchased;

    // A UPC longer than the column can be no row of the collection.
    bool fits() const { return upc.size() <= Width::Upc; }

    CollectionRow personalFields() const
    {
        CollectionRow row;
        row.setText(Col::UPC, upc);
        row.setText(Col::LOANED_TO, loanedTo);
        row.setText(Col::LOANED_TO_LAST, loanedToLast);
        row.setInteger(Col::COLLECTION_NUMBER, collectionNumber);
        row.setInteger(Col::REVIEW_ID, review);
        row.setDate(Col::LOANED_DUE, loanDue);
        row.setDate(Col::PURCH_DATE, purchased);
        return row;
    }
};

ListingEntry readEntry(ExchangeReader &reader)
{
    ListingEntry entry;
    entry.upc = reader.ReadString();
    SafeFileName::requireSafeUpc(entry.upc);
    entry.loanedTo = reader.ReadString();
    entry.loanedToLast = reader.ReadString();
    entry.collectionNumber = readSmallInteger(reader, Col::COLLECTION_NUMBER);
    entry.review = readSmallInteger(reader, Col::REVIEW_ID);
    entry.loanDue = readDate(reader, Col::LOANED_DUE);
    entry.purchased = readDate(reader, Col::PURCH_DATE);
    return entry;
}

} // namespace

namespace CollectionListingFile {

void ExportCollectionListing(const QString &path, TDataMod &dataMod)
{
    ExchangeWriter writer;
    writer.BeginExchangeFile(path);
    writer.WriteInteger(ListingFormat);
    writer.WriteInteger(dataMod.collectionCount());
    dataMod.forEachListingEntry([&](const TDataMod::ListingFields &row) {
        writer.WriteStringUtf8(row.upc);
        writer.WriteStringUtf8(row.loanedTo);
        writer.WriteStringUtf8(row.loanedToLast);
        writer.WriteInteger(row.collectionNumber);
        writer.WriteInteger(row.review);
        writer.WriteDateTime(ExchangeDateTime::fromDate(row.loanDue));
        writer.WriteDateTime(ExchangeDateTime::fromDate(row.purchased));
    });
    writer.EndExchangeFile();
}

ImportResult ImportCollectionListing(const QString &path, TDataMod &dataMod)
{
    if (!IsServiceFile(path))
        return ImportResult::NotServiceFile;
    ExchangeReader reader;
    reader.OpenExchangeFile(path);
    if (reader.ReadInteger() > ListingFormat)
        return ImportResult::NewerFormat;
    const qint32 count = reader.ReadInteger();
    reader.checkCount(count, MinEntryBytes);

    // One transaction: a damaged file or a crash changes no DVD.
    TDataMod::Savepoint import(dataMod);
    // Gathered and stored at the end, so the store can write its rows in its own order.
    TDataMod::PersonalFieldsStore store(dataMod);
    for (qint32 i = 0; i < count; ++i) {
        const ListingEntry entry = readEntry(reader);
        if (entry.fits())
            store.add(entry.upc, entry.loanedTo, entry.loanedToLast, entry.collectionNumber, entry.review,
                      entry.loanDue, entry.purchased);
    }
    reader.requireIntactEnd();
    store.store();
    import.keep();
    return ImportResult::Complete;
}

RefreshReport ImportCollectionListingAndRefresh(const QString &path, TDataMod &dataMod,
                                                const RetrieveProfileFn &retrieve)
{
    RefreshReport report;
    const auto refused = [&report](RefreshResult result) {
        report.result = result;
        return report;
    };
    if (!IsServiceFile(path))
        return refused(RefreshResult::NotServiceFile);
    // Read twice: once to check the whole file before the collection is
    // emptied, once to restore it. Keeping the entries between the two would
    // let a small file inflate to any amount of memory.
    const auto openEntries = [&](ExchangeReader &reader) -> std::optional<qint32> {
        reader.OpenExchangeFile(path);
        if (reader.ReadInteger() > ListingFormat)
            return std::nullopt;
        const qint32 count = reader.ReadInteger();
        reader.checkCount(count, MinEntryBytes);
        return count;
    };
    {
        ExchangeReader reader;
        const std::optional<qint32> count = openEntries(reader);
        if (!count)
            return refused(RefreshResult::NewerFormat);
        for (qint32 i = 0; i < *count; ++i)
            readEntry(reader);
        reader.requireIntactEnd();
    }

    ExchangeReader reader;
    const std::optional<qint32> count = openEntries(reader);
    if (!count)
        return refused(RefreshResult::NewerFormat);
    if (dataMod.collectionCount() > 0)
        dataMod.emptyCollection();
    report.listed = *count;
    for (qint32 i = 0; i < *count; ++i) {
        const ListingEntry entry = readEntry(reader);
        const EntryFetch fetch =
            report.result == RefreshResult::Ended || !entry.fits() ? EntryFetch::PassedOver : retrieve(entry.upc);
        if (fetch == EntryFetch::Stop)
            report.result = RefreshResult::Ended;
        // The profile file names the row it wrote; one that came in under
        // another UPC leaves this entry without its DVD.
        if (fetch == EntryFetch::Fetched && dataMod.storePersonalFields(entry.personalFields()))
            ++report.restored;
        else
            report.notRestored << entry.upc;
    }
    return report;
}

} // namespace CollectionListingFile
