// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MovaraApplication.h"

#include "base/ProgramIdentity.h"

// Applies the program's identity once the base application is constructed, then names its desktop
// file from that identity.
MovaraApplication::MovaraApplication(int &argc, char **argv) : ErrorReportingApplication(argc, argv)
{
    ProgramIdentity::apply();
    setDesktopFileName(ProgramIdentity::DesktopId);
}
