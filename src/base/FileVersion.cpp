// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FileVersion.h"

// Builds the version from compile-time macros and formats its first three parts as text.
FileVersion FileVersion::ofApplication()
{
#if defined(MOVARA_VERSION_MAJOR)
    return FileVersion{MOVARA_VERSION_MAJOR, MOVARA_VERSION_MINOR, MOVARA_VERSION_RELEASE,
                       MOVARA_VERSION_BUILD};
#else
    // The member defaults apply, so versionText() then gives "-1.0.0".
    return FileVersion{};
#endif
}

QString FileVersion::versionText() const
{
    return QString::asprintf("%d.%d.%d", major, minor, release);
}
