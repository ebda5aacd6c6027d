// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AskParentalPassword.h"

#include "TfrmPassword.h"
#include "base/Seam.h"
#include "settings/ParentalPassword.h"
#include "widgets/BusyCursor.h"

#include <QApplication>
#include <QScopeGuard>

namespace {
// Asks for the parental password in a modal dialog, checks the typed text, and slows down and
// reports a wrong try.
constexpr int WrongPasswordPause = 3000;
}

bool AskParentalPassword(const ParentalPassword &password, QWidget *parent)
{
    if (password.isEmpty())
        return true;
    TfrmPassword dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Declared outside the block so that the result outlives the busy cursor.
    bool matches = false;
    {
        // A stored password is checked by hashing the typed one, which takes a moment.
        const BusyCursor busy;
        matches = password.matches(dialog.password());
    }
    if (matches)
        return true;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Puts the cursor back at the end of this block, also when the pause throws, so the
        // message below appears without the hourglass.
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        Seam::clock().pause(WrongPasswordPause);
    }
    Seam::prompter().message(MessageKind::Plain, QStringLiteral("Incorrect password entered."), MessageButtons::Ok);
    return false;
}
