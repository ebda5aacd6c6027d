// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>

class TDataMod;
struct AppFolders;

// The service taking one contribution file into its catalogue. The file is
// checked as the program checks what it reads and sends: a well-formed
// exchange file, a contribution of format 1 naming its contributor, a profile
// record of a version this program reads without asking, a UPC that is a
// plain file name and fits its column, values the profile reader accepts and
// the rules a contribution must meet. The profile is then stored as a service
// profile: the contributor's name and link in CONTRIBUTOR and
// CONTRIBUTOR_LINK, the service's locked mark in CRC (whatever mark the file
// carries), and the seam's "now" as its stamp; the covers it carries replace
// the UPC's covers.
//
// A refused contribution changes nothing; the reason is one line of text.
// With dryRun nothing changes either, and the result lists what taking it
// would change, field by field. Main thread only; errors of the store
// itself throw MovaraError.
struct IntakeResult
{
    bool taken = false;
    QString upc;
    QString title;
    QString contributor;
    QString reason;        // why it was refused
    QStringList changes;   // field by field, against the profile before
};

class ContributionIntake
{
public:
    // serviceFolders: the service's application folder; the parts of a
    // contribution are unpacked in its import folder.
    ContributionIntake(TDataMod &dataMod, const AppFolders &serviceFolders);

    // shownAs names the file in the reasons (the attachment's name, say).
    IntakeResult take(const QString &contributionFile, const QString &shownAs, bool dryRun);

    // A message as one line of printable text.
    static QString oneLine(const QString &message);

private:
    TDataMod &m_dataMod;
    const AppFolders &m_folders;
};
