// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "Contribution.h"

#include "ContributionRules.h"
#include "IOnlineHost.h"
#include "ITransport.h"
#include "base/AppFolders.h"
#include "base/Seam.h"
#include "settings/AppSettings.h"

namespace Contribution {

// Checks a profile before it is contributed, names its export file, and mails that file. The steps
// share no state, so the caller runs them in order: validate the row, write the file at the path
// given here, then send it. Sending builds the whole message from the settings first and hands it
// to the host's transport, whose window is up for the duration.
bool ValidateContribution(const CollectionRow &row)
{
    const QStringList lines = ContributionRules::errors(row);
    if (lines.isEmpty())
        return true;
    Seam::showError(ContributionRules::errorMessage(lines));
    return false;
}

QString contributionFilePath(const AppFolders &folders, const QString &upc)
{
    // Joined without a separator, so exportFolder must already end in one.
    return folders.exportFolder + upc + QStringLiteral(".ddf");
}

MailMessage contributionMessage(const AppSettings &settings, const QString &recipient,
                                const QString &attachmentPath, const QString &notes,
                                const QString &subject, const QDateTime &now)
{
    MailMessage m;
    m.server = settings.mailServer;
    m.port = settings.installation.mailPort;
    m.greetingIdentity = settings.mailUserID;
    m.envelopeSender = settings.installation.senderAddress;
    m.recipient = recipient;
    m.senderName = QStringLiteral("Movara");
    m.senderAddress = settings.installation.senderAddress;
    m.replyTo = settings.installation.senderAddress;
    m.subject = subject;
    m.date = now;
    m.mailer = QStringLiteral("Movara");
    m.body = notes;
    // Holds the path, not the contents, so the file must still be there when the mail is sent.
    m.attachments = QStringList{attachmentPath};
    return m;
}

void SendContribution(IOnlineHost &host, const QString &recipient, const QString &attachmentPath,
                      const QString &notes, const QString &subject)
{
    ITransport &transport = host.transport();
    transport.BeginOperation(QStringLiteral("Sending file to QMS"));
    transport.BeginTask(QStringLiteral("SendingFile:"));
    transport.showWindow();
    transport.SetStatus(QStringLiteral("Connecting to QMS..."));
    try {
        // Built inside the try, so an error while composing the message hides the window too.
        transport.SendMail(contributionMessage(host.settings(), recipient, attachmentPath, notes, subject, Seam::now()),
                           host.settings().installation.transferLimits);
    } catch (...) {
        transport.hideWindow();
        // Rethrown unchanged, so the caller can still tell a TransferError from a MovaraError.
        throw;
    }
    transport.hideWindow();
}

} // namespace Contribution
