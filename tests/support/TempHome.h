// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "GTestQt.h"
#include "base/AppFolders.h"

#include <QByteArray>
#include <QTemporaryDir>

// A fresh application folder for one test: MOVARA_HOME points at it while the
// object lives and goes back to its earlier value afterwards.
class TempHome
{
public:
    TempHome();
    ~TempHome();

    QString path() const;                 // with a trailing separator
    AppFolders folders() const { return AppFolders::fromApplicationFolder(m_dir.path()); }
    QString file(const QString &name) const { return path() + name; }
    QString catalogue() const { return file(QStringLiteral("dvddb")); }
    QString settingsFile() const { return file(QStringLiteral("Movara.ini")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};
