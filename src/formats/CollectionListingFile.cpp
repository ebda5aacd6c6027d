// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CollectionListingFile.h"

#include "ExchangeDateTime.h"
#include "ExchangeReader.h"
#include "ExchangeWriter.h"
#include "ProfileTextForm.h"
#include "SafeFileName.h"
#include "ServiceFile.h"
#include "database/TDataMod.h"
#include "shell/MovaraError.h"

#include <QDir>

namespace {

constexpr qint32 ListingFormat = 1;
// Three strings, two integers, two date-times.
constexpr qint64 MinEntryBytes = 3 * 2 + 2 * 4 + 2 * 8;

void readDate(ExchangeReader &reader, CollectionRow &row, Col::Index column)
{
    const double value = reader.ReadDateTime();
    if (value == 0) {
        row.setBlank(column);  // what a blank date was written as
        return;
    }
    const ExchangeDateTime::DateAndTime when = ExchangeDateTime::split(value);
    if (!when.isValid())
        throw MovaraError(QStringLiteral("The file \"%1\" is damaged: %2 is not a valid date for field '%3'.")
                              .arg(QDir::toNativeSeparators(reader.path()))
                              .arg(value)
                              .arg(Col::name(column)));
    row.setDate(column, when.date);
}

void readSmallInteger(ExchangeReader &reader, CollectionRow &row, Col::Index column)
{
    const qint32 value = reader.ReadInteger();
    ProfileTextForm::requireSmallInteger(value, column);
    row.setInteger(column, value);
}

} // namespace

namespace CollectionListingFile {

void ExportCollectionListing(const QString &path, TDataMod &dataMod)
{
    ExchangeWriter writer;
    writer.BeginExchangeFile(path);
    writer.WriteInteger(ListingFormat);
    writer.WriteInteger(dataMod.collectionCount());
    dataMod.forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &row) {
        writer.WriteString(row.upc());
        writer.WriteString(row.text(Col::LOANED_TO));
        writer.WriteString(row.text(Col::LOANED_TO_LAST));
        writer.WriteInteger(row.integer(Col::COLLECTION_NUMBER));
        writer.WriteInteger(row.integer(Col::REVIEW_ID));
        writer.WriteDateTime(ExchangeDateTime::fromDate(row.date(Col::LOANED_DUE)));
        writer.WriteDateTime(ExchangeDateTime::fromDate(row.date(Col::PURCH_DATE)));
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

    dataMod.keepingWhatIsStored([&] {
        for (qint32 i = 0; i < count; ++i) {
            const QString upc = reader.ReadString();
            SafeFileName::requireSafeUpc(upc);
            CollectionRow row;
            row.setText(Col::LOANED_TO, reader.ReadString());
            row.setText(Col::LOANED_TO_LAST, reader.ReadString());
            readSmallInteger(reader, row, Col::COLLECTION_NUMBER);
            readSmallInteger(reader, row, Col::REVIEW_ID);
            readDate(reader, row, Col::LOANED_DUE);
            readDate(reader, row, Col::PURCH_DATE);
            // A UPC longer than the column can be no row of the collection.
            if (upc.size() > Width::Upc)
                continue;
            row.setText(Col::UPC, upc);
            dataMod.storePersonalFields(row);
        }
        reader.requireIntactEnd();
    });
    return ImportResult::Complete;
}

} // namespace CollectionListingFile
