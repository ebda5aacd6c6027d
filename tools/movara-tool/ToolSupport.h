// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "base/Seam.h"
#include "database/CatalogueBackups.h"
#include "database/TDataMod.h"

#include <QTextStream>
#include <memory>

struct AppFolders;

// The catalogue of the application folder, opened as the program opens it
// (with Access::Upgrade), or only for reading, or to store without upgrading,
// except that the collection query is left closed (no titles are read).
// Throws MovaraError when it cannot be opened.
std::unique_ptr<TDataMod> openDataModule(const AppFolders &folders,
                                         TDataMod::Access access = TDataMod::Access::Upgrade);

// The backups of the application folder with the program's backup settings;
// images asks for the covers whatever the settings say.
CatalogueBackups backupsOf(const AppFolders &folders, bool images = false);
// The backup before a command that changes many profiles. Throws MovaraError
// when it cannot be taken (the command then does not run).
void backUpBefore(TDataMod &dataMod, const AppFolders &folders, const QString &trigger);
// A command's output file, before anything is written: throws MovaraError
// when it is the catalogue or one of its journal files (by any name, a link
// included), and when it is an existing file that is not an exchange file,
// unless replaceAny (the command's --yes).
void checkOutputFile(const QString &path, const AppFolders &folders, bool replaceAny);

// Messages go to stderr, their details below them; with `information`, the
// information boxes (an operation's result) go there instead. A question is
// answered Yes only when the command was given --yes. Installed for the
// length of one command.
class ToolPrompter final : public IPrompter
{
public:
    ToolPrompter(QTextStream &err, bool assumeYes, QTextStream *information = nullptr)
        : m_err(err), m_assumeYes(assumeYes), m_information(information) {}
    MessageAnswer message(MessageKind kind, const QString &text, MessageButtons buttons) override;
    MessageAnswer messageBox(const MessageRequest &request) override;
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return std::nullopt; }
    QString openFileName(const FileDialogRequest &) override { return {}; }
    QString saveFileName(const FileDialogRequest &) override { return {}; }

private:
    QTextStream &m_err;
    bool m_assumeYes;
    QTextStream *m_information;
};

class ToolPrompterScope
{
public:
    ToolPrompterScope(QTextStream &err, bool assumeYes, QTextStream *information = nullptr);
    ~ToolPrompterScope();
};
