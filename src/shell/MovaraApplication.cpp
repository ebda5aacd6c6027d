// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MovaraApplication.h"

#include "base/ProgramIdentity.h"
#include "widgets/ErrorDisplay.h"

MovaraApplication::MovaraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    ProgramIdentity::apply();
    setDesktopFileName(ProgramIdentity::DesktopId);
}

bool MovaraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        return false;
    }
}
