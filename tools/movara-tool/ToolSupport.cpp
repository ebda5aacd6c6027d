// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolSupport.h"

#include "base/AppFolders.h"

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

std::unique_ptr<TDataMod> openDataModule(const AppFolders &folders, TDataMod::Access access)
{
    auto dataMod = std::make_unique<TDataMod>(folders.application, access);
    dataMod->create();
    return dataMod;
}

MessageAnswer ToolPrompter::message(MessageKind, const QString &text, MessageButtons buttons)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_err << shown << "\n";
    m_err.flush();
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return m_assumeYes ? MessageAnswer::Yes : MessageAnswer::No;
}

ToolPrompterScope::ToolPrompterScope(QTextStream &err, bool assumeYes)
{
    Seam::installPrompter(std::make_shared<ToolPrompter>(err, assumeYes));
}

ToolPrompterScope::~ToolPrompterScope() { Seam::installPrompter(std::make_shared<RefusingPrompter>()); }
