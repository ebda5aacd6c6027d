// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"

namespace {

// Keeps every message off the screen and refuses every question, as the
// tool does outside a command that asks.
class RefusingPrompter final : public IPrompter
{
public:
    MessageAnswer message(MessageKind, const QString &, MessageButtons buttons) override
    {
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return std::nullopt; }
    QString openFileName(const FileDialogRequest &) override { return {}; }
    QString saveFileName(const FileDialogRequest &) override { return {}; }
};

} // namespace

std::unique_ptr<TDataMod> openDataModule(const AppFolders &folders)
{
    auto dataMod = std::make_unique<TDataMod>(folders.application);
    dataMod->create();
    return dataMod;
}

MessageAnswer ToolPrompter::message(MessageKind kind, const QString &text, MessageButtons buttons)
{
    return messageBox(MessageRequest::plain(kind, text, buttons));
}

MessageAnswer ToolPrompter::messageBox(const MessageRequest &request)
{
    const auto lines = [](const QString &text) { return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); };
    QTextStream &stream =
        m_information && request.kind == MessageKind::Information && request.buttons == MessageButtons::Ok
            ? *m_information
            : m_err;
    stream << lines(request.text) << "\n";
    if (!request.details.isEmpty())
        stream << "Details:\n" << lines(request.details) << "\n";
    stream.flush();
    if (request.buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return m_assumeYes ? MessageAnswer::Yes : MessageAnswer::No;
}

ToolPrompterScope::ToolPrompterScope(QTextStream &err, bool assumeYes, QTextStream *information)
{
    Seam::installPrompter(std::make_shared<ToolPrompter>(err, assumeYes, information));
}

ToolPrompterScope::~ToolPrompterScope() { Seam::installPrompter(std::make_shared<RefusingPrompter>()); }
