// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ContributorLine.h"
#include "LoanStatus.h"
#include "ProfileLock.h"

#include <QDateTime>
#include <QString>
#include <functional>

class CollectionRow;

// Every text of the general information block for one collection row, as
// the display shows it. The window only moves these into its controls.
struct ProfileSummary
{
    QString title;             // NAME as stored; the labels show it literally
    QString genres;
    QString studios;
    QString upc;
    QString productionYear;
    QString collectionNumber;
    QString runningTime;
    QString region;
    QString mpaa;
    QString dvdRelease;
    QString purchased;
    QString caseType;
    QString director;
    int review = 0;
    LoanStatus loan;
    ProfileLockState lockState = ProfileLockState::Local;
    ContributorLine contributor;
};

// studioName: the studio lookup over the whole table (empty text for an ID
// that is not there); directorName: the calculated name of the row's
// director, empty when there is none; now: the clock for the loan status.
ProfileSummary summarizeProfile(const CollectionRow &row, const std::function<QString(int)> &studioName,
                                const QString &directorName, const QDateTime &now);
