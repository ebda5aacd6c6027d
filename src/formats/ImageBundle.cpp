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

// Covers are copies of the service's pictures, fetched again at will: they
// are put in place whole, without waiting for the disk.
void openCover(ReplacingFile &file)
{
    if (!file.open())
        throw MovaraError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

void copyCover(ExchangeReader &reader, ReplacingFile &file)
{
    const qint32 size = reader.ReadInteger();
    reader.checkSize(size);
    if (size > MaxCoverSize)
        throw MovaraError(QStringLiteral("The file \"%1\" holds a cover image of %2 bytes; a cover may have at most 64 MB.")
                              .arg(QDir::toNativeSeparators(reader.path()))
                              .arg(size));
    openCover(file);
    reader.CopyBytes(size, file.device());
}

void commitCover(ReplacingFile &file)
{
    if (!file.commit())
        throw MovaraError(QStringLiteral("Cannot write file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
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
    SafeFileName::requireSafeUpc(upc);
    ExchangeReader reader;
    reader.OpenExchangeFile(folder + upc + QStringLiteral(".dos"));
    UnpackImageBundle(reader, upc, imagesFolder);
}

void UnpackImageBundle(ExchangeReader &reader, const QString &upc, const QString &imagesFolder)
{
    SafeFileName::requireSafeUpc(upc);
    ReplacingFile front(frontCoverPath(imagesFolder, upc));
    ReplacingFile back(backCoverPath(imagesFolder, upc));
    copyCover(reader, front);
    copyCover(reader, back);
    reader.requireIntactEnd();
    reader.close();
    commitCover(front);
    commitCover(back);
}
