// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MovaraApplication.h"

MovaraApplication::MovaraApplication(int &argc, char **argv) : ErrorReportingApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Movara"));
    setOrganizationName(QStringLiteral("Quillmark Software"));
}
