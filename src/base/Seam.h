// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

// Everything the program asks of the person or of the outside world goes through
// these small interfaces: message boxes, the input box, file dialogs, the clock,
// the random generator and opening an address. The program installs Qt-backed
// implementations at start; tests install scripted ones.

enum class MessageKind { Error, Warning, Information, Confirmation, Plain };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct FileDialogRequest
{
    QString defaultExtension;   // without the dot, e.g. "DCL"
    QString filter;             // Qt form, e.g. "Collection Listing File (*.dcl *.DCL)"
    QString initialFolder;
    bool confirmOverwrite = false;
};

// A message box in full: the button Return gives in a Yes/No box, and the
// technical detail behind the text, shown on request ("Details"; empty: none).
struct MessageRequest
{
    MessageKind kind = MessageKind::Information;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Yes;
    QString details;

    // The box as message(kind, text, buttons) asks for it.
    static MessageRequest plain(MessageKind kind, const QString &text, MessageButtons buttons)
    {
        MessageRequest request;
        request.kind = kind;
        request.text = text;
        request.buttons = buttons;
        return request;
    }
};

class IPrompter
{
public:
    virtual ~IPrompter() = default;
    // "\r" in a text is a line break; implementations show it as such.
    virtual MessageAnswer message(MessageKind kind, const QString &text, MessageButtons buttons) = 0;
    // The full form; a prompter that has no use for the default button or the
    // details shows the plain box.
    virtual MessageAnswer messageBox(const MessageRequest &request)
    {
        return message(request.kind, request.text, request.buttons);
    }
    // Empty optional when the box is cancelled.
    virtual std::optional<QString> inputBox(const QString &caption, const QString &prompt,
                                            const QString &defaultText) = 0;
    // Empty text when the dialog is cancelled.
    virtual QString openFileName(const FileDialogRequest &request) = 0;
    virtual QString saveFileName(const FileDialogRequest &request) = 0;
};

class IClock
{
public:
    virtual ~IClock() = default;
    virtual QDateTime now() const = 0;
    // Waits, handling events other than user input meanwhile.
    virtual void pause(int milliseconds);
};

class IRandom
{
public:
    virtual ~IRandom() = default;
    virtual void seed(quint32 value) = 0;
    // A number in [0, bound); bound > 0.
    virtual int below(int bound) = 0;
};

class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    // Only http and https addresses are handed on; anything else is refused.
    virtual bool open(const QUrl &address) = 0;
};

// The process-wide seam. Each piece is replaceable on its own; the defaults
// (installed by install*) are never null once the program or a test has set them.
namespace Seam {
IPrompter &prompter();
IClock &clock();
IRandom &random();
IUrlOpener &urlOpener();

void installPrompter(std::shared_ptr<IPrompter> prompter);
void installClock(std::shared_ptr<IClock> clock);
void installRandom(std::shared_ptr<IRandom> random);
void installUrlOpener(std::shared_ptr<IUrlOpener> opener);

MessageAnswer show(const MessageRequest &request);

// Shorthands used throughout the windows.
void showError(const QString &text);
// An error with its technical detail behind "Details" (none when empty).
void showError(const QString &text, const QString &details);
void showWarning(const QString &text);              // warning, OK
void showInformation(const QString &text);
bool confirm(const QString &text);                  // confirmation, Yes/No
bool warnYesNo(const QString &text);                // warning, Yes/No
QDateTime now();
}

// Texts of the seam that do not depend on Qt Widgets.
bool isBrowsableAddress(const QUrl &address);
