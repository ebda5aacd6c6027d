// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TempHome.h"

#include <QDir>

// Redirects MOVARA_HOME to a temporary folder and restores it. Whether it was set is kept apart
// from its value, so unset and empty are told apart.
TempHome::TempHome()
    : m_previous(qgetenv("MOVARA_HOME")), m_hadPrevious(qEnvironmentVariableIsSet("MOVARA_HOME"))
{
    qputenv("MOVARA_HOME", m_dir.path().toLocal8Bit());
}

TempHome::~TempHome()
{
    if (m_hadPrevious)
        qputenv("MOVARA_HOME", m_previous);
    else
        qunsetenv("MOVARA_HOME");
}

QString TempHome::path() const { return QDir::toNativeSeparators(m_dir.path()) + QDir::separator(); }
