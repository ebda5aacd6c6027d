// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ForeignRecord.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Covers of another catalogue as the catalogue keeps them: JPEG files.
namespace ForeignCovers {
// The bytes of a JPEG file showing the cover: a JPEG that decodes stays as
// it is; another picture (PNG, GIF, BMP, ...) is converted. Throws
// MovaraError saying why when the cover is not a picture this program reads
// or its file cannot be read (files larger than 64 MB are not read).
QByteArray jpegOf(const Foreign::Cover &cover);
// The picture of a JPEG or other picture file's bytes; null when it is none.
QImage pictureOf(const QByteArray &bytes);
// Writes the bytes to path through a replacing file. Throws MovaraError.
void writeFile(const QString &path, const QByteArray &bytes);
constexpr qint64 MaxFileSize = qint64(64) << 20;
}
