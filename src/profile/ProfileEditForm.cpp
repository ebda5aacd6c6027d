// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileEditForm.h"

#include "ProfileEditRules.h"
#include "database/CollectionRow.h"

namespace {

using namespace ProfileEditRules;

// Moves a profile between its collection row and the edit form. editFormOf turns stored codes,
// dates and numbers into box texts and list positions, validateEditForm checks the title and the
// two dates, and writeEditForm turns the form back into column values. Both directions share the
// code-to-position offsets and the subtitle column order, so a change to one side needs the same
// change on the other. Validation has to come before writing, because writing doesn't report a
// date it can't read.
QString numberBox(const CollectionRow &row, Col::Index c)
{
    return row.isBlank(c) ? QString() : QString::number(row.integer(c));
}

// A position in a list of `count` entries starting at code `firstCode`.
int positionOf(int code, int firstCode, int count)
{
    // With firstCode 1 and count 7, code 3 gives position 2, while code 0 gives -1 and code 8
    // gives 7, both of which end as -1.
    const int position = code - firstCode;
    return (position >= 0 && position < count) ? position : -1;
}

// The order must match ProfileEditForm::subtitles, since reading and writing both pair the two by
// index; an extra flag there without a column here would read past the end of this array.
constexpr Col::Index SubtitleColumns[] = {Col::STL_ENGLISH,  Col::STL_FRENCH,  Col::STL_SPANISH,
                                          Col::STL_JAPANESE, Col::STL_CHINESE, Col::STL_OTHER};

// Passes the column's name along, so that the error thrown for a value out of range says which box
// is at fault.
int fitted(int value, Col::Index c) { return fittedToInt16(value, Col::name(c)); }

} // namespace

ProfileEditForm editFormOf(const CollectionRow &row, const QLocale &locale)
{
    ProfileEditForm f;
    f.title = row.name();
    f.productionYear = numberBox(row, Col::PRODUCTION_YEAR);
    f.dvdRelease = dateBoxText(row.date(Col::DVD_RELEASE), locale);
    f.purchaseDate = dateBoxText(row.date(Col::PURCH_DATE), locale);
    // The box gets plain minutes, so a time typed as "2:05" comes back as "125" at the next edit;
    // runningTimeMinutes reads both.
    f.runningTime = numberBox(row, Col::RUNNING_TIME);
    f.collectionNumber = numberBox(row, Col::COLLECTION_NUMBER);
    // MPAA and case codes start at 1, so a stored 0 becomes -1 and leaves the list without a pick.
    // Region starts at 0, which is therefore a real entry at position 0.
    f.mpaaPosition = positionOf(row.integer(Col::MPAA_ID), 1, 7);
    f.caseTypePosition = positionOf(row.integer(Col::CASE_ID), 1, 6);
    f.regionPosition = positionOf(row.integer(Col::REGION), 0, 7);

    f.video = VideoFormats::displayed(row.boolean(Col::FRMT_LBX), row.boolean(Col::FRMT_PNS),
                                      row.boolean(Col::FRMT_FULLFRM), row.boolean(Col::FRMT_16X9));
    f.aspectRatio = row.text(Col::ASPECT_RATIO);
    f.dualSided = row.boolean(Col::FRMT_DUALSIDE);
    f.dualLayer = row.boolean(Col::FRMT_DUALLYR);
    f.tracks = audioTracksOf(row);
    f.sceneAccess = row.boolean(Col::FTR_SCENEACC);
    f.commentary = row.boolean(Col::FTR_COMMENTARY);
    f.trailer = row.boolean(Col::FTR_TRAILER);
    f.deleted = row.boolean(Col::FTR_DELETED);
    f.makingOf = row.boolean(Col::FTR_MAKINGOF);
    f.prodNotes = row.boolean(Col::FTR_PRODNOTES);
    f.game = row.boolean(Col::FTR_GAME);
    f.otherFeatures = row.text(Col::FTR_OTHER);
    f.overview = row.text(Col::OVERVIEW);
    for (std::size_t i = 0; i < f.subtitles.size(); ++i)
        f.subtitles[i] = row.boolean(SubtitleColumns[i]);
    return f;
}

