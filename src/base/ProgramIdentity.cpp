// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProgramIdentity.h"

#include <QCoreApplication>

// Stores both names in QCoreApplication's static settings, which needs no application object yet.
void ProgramIdentity::apply()
{
    QCoreApplication::setOrganizationName(Organization);
    QCoreApplication::setApplicationName(Application);
}
