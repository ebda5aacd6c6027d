// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "WholeFile.h"

#include "ReplacingFile.h"

// Opens, writes and commits a ReplacingFile in one call; a throw before the rename leaves the old
// content.
void writeWholeFile(const QString &path, const QByteArray &bytes)
{
    ReplacingFile file(path);
    file.openOrThrow();
    file.writeOrThrow(bytes.constData(), bytes.size());
    file.commitOrThrow();
}
