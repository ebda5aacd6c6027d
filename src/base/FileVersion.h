// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// The executable's four-part file version, compiled in from the project
// version. Without a version record, major is -1 and the rest 0.
struct FileVersion
{
    int major = -1;
    int minor = 0;
    int release = 0;
    int build = 0;

    static FileVersion ofApplication();
    // "%d.%d.%d" of major, minor and release.
    QString versionText() const;
    QString buildText() const { return QString::number(build); }
};
