// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TActivatingDialog.h"

#include "ScreenCentre.h"

#include <QEvent>

// Lets QDialog process each event first, then calls the form hooks on showing and on activation
// changes.
bool TActivatingDialog::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    switch (event->type()) {
    case QEvent::Show:
        centreOnScreen(*this);
        // Opening can bring both Show and WindowActivate, so FormActivate must tolerate repeated
        // calls.
        FormActivate();
        break;
    case QEvent::WindowActivate:
        FormActivate();
        break;
    case QEvent::WindowDeactivate:
        FormDeactivate();
        break;
    default:
        break;
    }
    return handled;
}
