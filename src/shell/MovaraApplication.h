// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "widgets/ErrorReportingApplication.h"

// The application object: the program's name and maker (which name its
// settings and data folders) and its error handler.
class MovaraApplication : public ErrorReportingApplication
{
    Q_OBJECT
public:
    MovaraApplication(int &argc, char **argv);
};
