// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileFileWriter.h"

#include "ExchangeWriter.h"
#include "ImageBundle.h"
#include "ProfileContent.h"
#include "ProfileRecord.h"
#include "ProfileTextForm.h"
#include "SafeFileName.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

namespace {

using namespace ProfileRecord;

// Writes profile records as pairs of tag and text, in files of their own or inside a contribution.
// WriteProfileContent lays out the record for both uses. WriteProfileRecord first stamps and
// stores the current profile, then passes it on, and WriteContributionFile puts the contributor
// before that record and the optional covers after it. The caller opens and finishes the writer
// around the two record functions.
CollectionRow currentProfile(TDataMod &dataMod)
{
    const QString upc = dataMod.qryCollection().currentUpc();
    std::optional<CollectionRow> row;
    // An empty UPC and one that is no longer in the store end in the same error.
    if (!upc.isEmpty())
        row = dataMod.findCollection(upc);
    if (!row)
        throw MovaraError(QStringLiteral("There is no current DVD profile to write."));
    return *row;
}

// The text follows even when it is empty, because the reader expects a string after any tag but
// End.
void writeValue(ExchangeWriter &writer, quint16 tag, const QString &text)
{
    writer.WriteTag(tag);
    writer.WriteString(text);
}

void copyCover(ExchangeWriter &writer, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MovaraError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    const qint64 size = file.size();
    // The size field is a qint32, so a larger file is refused before the cast could change its
    // value.
    if (size > std::numeric_limits<qint32>::max())
        throw MovaraError(QStringLiteral("The picture \"%1\" is too large.").arg(QDir::toNativeSeparators(path)));
    writer.WriteInteger(qint32(size));
    // The size is already in the stream, so exactly that many bytes must follow. If the file has
    // shrunk since, CopyFrom throws.
    writer.CopyFrom(file, size);
}

} // namespace

void WriteProfileContent(ExchangeWriter &writer, const ProfileContent &content)
{
    const CollectionRow &row = content.row;
    writer.WriteByte(MajorVersion);
    writer.WriteByte(MinorVersion);
    writer.WriteString(row.upc());
    for (const ColumnTag &c : columnTags())
        writeValue(writer, c.tag, ProfileTextForm::valueText(row, c.column));
    // Blank tracks are written too, since the reader numbers tracks by counting tags. If a blank
    // track 1 were left out, the text of track 2 would land in track 1.
    for (int n = 1; n <= AudioTracks; ++n) {
        writeValue(writer, AudioLanguage, ProfileTextForm::valueText(row, Col::audioLang(n)));
        writeValue(writer, AudioCompression, ProfileTextForm::valueText(row, Col::audioComp(n)));
        writeValue(writer, AudioChannels, ProfileTextForm::valueText(row, Col::audioChannels(n)));
    }
    writeValue(writer, Studio1, content.studios[0]);
    writeValue(writer, Studio2, content.studios[1]);
    writeValue(writer, Studio3, content.studios[2]);
    writeValue(writer, Director, joinDirector(content.director));
    for (const ActorCredit &credit : content.actors)
        writeValue(writer, Actor, joinActor(credit));
    // Stands alone without a text; it ends the reader's loop.
    writer.WriteTag(End);
}

void WriteProfileRecord(ExchangeWriter &writer, TDataMod &dataMod)
{
    CollectionRow row = currentProfile(dataMod);
    // Asked once, so that date and time come from the same moment, even around midnight.
    const QDateTime now = Seam::now();
    row.setDate(Col::TIMESTAMP_D, now.date());
    row.setTime(Col::TIMESTAMP_T, now.time());
    // Stored before it is written, so the catalogue and the record carry the same stamp.
    dataMod.storeCollection(row);
    WriteProfileContent(writer, ProfileNames(dataMod).contentOf(row));
}

void WriteProfileFile(const QString &path, const ProfileContent &content, FileSync sync)
{
    SafeFileName::requireSafeUpc(content.row.upc());
    ExchangeWriter writer;
    writer.BeginExchangeFile(path, sync);
    WriteProfileContent(writer, content);
    writer.EndExchangeFile();
}

void WriteContributionFile(const QString &path, bool includeImages, TDataMod &dataMod,
                           const ContributionSource &source)
{
    // The UPC names the cover files, and a hand-typed one was never checked.
    const QString upc = dataMod.qryCollection().currentUpc();
    if (!upc.isEmpty())  // no current profile: the record's own error follows
        SafeFileName::requireSafeUpc(upc);
    // The new stamp is kept only with the file: the catalogue must not claim
    // a contribution that no file holds.
    TDataMod::Savepoint stamp(dataMod);
    ExchangeWriter writer;
    writer.BeginExchangeFile(path);
    writer.WriteInteger(1);
    writer.WriteString(source.contributorName);
    writer.WriteString(source.contributorLink);
    WriteProfileRecord(writer, dataMod);
    const QString front = frontCoverPath(source.imagesFolder, upc);
    const QString back = backCoverPath(source.imagesFolder, upc);
    // Both covers or none: with just one of them on disk, the byte is 0 and no picture follows.
    // After a 1 come two pictures, front first.
    if (includeImages && QFileInfo::exists(front) && QFileInfo::exists(back)) {
        writer.WriteByte(1);
        copyCover(writer, front);
        copyCover(writer, back);
    } else {
        writer.WriteByte(0);
    }
    // Finished before the stamp is kept; if this throws, the savepoint is left unkept and the
    // stamp is undone.
    writer.EndExchangeFile();
    try {
        stamp.keep();
    } catch (...) {
        // The file is already in place here, so it is removed; otherwise it would carry a stamp
        // that the catalogue does not have.
        QFile::remove(path);
        throw;
    }
}
