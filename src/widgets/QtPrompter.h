// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "base/Seam.h"

// The seam's prompter as real Qt dialogs.
class QtPrompter final : public IPrompter
{
public:
    MessageAnswer message(MessageKind kind, const QString &text, MessageButtons buttons) override;
    MessageAnswer messageBox(const MessageRequest &request) override;
    std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                    const QString &defaultText) override;
    QString openFileName(const FileDialogRequest &request) override;
    QString saveFileName(const FileDialogRequest &request) override;
};

// Opens http(s) addresses with the desktop's default browser.
class QtUrlOpener final : public IUrlOpener
{
public:
    bool open(const QUrl &address) override;
};

// A message text as shown on screen: "\r" becomes a line break.
QString screenText(const QString &text);
