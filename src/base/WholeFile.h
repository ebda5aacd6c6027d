// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes as the whole content of the file at path, under a temporary
// name in the same folder that is renamed into place, so the file holds the
// old content or the new one and never a part. Throws MovaraError ("Cannot
// write file ...") with the file system's reason.
void writeWholeFile(const QString &path, const QByteArray &bytes);
