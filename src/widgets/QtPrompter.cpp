// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "QtPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScopeGuard>

namespace {

// Carries out the prompter's requests as modal Qt dialogs that block until the user answers, then
// turns the outcome into the seam's own answer types. Each dialog asks for the active window as it
// opens, and has no parent when there is none. Plain messages go through messageBox, and both file
// dialogs share runFileDialog.
QWidget *dialogParent() { return QApplication::activeWindow(); }

QString captionOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error: return QStringLiteral("Error");
    case MessageKind::Warning: return QStringLiteral("Warning");
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Confirmation: return QStringLiteral("Confirm");
    case MessageKind::Plain: return QStringLiteral("Movara");
    }
    // Reached only by a value outside the enumerators listed above.
    return QString();
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
    case MessageKind::Plain: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString screenText(const QString &text)
{
    QString shown = text;
    // The pairs must go first: replacing single "\r" before them would turn "a\r\nb" into two line
    // breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

MessageAnswer QtPrompter::message(MessageKind kind, const QString &text, MessageButtons buttons)
{
    return messageBox(MessageRequest::plain(kind, text, buttons));
}

MessageAnswer QtPrompter::messageBox(const MessageRequest &request)
{
    // A box that comes up during long work (a transfer, say) gets the ordinary pointer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    // Override cursors form a stack, so the arrow is pushed over the busy pointer and popped by
    // the guard on every way out, which brings the busy pointer back. With no override active,
    // nothing is pushed and nothing may be popped.
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restore = qScopeGuard([busy] {
        if (busy)
            QApplication::restoreOverrideCursor();
    });
    QMessageBox box(iconOf(request.kind), captionOf(request.kind), screenText(request.text), QMessageBox::NoButton,
                    dialogParent());
    // Without this Qt guesses the format, and a text containing tags could be rendered as markup.
    box.setTextFormat(Qt::PlainText);
    if (!request.details.isEmpty())
        box.setDetailedText(screenText(request.details));
    if (request.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Any default other than No makes Yes the default button.
        box.setDefaultButton(request.defaultAnswer == MessageAnswer::No ? QMessageBox::No : QMessageBox::Yes);
        // Esc or closing the window counts as No, whichever button is the default.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    // Also the answer when the box is dismissed with Esc, as there is nothing to choose.
    return MessageAnswer::Ok;
}

std::optional<QString> QtPrompter::inputBox(const QString &caption, const QString &prompt,
                                            const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    // Cancel gives nullopt, while OK on an empty field gives an empty string, so callers can tell
    // the two apart.
    return ok ? std::optional<QString>(text) : std::nullopt;
}

namespace {
QString runFileDialog(const FileDialogRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(dialogParent(), QString(), request.initialFolder, request.filter);
    dialog.setAcceptMode(mode);
    // Opening requires a file that exists; saving accepts a new name too.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt adds this suffix only to a name typed without one.
    dialog.setDefaultSuffix(request.defaultExtension);
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancelling gives a null string, so callers must test for an empty name before using it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
} // namespace

QString QtPrompter::openFileName(const FileDialogRequest &request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

QString QtPrompter::saveFileName(const FileDialogRequest &request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}
