// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ImageBundle.h"

#include "ExchangeReader.h"
#include "ExchangeWriter.h"
#include "SafeFileName.h"
#include "base/MovaraError.h"
#include "base/ReplacingFile.h"

#include <QDir>

namespace {

// The picture control shows no larger file, and a few kilobytes of zlib can
// stand for far more.
constexpr qint32 MaxCoverSize = 64 * 1024 * 1024;

// Moves a pair of cover pictures between image files and exchange streams, as a size and its bytes
// for the front, then the same for the back. Both UnpackImageBundle forms check the UPC and end in
// ReadCoversToEnd, which copies the pictures to temporary files and commits them after the stream
// has proved whole. WriteImageBundle does the reverse from memory, under the same size limit.
QString tooLargeMessage(const QString &path, qint64 size)
{
    return QStringLiteral("The file \"%1\" holds a cover image of %2 bytes; a cover may have at most 64 MB.")
        .arg(QDir::toNativeSeparators(path))
        .arg(size);
}

// The size is tested before the file is opened, so a bad one creates no temporary file. Exactly
// 67108864 bytes still pass; one more is refused.
void copyCover(ExchangeReader &reader, ReplacingFile &file)
{
    const qint32 size = reader.ReadInteger();
    reader.checkSize(size);
    if (size > MaxCoverSize)
        throw MovaraError(tooLargeMessage(reader.path(), size));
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

void ReadCoversToEnd(ExchangeReader &reader, const QString &frontPath, const QString &backPath, FileSync sync)
{
    ReplacingFile front(frontPath, sync);
    ReplacingFile back(backPath, sync);
    copyCover(reader, front);
    copyCover(reader, back);
    reader.requireIntactEnd();
    // Lets go of the source before the covers are put in place.
    reader.close();
    front.commitOrThrow();
    back.commitOrThrow();
}

void UnpackImageBundle(const QString &folder, const QString &upc, const QString &imagesFolder)
{
    // The UPC becomes part of three file names, so it is tested before any path is built from it.
    SafeFileName::requireUsableUpc(upc);
    ExchangeReader reader;
    reader.OpenExchangeFile(folder + upc + QStringLiteral(".dos"));
    ReadCoversToEnd(reader, frontCoverPath(imagesFolder, upc), backCoverPath(imagesFolder, upc));
}

void UnpackImageBundle(ExchangeReader &reader, const QString &upc, const QString &imagesFolder)
{
    SafeFileName::requireUsableUpc(upc);
    ReadCoversToEnd(reader, frontCoverPath(imagesFolder, upc), backCoverPath(imagesFolder, upc), FileSync::Deferred);
}

void WriteImageBundle(const QString &path, const QByteArray &front, const QByteArray &back, FileSync sync)
{
    // Both pictures are measured before the file is begun; the limit also keeps the cast to qint32
    // below exact.
    for (const QByteArray *picture : {&front, &back})
        if (picture->size() > MaxCoverSize)
            throw MovaraError(tooLargeMessage(path, picture->size()));
    ExchangeWriter writer;
    writer.BeginExchangeFile(path, sync);
    for (const QByteArray *picture : {&front, &back}) {
        writer.WriteInteger(qint32(picture->size()));
        writer.WriteBytes(picture->constData(), picture->size());
    }
    writer.EndExchangeFile();
}
