// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ContributionFileReader.h"

#include "ExchangeFormat.h"
#include "ExchangeReader.h"
#include "ExchangeWriter.h"
#include "ImageBundle.h"
#include "ProfileRecord.h"
#include "Windows1252.h"
#include "base/MovaraError.h"

#include <QDir>
#include <QFile>

namespace {

// The record as it stands: the version bytes, the UPC and every tagged value
// up to the end tag, so that the profile reader judges exactly what was sent.
void copyRecord(ExchangeReader &reader, ExchangeWriter &writer, ContributionParts &parts)
{
    parts.majorVersion = reader.ReadByte();
    parts.minorVersion = reader.ReadByte();
    writer.WriteByte(parts.majorVersion);
    writer.WriteByte(parts.minorVersion);
    const QByteArray upc = reader.ReadStringBytes();
    writer.WriteStringBytes(upc);
    parts.upc = Windows1252::decode(upc);
    for (quint16 tag = reader.ReadTag(); tag != ProfileRecord::End; tag = reader.ReadTag()) {
        writer.WriteTag(tag);
        writer.WriteStringBytes(reader.ReadStringBytes());
    }
    writer.WriteTag(ProfileRecord::End);
}

} // namespace

ContributionParts SplitContributionFile(const QString &path, const QString &profilePath, const QString &frontPath,
                                        const QString &backPath)
{
    ExchangeReader reader;
    reader.OpenExchangeFile(path);
    const qint32 format = reader.ReadInteger();
    if (format > 1)
        throw MovaraError(ExchangeFormat::NewerFormatMessage);
    if (format != 1)
        throw MovaraError(QStringLiteral("The file \"%1\" is no contribution file (format %2).")
                              .arg(QDir::toNativeSeparators(path))
                              .arg(format));
    ContributionParts parts;
    parts.contributorName = reader.ReadString();
    parts.contributorLink = reader.ReadString();

    ExchangeWriter profile;
    profile.BeginExchangeFile(profilePath);
    copyRecord(reader, profile, parts);
    parts.withImages = reader.ReadByte() != 0;
    if (parts.withImages)
        ReadCoversToEnd(reader, frontPath, backPath);
    else
        reader.requireIntactEnd();
    // Only a whole contribution leaves a profile file behind.
    try {
        profile.EndExchangeFile();
    } catch (...) {
        QFile::remove(frontPath);
        QFile::remove(backPath);
        throw;
    }
    return parts;
}
