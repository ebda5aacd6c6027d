// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileFileReader.h"

#include "ExchangeReader.h"
#include "ProfileRecord.h"
#include "ProfileTextForm.h"
#include "SafeFileName.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/TDataMod.h"

namespace {

using namespace ProfileRecord;

// Applies the tagged values of one record to its row and the name tables.
class RecordApplier
{
public:
    // Imports one profile record into the catalogue. ReadProfileRecord checks the version and the
    // UPC, opens a savepoint, then reads pairs of tag and text and hands them to the applier until
    // the End tag. The applier changes the row in memory, but writes new names and credits to the
    // store at once. The row itself is stored after the whole stream was read, and keeping the
    // savepoint makes all of it last.
    RecordApplier(TDataMod &dataMod, CollectionRow &row) : m_dataMod(dataMod), m_row(row) {}

    void apply(quint16 tag, const QString &text)
    {
        if (const std::optional<Col::Index> column = columnOf(tag)) {
            ProfileTextForm::setFromText(m_row, *column, text);
            return;
        }
        switch (tag) {
        case AudioLanguage:
        case AudioCompression:
        case AudioChannels:
            applyAudio(tag, text);
            return;
        case Studio1:
        case Studio2:
        case Studio3:
            applyStudio(tag, text);
            return;
        case Director:
            applyDirector(text);
            return;
        case Actor:
            applyActor(text);
            return;
        default:
            // The caller has already read the text, so ignoring a tag leaves the reader in step at
            // the next one.
            return;  // 13, 17, 18 and tags this version does not know
        }
    }

private:
    void applyAudio(quint16 tag, const QString &text)
    {
        // Relies on the three audio tags being consecutive numbers in the order language,
        // compression, channels; the index picks both the counter and the prefix.
        const int index = tag - AudioLanguage;
        // The stream carries no track number: the second AudioChannels tag means track 2, however
        // many languages came before it.
        const int track = ++m_audioCounts[index];
        if (track > AudioTracks) {
            static const char *const Prefixes[] = {"AUDIO_LANG_", "AUDIO_COMP_", "AUDIO_CHANNELS_"};
            throw MovaraError(QStringLiteral("Field '%1%2' not found.").arg(QLatin1String(Prefixes[index])).arg(track));
        }
        const Col::Index column = tag == AudioLanguage      ? Col::audioLang(track)
                                  : tag == AudioCompression ? Col::audioComp(track)
                                                            : Col::audioChannels(track);
        ProfileTextForm::setFromText(m_row, column, text);
    }

    void applyStudio(quint16 tag, const QString &text)
    {
        // An empty name leaves the column as it was, so an updated row keeps the studio it had.
        if (text.isEmpty())
            return;
        // Cut before the lookup, since the store holds cut names. Searching for the full text
        // would miss a long name and insert it again at each import.
        const QString name = cutToWidth(text, Width::StudioName);
        std::optional<int> id = m_dataMod.findStudioId(name);
        if (!id) {
            id = m_dataMod.nextId(QStringLiteral("studios"));
            m_dataMod.insertStudio(*id, name);
        }
        const Col::Index column = tag == Studio1 ? Col::STUDIO_ID1 : tag == Studio2 ? Col::STUDIO_ID2 : Col::STUDIO_ID3;
        m_row.setInteger(column, *id);
    }

    void applyDirector(const QString &text)
    {
        DirectorName name = splitDirector(text);
        // One part is enough for a director; with both empty the column is left alone.
        if (name.first.isEmpty() && name.last.isEmpty())
            return;
        name.first = cutToWidth(name.first, Width::PersonName);
        name.last = cutToWidth(name.last, Width::PersonName);
        std::optional<int> id = m_dataMod.findDirectorId(name.first, name.last);
        if (!id) {
            id = m_dataMod.nextId(QStringLiteral("directproduce"));
            m_dataMod.insertDirector(*id, name.first, name.last);
        }
        m_row.setInteger(Col::DIRECTOR_ID, *id);
    }

    void applyActor(const QString &text)
    {
        ActorCredit credit = splitActor(text);
        credit.first = cutToWidth(credit.first, Width::PersonName);
        credit.middle = cutToWidth(credit.middle, Width::PersonName);
        credit.last = cutToWidth(credit.last, Width::PersonName);
        std::optional<int> id = m_dataMod.findActorId(credit.first, credit.middle, credit.last);
        if (!id) {
            id = m_dataMod.nextId(QStringLiteral("actors"));
            m_dataMod.insertActor(*id, credit.first, credit.middle, credit.last);
        }
        // Goes to the store at once under the row's UPC, so the row must carry its UPC before the
        // first actor is applied.
        m_dataMod.insertCredit(m_row.upc(), *id, credit.role);
    }

    TDataMod &m_dataMod;
    CollectionRow &m_row;
    // Tracks seen so far for each kind. They belong to one record, so a new record needs a new
    // applier.
    int m_audioCounts[3] = {0, 0, 0};
};

} // namespace

std::optional<QString> ReadProfileRecord(ExchangeReader &reader, TDataMod &dataMod)
{
    const quint8 major = reader.ReadByte();
    const quint8 minor = reader.ReadByte();
    if (major > MajorVersion) {
        Seam::showError(NewerMajorMessage);
        return std::nullopt;
    }
    // The minor number matters just within the same major version; a record with an older major is
    // read without a question.
    if (major == MajorVersion && minor > MinorVersion && !Seam::warnYesNo(NewerMinorMessage))
        return std::nullopt;

    // Never cut: a UPC cut to the column would name another DVD and replace it.
    const QString upc = reader.ReadString();
    SafeFileName::requireUsableUpc(upc);

    TDataMod::Savepoint savepoint(dataMod);
    // Has to come before the tags are read: applyActor adds credits as it goes, and a later delete
    // would take the new ones too.
    dataMod.deleteCredits(upc);
    const std::optional<CollectionRow> existing = dataMod.findCollection(upc);
    CollectionRow row;
    // Starting from the stored row lets columns that the record does not mention keep their
    // values.
    if (existing)
        row = *existing;
    else
        row.setText(Col::UPC, upc);

    RecordApplier applier(dataMod, row);
    // Only the End tag stops the loop. In a stream without one, a read runs out of bytes and
    // throws, and the savepoint is not kept.
    for (quint16 tag = reader.ReadTag(); tag != End; tag = reader.ReadTag())
        applier.apply(tag, reader.ReadString());

    // Blank genres are stored as 0; one that the record or the old row filled stays as it is.
    for (Col::Index genre : {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3})
        if (row.isBlank(genre))
            row.setInteger(genre, 0);
    reader.requireIntactEnd();
    if (existing)
        dataMod.storeCollection(row);
    else
        dataMod.insertCollection(row);
    savepoint.keep();
    return upc;
}

std::optional<QString> ImportProfileFile(const QString &path, TDataMod &dataMod)
{
    ExchangeReader reader;
    reader.OpenExchangeFile(path);
    return ReadProfileRecord(reader, dataMod);
}
