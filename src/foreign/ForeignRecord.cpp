// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ForeignRecord.h"

#include "base/MovaraError.h"
#include "database/FoldedNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Foreign {

namespace {

// Heads are written as a person would; normalizedHeader makes them comparable.
constexpr const char *UpcHeads[] = {"UPC", "EAN", "Barcode", "Bar code", "UPC/EAN", "EAN/UPC", "GTIN", "UPC code"};
// In this list and the others, the first head is the caption the field has in Fields, so a column
// headed like the export's own is among the recognised ones. No two fields share a head after
// normalizedHeader; a head added to a second list would fit two fields at once.
constexpr const char *TitleHeads[] = {"Title", "Name", "Movie", "Film", "Movie title", "Film title"};
// "Released" belongs to the year while "Release date" belongs to the DVD release below. They
// normalize to "released" and "releasedate", so they stay apart.
constexpr const char *YearHeads[] = {"Production Year", "Year", "Released", "Release year", "Year of production"};
constexpr const char *ReleaseHeads[] = {"DVD Release", "DVD release date", "Release date"};
constexpr const char *PurchasedHeads[] = {"Purchase Date", "Purchased", "Date purchased", "Bought", "Purchased on",
                                          "Acquired"};
// normalizedHeader drops the sign in "Collection #", so this entry also covers a column headed
// just "Collection".
constexpr const char *NumberHeads[] = {"Collection Number", "Collection #", "Collection no", "Number", "No"};
constexpr const char *RunningTimeHeads[] = {"Running Time", "Running time (min)", "Runtime", "Length", "Duration",
                                            "Minutes"};
// A bare "Rating" means the certificate. A person's own score needs one of the heads in
// ReviewHeads, such as "My rating" or "Score".
constexpr const char *RatingHeads[] = {"MPAA Rating", "MPAA", "Rating", "Rated", "Certification", "Age rating",
                                       "Classification"};
constexpr const char *StudioHeads[] = {"Studios", "Studio", "Distributor", "Production company"};
constexpr const char *DirectorHeads[] = {"Director", "Directors", "Directed by"};
constexpr const char *GenreHeads[] = {"Genres", "Genre", "Category", "Categories"};
constexpr const char *ReviewHeads[] = {"Review", "My rating", "Personal rating", "Score", "My score"};
constexpr const char *CaseHeads[] = {"Case Type", "Case", "Packaging"};
constexpr const char *RegionHeads[] = {"Region", "Region code", "Zone"};
constexpr const char *RatioHeads[] = {"Aspect Ratio", "Ratio", "Aspect"};
constexpr const char *VideoHeads[] = {"Video Formats", "Video format", "Screen format"};
constexpr const char *DiscHeads[] = {"Disc Formats", "Disc format"};
constexpr const char *ExtrasHeads[] = {"Disc Extras", "Extras", "Features", "Special features", "Bonus features"};
constexpr const char *OtherExtrasHeads[] = {"Other Extras", "Other features"};
constexpr const char *SubtitleHeads[] = {"Subtitles", "Subtitle", "Subtitle languages"};
constexpr const char *AudioHeads[] = {"Audio Tracks", "Audio", "Audio track", "Soundtracks"};
constexpr const char *OverviewHeads[] = {"Overview", "Plot", "Synopsis", "Description", "Summary", "Storyline"};
constexpr const char *LoanedToHeads[] = {"Loaned To", "Lent to", "Borrower", "On loan to"};
constexpr const char *LoanedDueHeads[] = {"Loaned Due", "Due", "Due date", "Loan due", "Return by"};
constexpr const char *LastLoanedHeads[] = {"Last Loaned To", "Last borrower", "Previous borrower"};
constexpr const char *CastHeads[] = {"Cast", "Actors", "Actor", "Starring"};
// The last four fields have no synonyms: only their own caption names them.
constexpr const char *ContributorHeads[] = {"Contributor"};
constexpr const char *ContributorLinkHeads[] = {"Contributor Link"};
constexpr const char *StampHeads[] = {"Profile Stamp"};
constexpr const char *LockHeads[] = {"Lock Stamp"};

// The rows must stand in the order of the Field enum, because info() takes the enum value as the
// index into this table. A new field needs its row at the same place as its enumerator.
constexpr FieldInfo Fields[] = {
    {Field::Upc, "upc", "UPC", FieldKind::Text, UpcHeads},
    {Field::Title, "title", "Title", FieldKind::Text, TitleHeads},
    {Field::Year, "year", "Production Year", FieldKind::Text, YearHeads},
    {Field::Release, "release", "DVD Release", FieldKind::Text, ReleaseHeads},
    {Field::Purchased, "purchased", "Purchase Date", FieldKind::Text, PurchasedHeads},
    {Field::Number, "number", "Collection Number", FieldKind::Text, NumberHeads},
    {Field::RunningTime, "runtime", "Running Time", FieldKind::Text, RunningTimeHeads},
    {Field::Rating, "rating", "MPAA Rating", FieldKind::Text, RatingHeads},
    {Field::Studios, "studio", "Studios", FieldKind::List, StudioHeads},
    {Field::Director, "director", "Director", FieldKind::People, DirectorHeads},
    {Field::Genres, "genre", "Genres", FieldKind::List, GenreHeads},
    {Field::Review, "review", "Review", FieldKind::Text, ReviewHeads},
    {Field::CaseType, "case", "Case Type", FieldKind::Text, CaseHeads},
    {Field::Region, "region", "Region", FieldKind::Text, RegionHeads},
    {Field::AspectRatio, "ratio", "Aspect Ratio", FieldKind::Text, RatioHeads},
    {Field::VideoFormats, "video", "Video Formats", FieldKind::List, VideoHeads},
    {Field::DiscFormats, "disc", "Disc Formats", FieldKind::List, DiscHeads},
    {Field::Extras, "extras", "Disc Extras", FieldKind::List, ExtrasHeads},
    {Field::OtherExtras, "otherextras", "Other Extras", FieldKind::Text, OtherExtrasHeads},
    {Field::Subtitles, "subtitles", "Subtitles", FieldKind::List, SubtitleHeads},
    {Field::AudioTracks, "audio", "Audio Tracks", FieldKind::Tracks, AudioHeads},
    {Field::Overview, "overview", "Overview", FieldKind::Text, OverviewHeads},
    {Field::LoanedTo, "loanedto", "Loaned To", FieldKind::Text, LoanedToHeads},
    {Field::LoanedDue, "due", "Loaned Due", FieldKind::Text, LoanedDueHeads},
    {Field::LastLoanedTo, "lastloanedto", "Last Loaned To", FieldKind::Text, LastLoanedHeads},
    {Field::Cast, "cast", "Cast", FieldKind::Cast, CastHeads},
    {Field::Contributor, "contributor", "Contributor", FieldKind::Text, ContributorHeads},
    {Field::ContributorLink, "contributorlink", "Contributor Link", FieldKind::Text, ContributorLinkHeads},
    {Field::Stamp, "stamp", "Profile Stamp", FieldKind::Text, StampHeads},
    {Field::Lock, "lock", "Lock Stamp", FieldKind::Text, LockHeads},
};
// This compares the number of rows only, so it stops a forgotten row but not two rows in the wrong
// order.
static_assert(std::size(Fields) == FieldCount);

} // namespace

