// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ForeignCovers.h"

#include "base/MovaraError.h"
#include "base/ReplacingFile.h"
#include "images/JpegDecoder.h"
#include "images/JpegEncoder.h"

#include <QDir>
#include <QFile>

namespace ForeignCovers {

namespace {

// Turns a record's cover into JPEG bytes and writes such bytes to a file. jpegOf takes the bytes
// the cover carries, or reads its file when there are none, and has pictureOf decode them to learn
// whether they are a picture. The first three bytes choose the decoder and decide whether a
// conversion is needed.
bool isJpeg(const QByteArray &bytes) { return bytes.startsWith("\xFF\xD8\xFF"); }

} // namespace

QImage pictureOf(const QByteArray &bytes)
{
    if (isJpeg(bytes))
        return decodeJpeg(bytes).image;
    return QImage::fromData(bytes);
}

QByteArray jpegOf(const Foreign::Cover &cover)
{
    QByteArray bytes = cover.bytes;
    if (bytes.isEmpty()) {
        QFile file(cover.file);
        if (!file.open(QIODevice::ReadOnly))
            throw MovaraError(QStringLiteral("the file %1 cannot be read: %2")
                                  .arg(QDir::toNativeSeparators(cover.file), file.errorString()));
        if (file.size() > MaxFileSize)
            throw MovaraError(QStringLiteral("the file %1 is larger than 64 MB").arg(QDir::toNativeSeparators(cover.file)));
        bytes = file.readAll();
    }
    const QImage picture = pictureOf(bytes);
    if (picture.isNull())
        throw MovaraError(QStringLiteral("it is not a picture this program can read"));
    // A JPEG's own bytes go back unchanged, so it loses no quality to a second encoding; its
    // decoded picture served only as the test.
    return isJpeg(bytes) ? bytes : encodeJpeg(picture, 90);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    ReplacingFile file(path);
    file.openOrThrow();
    file.writeOrThrow(bytes.constData(), bytes.size());
    file.commitOrThrow();
}

} // namespace ForeignCovers
