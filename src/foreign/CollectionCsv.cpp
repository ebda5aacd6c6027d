// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CollectionCsv.h"

#include "CsvTable.h"
#include "ForeignRecord.h"
#include "ForeignValues.h"
#include "base/ReplacingFile.h"
#include "database/TDataMod.h"
#include "database/Vocabulary.h"
#include "profile/ProfileTexts.h"

#include <functional>

namespace CollectionCsv {

using namespace Foreign;
namespace V = ForeignValues;

namespace {

// Turns the rows of the catalogue into CSV text. exportCollection sends the header line and then
// the cells of a row through one lambda that quotes, joins and buffers them. header and cells walk
// the same fields() list, which keeps a value under its caption. The helpers fold several columns,
// or the credits of a DVD, into one cell, with "; " or a line break as the separator; the split
// functions of CsvMapping cut at the same marks. While forEachCollection is still walking, cells
// asks the same TDataMod for credits, directors and studios, so those lookups must not disturb the
// walk.
QString numberOrEmpty(const CollectionRow &row, Col::Index c)
{
    // Zero stands for "not filled in" and gives a blank cell: 1994 becomes "1994", 0 becomes "".
    return row.integer(c) == 0 ? QString() : QString::number(row.integer(c));
}

// The names come out in the order of the given table, whatever the order of the columns in the
// row. With no flag set the cell is empty.
QString flagNames(const CollectionRow &row, std::span<const V::FlagName> names)
{
    QStringList set;
    for (const V::FlagName &n : names)
        if (row.boolean(n.column))
            set << QString::fromUtf8(n.name);
    return set.join(QStringLiteral("; "));
}

// A track's place in the cell is its slot number, so an empty slot between two filled ones has to
// stay: slots 1 and 3 filled give "A; ; C", which splitTracks puts back into slots 1 and 3.
QString tracks(const CollectionRow &row)
{
    QStringList list;
    for (int n = 1; n <= 8; ++n)
        list << V::audioTrackText({row.integer(Col::audioLang(n)), row.integer(Col::audioComp(n)),
                                   row.integer(Col::audioChannels(n))});
    // Empty slots after the last filled one carry no position worth keeping. Without this loop a
    // DVD with one track would end in seven bare separators.
    while (!list.isEmpty() && list.back().isEmpty())
        list.removeLast();
    return list.join(QStringLiteral("; "));
}

// first must be the first of three columns that follow one another in Col::Index, since the other
// two are found by adding 1 and 2. Reordering that enum would silently read other columns.
QString nested(const CollectionRow &row, Col::Index first, const std::function<QString(int)> &nameOf)
{
    const std::array<int, 3> ids{row.integer(first), row.integer(Col::Index(first + 1)), row.integer(Col::Index(first + 2))};
    return ProfileTexts::nestedNames(ids, nameOf).join(QStringLiteral("; "));
}

QString cast(const QString &upc, TDataMod &dataMod)
{
    QStringList lines;
    for (const CreditRow &c : dataMod.creditsOf(upc)) {
        QString line = V::nameText({c.firstName, c.middleName, c.lastName});
        // The cell separates credits by line breaks, so a break inside a part would be read back
        // as the start of another credit; it becomes a space. A credit without a part stays a bare
        // name with no " as ".
        if (!c.part.isEmpty())
            line += QStringLiteral(" as ") + QString(c.part).replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QStringList header()
{
    QStringList heads;
    for (const FieldInfo &f : fields())
        heads << QString::fromUtf8(f.caption);
    return heads;
}

QStringList cells(const CollectionRow &row, TDataMod &dataMod)
{
    QStringList out;
    for (const FieldInfo &f : fields()) {
        QString cell;
        switch (f.field) {
        case Field::Upc:
            // The grouped form applies to a UPC of full width; one of another length goes out as
            // it is stored.
            cell = row.upc().size() == Width::Upc ? V::shownUpc(row.upc()) : row.upc();
            break;
        case Field::Title:
            cell = row.name();
            break;
        case Field::Year:
            cell = numberOrEmpty(row, Col::PRODUCTION_YEAR);
            break;
        case Field::Release:
            cell = V::dateText(row.date(Col::DVD_RELEASE));
            break;
        case Field::Purchased:
            cell = V::dateText(row.date(Col::PURCH_DATE));
            break;
        case Field::Number:
            cell = numberOrEmpty(row, Col::COLLECTION_NUMBER);
            break;
        case Field::RunningTime:
            cell = numberOrEmpty(row, Col::RUNNING_TIME);
            break;
        case Field::Rating:
            cell = Vocabulary::nameOf(Vocabulary::MpaaNames(), row.integer(Col::MPAA_ID));
            break;
        case Field::Studios:
            cell = nested(row, Col::STUDIO_ID1, [&](int id) { return dataMod.LookupStudioName(id); });
            break;
        case Field::Director:
            // When the id finds no director the cell stays empty and the row is still written.
            if (const std::optional<DirectorRow> d = dataMod.findDirector(row.integer(Col::DIRECTOR_ID)))
                cell = V::directorText(d->firstName, d->lastName);
            break;
        case Field::Genres:
            cell = nested(row, Col::GENRE_ID1, [](int code) { return ProfileTexts::genre(code); });
            break;
        case Field::Review:
            cell = V::reviewText(row.integer(Col::REVIEW_ID));
            break;
        case Field::CaseType:
            cell = Vocabulary::nameOf(Vocabulary::CaseTypeNames(), row.integer(Col::CASE_ID));
            break;
        case Field::Region:
            cell = Vocabulary::regionName(row.integer(Col::REGION));
            break;
        case Field::AspectRatio:
            cell = V::aspectRatioText(row.text(Col::ASPECT_RATIO));
            break;
        case Field::VideoFormats:
            cell = flagNames(row, V::videoFormatNames());
            break;
        case Field::DiscFormats:
            cell = flagNames(row, V::discFormatNames());
            break;
        case Field::Extras:
            cell = flagNames(row, V::extraNames());
            break;
        case Field::OtherExtras:
            cell = row.text(Col::FTR_OTHER);
            break;
        case Field::Subtitles:
            cell = flagNames(row, V::subtitleNames());
            break;
        case Field::AudioTracks:
            cell = tracks(row);
            break;
        case Field::Overview:
            cell = row.text(Col::OVERVIEW);
            break;
        case Field::LoanedTo:
            cell = row.text(Col::LOANED_TO);
            break;
        case Field::LoanedDue:
            cell = V::dateText(row.date(Col::LOANED_DUE));
            break;
        case Field::LastLoanedTo:
            cell = row.text(Col::LOANED_TO_LAST);
            break;
        case Field::Cast:
            cell = cast(row.upc(), dataMod);
            break;
        case Field::Contributor:
            cell = row.text(Col::CONTRIBUTOR);
            break;
        case Field::ContributorLink:
            cell = row.text(Col::CONTRIBUTOR_LINK);
            break;
        case Field::Stamp:
            cell = V::stampText(row.date(Col::TIMESTAMP_D), row.time(Col::TIMESTAMP_T));
            break;
        case Field::Lock:
            // Blank is tested here instead of zero, because a stored 0 is a value of its own and
            // is written as "0", unlike in numberOrEmpty.
            cell = row.isBlank(Col::CRC) ? QString() : QString::number(row.integer(Col::CRC));
            break;
        // Sets no cell. With each enumerator handled and no default branch, a compiler can warn
        // when a new Field lacks its case.
        case Field::Count:
            break;
        }
        // Appended even when empty: leaving a cell out would shift the later columns, and
        // Csv::parse refuses a line whose field count differs from the header's.
        out << cell;
    }
    return out;
}

int exportCollection(const QString &path, TDataMod &dataMod)
{
    ReplacingFile file(path);
    file.openOrThrow();
    // The UTF-8 byte-order mark goes in front of the header line; Csv::decode looks for it first
    // and then needs no guess about the encoding.
    QByteArray chunk("\xEF\xBB\xBF");
    const auto line = [&](const QStringList &row) {
        QStringList quoted;
        for (const QString &cell : row)
            quoted << Csv::quoted(cell);
        chunk += quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
        // Past 1 MiB (1048576 bytes) the buffer is written out and emptied, so memory holds about
        // that much plus one line instead of the whole collection.
        if (chunk.size() > (1 << 20)) {
            file.writeOrThrow(chunk.constData(), chunk.size());
            chunk.clear();
        }
    };
    line(header());
    int count = 0;
    dataMod.forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &row) {
        line(cells(row, dataMod));
        ++count;
    });
    // Writes what is left below the limit. For an empty collection this is the one write, holding
    // the mark and the header line.
    file.writeOrThrow(chunk.constData(), chunk.size());
    // Must come after the last write. An exception from the walk or from a write skips it, and so
    // the path keeps its former file.
    file.commitOrThrow();
    return count;
}

} // namespace CollectionCsv