// The span looks into a constant table with static storage, so callers may keep it for the whole
// run.
std::span<const FieldInfo> fields() { return Fields; }

// A plain index without a range check: field must be a real field, not Field::Count.
const FieldInfo &info(Field field) { return Fields[int(field)]; }

// Scans the table for the command line key, ignoring case, so "Title" and "TITLE" both give
// Field::Title. Captions and column heads are not looked at here.
std::optional<Field> fieldOfKey(const QString &key)
{
    for (const FieldInfo &f : Fields)
        if (key.compare(QLatin1String(f.key), Qt::CaseInsensitive) == 0)
            return f.field;
    return std::nullopt;
}

QString cannotImport(const QString &name, const QString &reason)
{
    // Both texts go in through one arg call, so a file name that itself contains "%2" is not
    // filled in a second time.
    return QStringLiteral("The file \"%1\" cannot be imported: %2").arg(name, reason);
}

// Only the last part of the path is kept, so "lists/old/films.csv" is shown as "films.csv".
QString shownName(const QString &path) { return QDir::toNativeSeparators(QFileInfo(path).fileName()); }

// The size is tested before anything is read, so an oversized file costs no memory.
QByteArray readWholeFile(const QString &path, qint64 maxSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MovaraError(cannotImport(shownName(path), file.errorString()));
    // A file of exactly maxSize bytes still passes. The shift by 20 turns bytes into units of
    // 1048576 bytes: MaxFileSize, 1 << 30, is reported as 1024 MB.
    if (file.size() > maxSize)
        throw MovaraError(cannotImport(shownName(path), QStringLiteral("it is larger than %1 MB.").arg(maxSize >> 20)));
    return file.readAll();
}

// Both sides of a comparison must go through this function. A head made of signs alone, such as
// "#", comes out empty, so callers that look up the result have to treat empty as no match.
QString normalizedHeader(const QString &head)
{
    QString kept;
    // Folding comes first and the filter second, so blanks, slashes and hyphens vanish and "Bar
    // code" equals "Barcode".
    for (const QChar c : FoldedNames::fold(head.trimmed()))
        if (c.isLetterOrNumber())
            kept += c;
    return kept;
}

} // namespace Foreign
