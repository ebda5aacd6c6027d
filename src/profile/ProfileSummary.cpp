// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileSummary.h"

#include "ProfileTexts.h"
#include "database/CollectionRow.h"

// Gathers the display texts of one profile into a ProfileSummary, so that the window has no
// formatting to do. Column values go through the ProfileTexts functions, while the studio lookup,
// the director's name and the clock come from the caller, which keeps this code free of database
// access beyond the row.
ProfileSummary summarizeProfile(const CollectionRow &row, const std::function<QString(int)> &studioName,
                                const QString &directorName, const QDateTime &now)
{
    namespace T = ProfileTexts;
    ProfileSummary s;
    s.title = row.name();
    s.genres = T::nestedList({row.integer(Col::GENRE_ID1), row.integer(Col::GENRE_ID2), row.integer(Col::GENRE_ID3)},
                             &T::genre);
    s.studios = T::nestedList(
        {row.integer(Col::STUDIO_ID1), row.integer(Col::STUDIO_ID2), row.integer(Col::STUDIO_ID3)}, studioName);
    s.upc = T::upc(row.upc());
    // The blank flag goes along with the number so that a blank year can show as nothing; the
    // collection number below has no such test and always shows a number.
    s.productionYear = T::productionYear(row.isBlank(Col::PRODUCTION_YEAR), row.integer(Col::PRODUCTION_YEAR));
    s.collectionNumber = QString::number(row.integer(Col::COLLECTION_NUMBER));
    s.runningTime = T::runningTime(row.integer(Col::RUNNING_TIME));
    s.region = T::region(row.integer(Col::REGION));
    s.mpaa = T::mpaa(row.integer(Col::MPAA_ID));
    s.dvdRelease = T::shortDate(row.date(Col::DVD_RELEASE));
    s.purchased = T::shortDate(row.date(Col::PURCH_DATE));
    s.caseType = T::caseType(row.integer(Col::CASE_ID));
    s.director = directorName;
    s.review = row.integer(Col::REVIEW_ID);
    s.loan = loanStatus(row, now);
    // Must be set before the contributor line, which is built from this state.
    s.lockState = ProfileLock::stateOf(row);
    s.contributor = contributorLine(s.lockState, row.text(Col::CONTRIBUTOR), row.text(Col::CONTRIBUTOR_LINK));
    return s;
}
