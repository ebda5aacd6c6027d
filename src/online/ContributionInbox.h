// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ContributionIntake.h"

#include <QString>
#include <vector>

class TDataMod;
struct AppFolders;

// The contribution mailbox of a service as a Maildir, the folder any mail
// server delivers to: each message in "new/" is read (in name order), its one
// attachment is handed to ContributionIntake, and the message moves to
// "cur/" when it was taken, or to "rejected/" with the reason in a file of
// the same name plus ".reason" beside it. With dryRun nothing moves and
// nothing changes.
//
// A message above MaxMessageBytes, one without an attachment or with more
// than one, one whose attachment cannot be decoded or is above
// MaxContributionBytes is rejected before its attachment is looked at.
// Main thread only; errors of the store and of moving a message throw
// MovaraError (the messages handled before stay handled).
class ContributionInbox
{
public:
    static constexpr qint64 MaxMessageBytes = 24ll * 1024 * 1024;
    static constexpr qint64 MaxContributionBytes = 16ll * 1024 * 1024;

    struct Outcome
    {
        QString message;   // the file name in "new/"
        IntakeResult result;
    };

    ContributionInbox(TDataMod &dataMod, const AppFolders &serviceFolders, QString maildir);

    // Throws MovaraError when the folder has no "new/".
    std::vector<Outcome> acceptAll(bool dryRun);

private:
    IntakeResult takeMessage(const QString &path, bool dryRun);
    void file(const Outcome &outcome);

    TDataMod &m_dataMod;
    const AppFolders &m_folders;
    QString m_maildir;
};
