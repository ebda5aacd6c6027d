// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "database/Catalogue.h"
#include "database/TDataMod.h"
#include "formats/ServiceFile.h"
#include "settings/BackupSettings.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Keeps every message off the screen and refuses every question, as the
// tool does outside a command that asks.
class RefusingPrompter final : public IPrompter
{
public:
    MessageAnswer message(MessageKind, const QString &, MessageButtons buttons) override
    {
        // No is an answer only to a question; a plain message has just Ok to return.
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return std::nullopt; }
    QString openFileName(const FileDialogRequest &) override { return {}; }
    QString saveFileName(const FileDialogRequest &) override { return {}; }
};

} // namespace

std::unique_ptr<TDataMod> openDataModule(const AppFolders &folders, TDataMod::Access access)
{
    auto dataMod = std::make_unique<TDataMod>(folders.application, access);
    // No command shows the title list: the collection is read only as far as a command needs it.
    dataMod->create(TDataMod::CollectionRows::LeftUnread);
    return dataMod;
}

// Combines the stored backup policy with the caller's wish for covers. The settings are read anew
// on each call, so a change to them counts from the next backup.
CatalogueBackups backupsOf(const AppFolders &folders, bool images)
{
    const auto store = SettingsStore::openDefault(folders);
    BackupPolicy policy = readBackupPolicy(*store);
    // An or, so images can add the covers but never switch off what the settings ask for.
    policy.images = policy.images || images;
    return CatalogueBackups(folders, policy, store->location());
}

void backUpBefore(TDataMod &dataMod, const AppFolders &folders, const QString &trigger)
{
    backupsOf(folders).take(dataMod, trigger);
}

void checkOutputFile(const QString &path, const AppFolders &folders, bool replaceAny)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo output(path);
    // Where the output would land: a link and "..", "." are resolved, also for a file not there yet.
    const QString canonicalFolder = QFileInfo(output.absolutePath()).canonicalFilePath();
    // A file that does not exist has no canonical path, so its folder is resolved and the name
    // added: sub/../x.dod under /a becomes /a/x.dod when sub exists.
    const QString landing = output.exists() ? output.canonicalFilePath()
                                            : QDir(canonicalFolder).filePath(output.fileName());
    const QString catalogue = Catalogue::resolveAlias(Catalogue::Alias, folders.application);
    // The empty suffix stands for the catalogue itself, the others for the files SQLite keeps
    // beside it; overwriting one of those can damage the database too.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        const QFileInfo store(catalogue + suffix);
        // Resolved in the same way as the landing path, so comparing the two texts is enough, also
        // for a journal file that is not there at the moment.
        const QString storePath = store.exists() ? store.canonicalFilePath()
                                                 : QDir(QFileInfo(store.absolutePath()).canonicalFilePath())
                                                       .filePath(store.fileName());
        if (!landing.isEmpty() && landing == storePath)
            throw MovaraError(QStringLiteral("The file \"%1\" is the catalogue; write the output to another file.")
                                  .arg(shown));
    }
    // Unlike the test for the catalogue, this one gives way to replaceAny. A new file passes, and
    // so does an existing exchange file.
    if (output.exists() && !replaceAny && !IsServiceFile(path))
        throw MovaraError(
            QStringLiteral("The file \"%1\" exists and is not an exchange file; give --yes to replace it.").arg(shown));
}

MessageAnswer ToolPrompter::message(MessageKind kind, const QString &text, MessageButtons buttons)
{
    // Wrapped into a request so that both kinds of call follow the same rules for stream and
    // answer.
    return messageBox(MessageRequest::plain(kind, text, buttons));
}

MessageAnswer ToolPrompter::messageBox(const MessageRequest &request)
{
    // Message texts break their lines with a carriage return, which on a terminal would write over
    // the line before.
    const auto lines = [](const QString &text) { return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); };
    // Only information with a lone Ok button is a result and may go to the other stream; a
    // question stays on stderr even when its kind is information.
    QTextStream &stream =
        m_information && request.kind == MessageKind::Information && request.buttons == MessageButtons::Ok
            ? *m_information
            : m_err;
    stream << lines(request.text) << "\n";
    if (!request.details.isEmpty())
        stream << "Details:\n" << lines(request.details) << "\n";
    // Flushed at once, so that the text keeps its place among the output of other streams.
    stream.flush();
    if (request.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return m_assumeYes ? MessageAnswer::Yes : MessageAnswer::No;
}

ToolPrompterScope::ToolPrompterScope(QTextStream &err, bool assumeYes, QTextStream *information)
{
    // The prompter keeps a reference to err and the pointer to information, so both streams must
    // outlive this scope.
    Seam::installPrompter(std::make_shared<ToolPrompter>(err, assumeYes, information));
}

// Installs a refusing prompter, not the one that was there before, so scopes are not meant to be
// nested. Replacing it also ends the use of the command's streams by later messages.
ToolPrompterScope::~ToolPrompterScope() { Seam::installPrompter(std::make_shared<RefusingPrompter>()); }
