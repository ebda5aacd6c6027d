// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "AudioTracks.h"
#include "VideoFormats.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <array>

class CollectionRow;

// What the profile editor's controls hold: the boxes of the information
// sheet as typed, the pick lists' positions, the other sheets' boxes, the
// audio track buffer and the director picked during the edit.
struct ProfileEditForm
{
    QString title;
    QString productionYear;
    QString dvdRelease;
    QString purchaseDate;
    QString runningTime;
    QString collectionNumber;
    int mpaaPosition = -1;      // MpaaNames 1..7 at 0..6; -1 when nothing is picked
    int caseTypePosition = -1;  // CaseTypeNames 1..6 at 0..5
    int regionPosition = -1;    // RegionNames 0..6 at 0..6

    VideoFormats video;
    QString aspectRatio;
    bool dualSided = false;
    bool dualLayer = false;
    AudioTrackBuffer tracks{};
    bool sceneAccess = false;
    bool commentary = false;
    bool trailer = false;
    bool deleted = false;
    bool makingOf = false;
    bool prodNotes = false;
    bool game = false;
    QString otherFeatures;
    QString overview;
    std::array<bool, 6> subtitles{};  // English, French, Spanish, Japanese, Chinese, Other
    int chosenDirector = 0;           // 0: none picked during this edit
};

// The boxes as the editor fills them from a row. Blank numbers give empty
// boxes; an MPAA or case code outside its list picks nothing, as does a
// region outside 0..6.
ProfileEditForm editFormOf(const CollectionRow &row, const QLocale &locale);

struct ProfileEditErrors
{
    QString message;            // empty when the form may be stored
    bool titleInvalid = false;  // the focus goes to the title box
};
// The checks of Save. Each line found goes in front of those found before,
// so with all three the DVD release line comes first, the title line last.
ProfileEditErrors validateEditForm(const ProfileEditForm &form, const QLocale &locale, const QDate &today);

// Writes the form into the row in the editor's order, then sets blank genre
// columns to 0. The form must have passed validateEditForm. Throws
// MovaraError, leaving the row as it was, when a number does not fit its
// column.
void writeEditForm(const ProfileEditForm &form, CollectionRow &row, const QLocale &locale, const QDate &today);

namespace ProfileEditMessages {
inline const QString ErrorsHeading = QStringLiteral("The following errors were found:\r");
inline const QString TitleInvalid = QStringLiteral(" - Title is invalid.\r");
inline const QString PurchaseDateInvalid = QStringLiteral(" - Purchase Date is invalid.\r");
inline const QString DvdReleaseInvalid = QStringLiteral(" - DVD Release Date is invalid.\r");
}
