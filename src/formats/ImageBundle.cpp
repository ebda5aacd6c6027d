// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ImageBundle.h"

#include "ExchangeReader.h"
#include "SafeFileName.h"
#include "base/MovaraError.h"
#include "base/ReplacingFile.h"

#include <QDir>

namespace {

// The picture control shows no larger file, and a few kilobytes of zlib can
// stand for far more.
constexpr qint32 MaxCoverSize = 64 * 1024 * 1024;

void copyCover(ExchangeReader &reader, ReplacingFile &file)
{
    const qint32 size = reader.ReadInteger();
    reader.checkSize(size);
    if (size > MaxCoverSize)
        throw MovaraError(QStringLiteral("The file \"%1\" holds a cover image of %2 bytes; a cover may have at most 64 MB.")
                              .arg(QDir::toNativeSeparators(reader.path()))
                              .arg(size));
    file.openOrThrow();
    reader.CopyBytes(size, file);
}

} // namespace

QString frontCoverPath(const QString &imagesFolder, const QString &upc)
{
    return imagesFolder + upc + QStringLiteral("f.jpg");
}

QString backCoverPath(const QString &imagesFolder, const QString &upc)
{
    return imagesFolder + upc + QStringLiteral("b.jpg");
}

void UnpackImageBundle(const QString &folder, const QString &upc, const QString &imagesFolder)
{
    SafeFileName::requireUsableUpc(upc);
    ExchangeReader reader;
    reader.OpenExchangeFile(folder + upc + QStringLiteral(".dos"));
    UnpackImageBundle(reader, upc, imagesFolder);
}

void UnpackImageBundle(ExchangeReader &reader, const QString &upc, const QString &imagesFolder)
{
    SafeFileName::requireUsableUpc(upc);
    // Covers are copies of the service's pictures, fetched again at will.
    ReplacingFile front(frontCoverPath(imagesFolder, upc), ReplacingFile::Flush::NotFlushed);
    ReplacingFile back(backCoverPath(imagesFolder, upc), ReplacingFile::Flush::NotFlushed);
    copyCover(reader, front);
    copyCover(reader, back);
    reader.requireIntactEnd();
    reader.close();
    front.commitOrThrow();
    back.commitOrThrow();
}
