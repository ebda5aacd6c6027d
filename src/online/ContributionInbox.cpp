// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ContributionInbox.h"

#include "MimeMessage.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Empties the "new" folder of a Maildir one message at a time. Each message is measured, parsed
// and reduced to its single attachment, which is unpacked into a temporary folder and passed to
// ContributionIntake. Whatever is wrong with the message itself comes back as a refusal and is
// filed with its reason, while trouble on this side is thrown and ends the run.
IntakeResult refusal(const QString &reason)
{
    IntakeResult r;
    r.reason = ContributionIntake::oneLine(reason);
    return r;
}

// QFile::rename does not overwrite, so a message of the same name already at the target makes this
// throw.
void moveMessage(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (!QFile::rename(from, to))
        throw MovaraError(QStringLiteral("Cannot move the message \"%1\" to \"%2\".")
                              .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
}

// Rounds down, which is exact for the two limits: 25165824 bytes give "24".
QString megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

} // namespace

// Cleaning drops a trailing slash before one is added, so "/mail" and "/mail/" both become
// "/mail/". The store and the folders are held by reference and must outlive this object.
ContributionInbox::ContributionInbox(TDataMod &dataMod, const AppFolders &serviceFolders, QString maildir)
    : m_dataMod(dataMod), m_folders(serviceFolders), m_maildir(QDir::cleanPath(maildir) + QLatin1Char('/'))
{
}

std::vector<ContributionInbox::Outcome> ContributionInbox::acceptAll(bool dryRun)
{
    const QDir incoming(m_maildir + QStringLiteral("new"));
    if (!incoming.exists())
        throw MovaraError(QStringLiteral("\"%1\" is no Maildir: it has no folder \"new\".")
                              .arg(QDir::toNativeSeparators(m_maildir)));
    std::vector<Outcome> outcomes;
    // The names are listed once, so moving files does not disturb the loop, and mail delivered
    // meanwhile waits for the next run.
    for (const QString &name : incoming.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        Outcome outcome{name, takeMessage(incoming.filePath(name), dryRun)};
        if (!dryRun)
            file(outcome);
        outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}

IntakeResult ContributionInbox::takeMessage(const QString &path, bool dryRun)
{
    QFile message(path);
    // Measured before opening, so an oversized message is not read into memory.
    if (message.size() > MaxMessageBytes)
        return refusal(QStringLiteral("The message is larger than %1 MB.").arg(megabytes(MaxMessageBytes)));
    if (!message.open(QIODevice::ReadOnly))
        return refusal(QStringLiteral("The message cannot be read. %1").arg(message.errorString()));
    std::vector<MimeMessage::Part> attachments;
    for (MimeMessage::Part &part : MimeMessage::parse(message.readAll()))
        if (part.isAttachment())
            attachments.push_back(std::move(part));
    if (attachments.empty())
        return refusal(QStringLiteral("The message carries no contribution file."));
    if (attachments.size() > 1)
        return refusal(QStringLiteral("The message carries more than one attachment."));
    const MimeMessage::Part &attachment = attachments.front();
    if (attachment.damaged)
        return refusal(QStringLiteral("The attachment \"%1\" is damaged: its encoding cannot be read.")
                           .arg(attachment.fileName));
    // Measures the decoded body. Base64 takes four bytes for three, so a 16 MB file travels as
    // about 22 MB and still fits the message limit.
    if (attachment.body.size() > MaxContributionBytes)
        return refusal(QStringLiteral("The contribution file is larger than %1 MB.")
                           .arg(megabytes(MaxContributionBytes)));

    // Written under a name of our own: the one the message gives is not used.
    QDir().mkpath(m_folders.import);
    // Removed with its contents when this method ends, by return or by error, so it has to live
    // until take() is done.
    QTemporaryDir work(m_folders.import + QStringLiteral("message-XXXXXX"));
    const QString file = work.filePath(QStringLiteral("contribution.ddf"));
    // Thrown, not refused: the sender is not at fault, and the message stays in "new".
    if (!work.isValid())
        throw MovaraError(QStringLiteral("Unable to create directory \"%1\".").arg(QDir::toNativeSeparators(m_folders.import)));
    writeWholeFile(file, attachment.body);
    return ContributionIntake(m_dataMod, m_folders).take(file, attachment.fileName, dryRun);
}

void ContributionInbox::file(const Outcome &outcome)
{
    const QString from = m_maildir + QStringLiteral("new/") + outcome.message;
    // "123.host" becomes "cur/123.host:2,S"; a name that already carries ":2," keeps its own
    // flags.
    if (outcome.result.taken) {
        // ":2,S": seen, in the Maildir's own convention.
        const QString info = outcome.message.contains(QStringLiteral(":2,")) ? QString() : QStringLiteral(":2,S");
        moveMessage(from, m_maildir + QStringLiteral("cur/") + outcome.message + info);
        return;
    }
    const QString rejected = m_maildir + QStringLiteral("rejected/") + outcome.message;
    moveMessage(from, rejected);
    // Written after the move, so a reason file has its message beside it.
    writeWholeFile(rejected + QStringLiteral(".reason"), outcome.result.reason.toUtf8() + '\n');
}
