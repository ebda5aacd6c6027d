// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "base/Seam.h"

#include <QTextStream>
#include <memory>

class TDataMod;
struct AppFolders;

// The catalogue of the application folder, opened as the program opens it.
// Throws MovaraError when it cannot be opened.
std::unique_ptr<TDataMod> openDataModule(const AppFolders &folders);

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
