// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "base/Seam.h"
#include "database/TDataMod.h"

#include <QTextStream>
#include <memory>

struct AppFolders;

// The catalogue of the application folder, opened as the program opens it
// (with Access::Upgrade), or only for reading, or to store without upgrading.
// Throws MovaraError when it cannot be opened.
std::unique_ptr<TDataMod> openDataModule(const AppFolders &folders,
                                         TDataMod::Access access = TDataMod::Access::Upgrade);

// Messages go to stderr; a question is answered Yes only when the command
// was given --yes. Installed for the length of one command.
class ToolPrompter final : public IPrompter
{
public:
    ToolPrompter(QTextStream &err, bool assumeYes) : m_err(err), m_assumeYes(assumeYes) {}
    MessageAnswer message(MessageKind kind, const QString &text, MessageButtons buttons) override;
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return std::nullopt; }
    QString openFileName(const FileDialogRequest &) override { return {}; }
    QString saveFileName(const FileDialogRequest &) override { return {}; }

private:
    QTextStream &m_err;
    bool m_assumeYes;
};

class ToolPrompterScope
{
public:
    ToolPrompterScope(QTextStream &err, bool assumeYes);
    ~ToolPrompterScope();
};