ProfileEditErrors validateEditForm(const ProfileEditForm &form, const QLocale &locale, const QDate &today)
{
    using namespace ProfileEditMessages;
    ProfileEditErrors errors;
    QString lines;
    // Trimming serves the check alone: a title of blanks is refused, but writeEditForm stores the
    // text as typed, outer blanks included.
    if (form.title.trimmed().isEmpty()) {
        lines.prepend(TitleInvalid);
        errors.titleInvalid = true;
    }
    // An empty date box counts as valid and is stored as a blank date; text that reads as no date
    // is what adds a line.
    if (!readDateBox(form.purchaseDate, locale, today).valid)
        lines.prepend(PurchaseDateInvalid);
    if (!readDateBox(form.dvdRelease, locale, today).valid)
        lines.prepend(DvdReleaseInvalid);
    // The heading goes on last because the lines are prepended; added earlier, it would end up
    // below them.
    if (!lines.isEmpty())
        errors.message = ErrorsHeading + lines;
    return errors;
}

void writeEditForm(const ProfileEditForm &f, CollectionRow &row, const QLocale &locale, const QDate &today)
{
    // The three conversions that can throw run before the first column is set, which is what keeps
    // the row untouched on failure. A running time of "600:00" is 36000 minutes, above 32767, and
    // stops here.
    const int collectionNumber = fitted(decimalOrZero(f.collectionNumber), Col::COLLECTION_NUMBER);
    const int productionYear = fitted(decimalOrZero(f.productionYear), Col::PRODUCTION_YEAR);
    const int runningTime = fitted(runningTimeMinutes(f.runningTime), Col::RUNNING_TIME);

    row.setText(Col::NAME, f.title);
    row.setInteger(Col::COLLECTION_NUMBER, collectionNumber);
    // Reverses positionOf: position 2 is stored as code 3, and no pick as 0. A code outside the
    // list was shown as no pick, so saving replaces it with 0.
    row.setInteger(Col::MPAA_ID, f.mpaaPosition >= 0 ? f.mpaaPosition + 1 : 0);
    row.setInteger(Col::CASE_ID, f.caseTypePosition >= 0 ? f.caseTypePosition + 1 : 0);
    // Region codes equal their positions, so only the -1 of an empty pick needs lifting to 0.
    row.setInteger(Col::REGION, std::max(0, f.regionPosition));
    row.setInteger(Col::PRODUCTION_YEAR, productionYear);
    // The valid flag is dropped here: unreadable text would give an invalid date and blank the
    // column, hence the need for validateEditForm first.
    row.setDate(Col::DVD_RELEASE, readDateBox(f.dvdRelease, locale, today).date);
    row.setDate(Col::PURCH_DATE, readDateBox(f.purchaseDate, locale, today).date);
    row.setInteger(Col::RUNNING_TIME, runningTime);
    row.setBoolean(Col::FRMT_LBX, f.video.widescreen);
    row.setBoolean(Col::FRMT_PNS, f.video.panScan);
    row.setBoolean(Col::FRMT_FULLFRM, f.video.fullFrame);
    row.setBoolean(Col::FRMT_16X9, f.video.enhanced16x9);
    row.setText(Col::ASPECT_RATIO, f.aspectRatio);
    row.setBoolean(Col::FRMT_DUALSIDE, f.dualSided);
    row.setBoolean(Col::FRMT_DUALLYR, f.dualLayer);
    // Audio columns are numbered from 1 and the buffer from 0, so track n sits at index n - 1.
    for (int n = 1; n <= int(f.tracks.size()); ++n) {
        const AudioTrack &track = f.tracks[std::size_t(n - 1)];
        row.setInteger(Col::audioLang(n), track.content);
        row.setInteger(Col::audioComp(n), track.format);
        row.setInteger(Col::audioChannels(n), track.channels);
    }
    row.setBoolean(Col::FTR_SCENEACC, f.sceneAccess);
    row.setBoolean(Col::FTR_COMMENTARY, f.commentary);
    row.setBoolean(Col::FTR_TRAILER, f.trailer);
    row.setBoolean(Col::FTR_DELETED, f.deleted);
    row.setBoolean(Col::FTR_MAKINGOF, f.makingOf);
    row.setBoolean(Col::FTR_PRODNOTES, f.prodNotes);
    row.setBoolean(Col::FTR_GAME, f.game);
    row.setText(Col::FTR_OTHER, f.otherFeatures);
    row.setText(Col::OVERVIEW, f.overview);
    for (std::size_t i = 0; i < f.subtitles.size(); ++i)
        row.setBoolean(SubtitleColumns[i], f.subtitles[i]);
    // 0 means that no director was picked during this edit, and the row then keeps the one it has.
    if (f.chosenDirector != 0)
        row.setInteger(Col::DIRECTOR_ID, f.chosenDirector);

    // The form carries no genres; they are already in the row, so a filled column keeps its value.
    for (Col::Index genre : {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3})
        if (row.isBlank(genre))
            row.setInteger(genre, 0);
}
