// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "MailMessage.h"

class CollectionRow;
class IOnlineHost;
struct AppFolders;
struct AppSettings;

// Contributing a profile to the service: the check before the dialog, and
// the mail that carries the contribution file. Main thread only.
namespace Contribution {

// True when the row may be contributed; otherwise shows the broken rules in
// one error box and returns false.
bool ValidateContribution(const CollectionRow &row);

// Where the contribution file of a UPC is written: export folder + UPC + ".ddf".
QString contributionFilePath(const AppFolders &folders, const QString &upc);

// The mail: through MailServer on the installation's mail port, greeted with
// MailUserID, from and replied to the installation's sender address, to the
// recipient alone, with the notes as its text and the one attachment.
MailMessage contributionMessage(const AppSettings &settings, const QString &recipient,
                                const QString &attachmentPath, const QString &notes,
                                const QString &subject, const QDateTime &now);

// Mails the file through the transfer window's SMTP client, the window shown
// meanwhile, within the installation's transfer limits. Throws TransferError
// (a plain sentence naming the server and its answer) when the mail does not
// go out or is cancelled, MovaraError when the file cannot be read; the
// window is hidden before the error travels on.
void SendContribution(IOnlineHost &host, const QString &recipient, const QString &attachmentPath,
                      const QString &notes, const QString &subject);

} // namespace Contribution
