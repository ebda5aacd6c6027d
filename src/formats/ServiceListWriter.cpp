// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ServiceListWriter.h"

#include "ExchangeDateTime.h"
#include "ExchangeWriter.h"
#include "base/MovaraError.h"
#include "database/CollectionRow.h"
#include "database/Vocabulary.h"

#include <functional>
#include <limits>

namespace {

// Writes the profile list and the actor, director and studio tables as exchange files. Each write
// begins the file, puts a checked count ahead of the entries and ends the file last, so an error
// on the way skips that final step. The three name tables share writeTable() and differ in the
// lambda that writes one row's names, while the profile list has a longer head and is written on
// its own. ProfileListItem::of() prepares a list entry from a collection row.
qint32 countOf(const QString &path, size_t size)
{
    if (size > size_t(std::numeric_limits<qint32>::max()))
        throw MovaraError(QStringLiteral("Too many entries for the file \"%1\".").arg(path));
    return qint32(size);
}

// The count, then each row's names.
template<typename Row>
void writeTable(const QString &path, const std::vector<Row> &rows, FileSync sync,
                const std::function<void(ExchangeWriter &, const Row &)> &writeNames)
{
    ExchangeWriter writer;
    writer.BeginExchangeFile(path, sync);
    writer.WriteInteger(countOf(path, rows.size()));
    for (const Row &row : rows)
        writeNames(writer, row);
    writer.EndExchangeFile();
}

} // namespace

ProfileListItem ProfileListItem::of(const CollectionRow &row)
{
    ProfileListItem item;
    item.upc = row.upc();
    item.title = row.name();
    if (!row.isBlank(Col::PRODUCTION_YEAR))
        item.year = QString::number(row.integer(Col::PRODUCTION_YEAR));
    item.stamp = ExchangeDateTime::fromDateAndTime(row.date(Col::TIMESTAMP_D), row.time(Col::TIMESTAMP_T));
    item.mpaa = row.integer(Col::MPAA_ID);
    // The flag starts false and stays set once one genre matches; the remaining genres are then
    // not looked up.
    for (Col::Index genre : {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3})
        item.adultGenre = item.adultGenre || row.integer(genre) == Vocabulary::GenreAdult;
    return item;
}

void WriteProfileList(const QString &path, const std::vector<ProfileListItem> &items, double listDate, FileSync sync)
{
    ExchangeWriter writer;
    writer.BeginExchangeFile(path, sync);
    // The format number. ProcessProfileList() turns away a list whose first integer is above 1, so
    // raising it shuts out that reader.
    writer.WriteInteger(1);
    writer.WriteInteger(countOf(path, items.size()));
    writer.WriteDateTime(listDate);
    for (const ProfileListItem &item : items) {
        // The fields carry no tags. readListEntry() takes them in exactly this order and with
        // these types, so a change here needs the same change there.
        writer.WriteString(item.upc);
        writer.WriteString(item.title);
        writer.WriteString(item.year);
        writer.WriteDateTime(item.stamp);
        writer.WriteInteger(item.mpaa);
        writer.WriteByte(item.adultGenre ? 1 : 0);
    }
    writer.EndExchangeFile();
}

// Three strings per row, first name first, to match the three names per entry that
// ProcessActorTable() reads.
void WriteActorTable(const QString &path, const std::vector<ActorRow> &actors, FileSync sync)
{
    writeTable<ActorRow>(path, actors, sync, [](ExchangeWriter &w, const ActorRow &a) {
        w.WriteString(a.firstName);
        w.WriteString(a.middleName);
        w.WriteString(a.lastName);
    });
}

// Two strings per row, as ProcessDirectorTable() expects; there is no middle name.
void WriteDirectorTable(const QString &path, const std::vector<DirectorRow> &directors, FileSync sync)
{
    writeTable<DirectorRow>(path, directors, sync, [](ExchangeWriter &w, const DirectorRow &d) {
        w.WriteString(d.firstName);
        w.WriteString(d.lastName);
    });
}

void WriteStudioTable(const QString &path, const std::vector<StudioRow> &studios, FileSync sync)
{
    writeTable<StudioRow>(path, studios, sync, [](ExchangeWriter &w, const StudioRow &s) { w.WriteString(s.name); });
}
