// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SampleProfiles.h"

#include "base/MovaraError.h"
#include "database/Vocabulary.h"
#include "formats/SafeFileName.h"
#include "profile/ProfileLock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// The profile being read, for the error texts.
class Reader
{
public:
    // Keeps a reference to the object, which must outlive the reader. The index counts from 0; the
    // error texts add 1.
    Reader(const QJsonObject &object, int index) : m_object(object), m_index(index) {}

    // Takes the UPC straight from the object and not through text(), so it also works when the UPC
    // itself is the bad field: a missing one shows as empty. The callers rely on it never
    // returning and go on without a check.
    [[noreturn]] void fail(const QString &field, const QString &problem) const
    {
        throw MovaraError(QStringLiteral("Sample profile %1 (%2), field \"%3\": %4")
                              .arg(m_index + 1)
                              .arg(m_object.value(QStringLiteral("upc")).toString(), field, problem));
    }

    // A width of 0 means no limit. A missing field is an empty text unless it is required, but a
    // JSON null or a number is refused in either case. Required means only that the field is
    // there: an empty text passes.
    QString text(const QString &field, int width, bool required = false) const
    {
        const QJsonValue v = m_object.value(field);
        if (v.isUndefined() && !required)
            return QString();
        if (!v.isString())
            fail(field, QStringLiteral("a text is expected"));
        const QString s = v.toString();
        if (width > 0 && s.size() > width)
            fail(field, QStringLiteral("longer than %1 characters").arg(width));
        return s;
    }

    // The field must be present, as a missing value is no number. JSON numbers are doubles, and
    // toInt() gives 0 for one that is not whole or does not fit an int, so 1.5 fails the
    // comparison instead of being rounded.
    int number(const QString &field, int low, int high) const
    {
        const QJsonValue v = m_object.value(field);
        if (!v.isDouble() || v.toDouble() != double(v.toInt()) || v.toInt() < low || v.toInt() > high)
            fail(field, QStringLiteral("a whole number from %1 to %2 is expected").arg(low).arg(high));
        return v.toInt();
    }

    // The code is the text's position in the vocabulary, so the third entry gives 2. The match is
    // exact, including upper and lower case. An empty name is refused even if the list holds one,
    // and the error text leaves out entry 0.
    int code(const QString &field, const QStringList &names, const QString &name) const
    {
        const qsizetype c = names.indexOf(name);
        if (name.isEmpty() || c < 0)
            fail(field, QStringLiteral("\"%1\" is none of %2").arg(name, names.mid(1).join(QStringLiteral(", "))));
        return int(c);
    }

    // A missing field counts as an empty list, so lists are optional. Only the length is checked
    // here; the entries are left to the caller.
    QJsonArray array(const QString &field, qsizetype most) const
    {
        const QJsonValue v = m_object.value(field);
        if (v.isUndefined())
            return {};
        if (!v.isArray() || v.toArray().size() > most)
            fail(field, QStringLiteral("a list of at most %1 entries is expected").arg(most));
        return v.toArray();
    }

    // Always required; an empty text gets through text() and is then refused as an invalid date.
    QDate date(const QString &field) const
    {
        const QDate d = QDate::fromString(text(field, 0, true), Qt::ISODate);
        if (!d.isValid())
            fail(field, QStringLiteral("a date (YYYY-MM-DD) is expected"));
        return d;
    }

    const QJsonObject &object() const { return m_object; }

private:
    const QJsonObject &m_object;
    int m_index;
};

// "LBX" under "formats" is FRMT_LBX, and so on.
void setFlags(const Reader &r, CollectionRow &row, const QString &field, const QString &prefix,
              std::initializer_list<Col::Index> columns)
{
    // Clears every column of the group first, so each has a definite value even when the list is
    // missing or short.
    for (Col::Index c : columns)
        row.setBoolean(c, false);
    // No list needs more entries than there are columns. A repeated entry within that limit just
    // sets the same flag again.
    for (const QJsonValue &v : r.array(field, qsizetype(columns.size()))) {
        const QString column = prefix + v.toString();
        bool known = false;
        for (Col::Index c : columns)
            if (Col::name(c) == column) {
                row.setBoolean(c, true);
                known = true;
            }
        if (!known)
            r.fail(field, QStringLiteral("\"%1\" is no column %2...").arg(v.toString(), prefix));
    }
}

// A missing part, or one that is no text, reads as empty, since not everyone has a first or middle
// name; only the length can fail. `field` is the enclosing JSON field and serves the error text.
QString nameText(const Reader &r, const QJsonObject &o, const QString &field, const QString &part, int width)
{
    const QString s = o.value(part).toString();
    if (s.size() > width)
        r.fail(field, QStringLiteral("the %1 \"%2\" is longer than %3 characters").arg(part, s).arg(width));
    return s;
}

// Fills the row first and then the studios, director and actors, stopping with an exception at the
// first field that does not fit. The contributor and link are stored unchecked, because read() has
// tested them once for the whole set.
ProfileContent readProfile(const QJsonObject &object, int index, const QString &contributor, const QString &link)
{
    const Reader r(object, index);
    ProfileContent p;
    CollectionRow &row = p.row;
    const QString upc = r.text(QStringLiteral("upc"), Width::Upc, true);
    // The UPC also becomes part of the cover files' paths, so a text that is no plain file name
    // must not get into the row.
    if (!SafeFileName::isSafe(upc))
        r.fail(QStringLiteral("upc"), QStringLiteral("no plain file name"));
    row.setText(Col::UPC, upc);
    row.setText(Col::NAME, r.text(QStringLiteral("title"), Width::Title, true));
    row.setInteger(Col::PRODUCTION_YEAR, r.number(QStringLiteral("year"), 1888, 9999));
    row.setDate(Col::DVD_RELEASE, r.date(QStringLiteral("release")));
    row.setInteger(Col::RUNNING_TIME, r.number(QStringLiteral("runningTime"), 1, 32767));
    row.setInteger(Col::MPAA_ID, r.code(QStringLiteral("mpaa"), Vocabulary::MpaaNames(), r.text(QStringLiteral("mpaa"), 0, true)));
    const QJsonArray genres = r.array(QStringLiteral("genres"), 3);
    const Col::Index genreColumns[] = {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3};
    // All three columns are written: with one genre given, the first gets its code and the other
    // two get 0.
    for (int g = 0; g < 3; ++g)
        row.setInteger(genreColumns[g], g < genres.size() ? r.code(QStringLiteral("genres"), Vocabulary::GenreNames(),
                                                                    genres[g].toString())
                                                          : 0);
    row.setInteger(Col::CASE_ID, r.code(QStringLiteral("case"), Vocabulary::CaseTypeNames(), r.text(QStringLiteral("case"), 0, true)));
    row.setText(Col::ASPECT_RATIO, r.text(QStringLiteral("aspectRatio"), Col::def(Col::ASPECT_RATIO).width));
    row.setInteger(Col::REGION, r.number(QStringLiteral("region"), 0, 6));
    setFlags(r, row, QStringLiteral("formats"), QStringLiteral("FRMT_"),
             {Col::FRMT_LBX, Col::FRMT_PNS, Col::FRMT_FULLFRM, Col::FRMT_16X9, Col::FRMT_DUALSIDE, Col::FRMT_DUALLYR});
    setFlags(r, row, QStringLiteral("features"), QStringLiteral("FTR_"),
             {Col::FTR_SCENEACC, Col::FTR_COMMENTARY, Col::FTR_TRAILER, Col::FTR_DELETED, Col::FTR_MAKINGOF,
              Col::FTR_PRODNOTES, Col::FTR_GAME});
    row.setText(Col::FTR_OTHER, r.text(QStringLiteral("featureOther"), Col::def(Col::FTR_OTHER).width));
    setFlags(r, row, QStringLiteral("subtitles"), QStringLiteral("STL_"),
             {Col::STL_ENGLISH, Col::STL_FRENCH, Col::STL_SPANISH, Col::STL_JAPANESE, Col::STL_CHINESE, Col::STL_OTHER});
    const QJsonArray audio = r.array(QStringLiteral("audio"), ProfileRecord::AudioTracks);
    // The audio columns count from 1 and the JSON list from 0, hence n - 1. An entry that is no
    // object becomes an empty one and is then refused by code() for its empty content.
    for (int n = 1; n <= audio.size(); ++n) {
        const QJsonObject track = audio[n - 1].toObject();
        const QString field = QStringLiteral("audio");
        row.setInteger(Col::audioLang(n), r.code(field, Vocabulary::AudioContentNames(), track.value(QStringLiteral("content")).toString()));
        row.setInteger(Col::audioComp(n), r.code(field, Vocabulary::AudioFormatNames(), track.value(QStringLiteral("format")).toString()));
        row.setInteger(Col::audioChannels(n), r.code(field, Vocabulary::AudioChannelNames(), track.value(QStringLiteral("channels")).toString()));
    }
    row.setText(Col::OVERVIEW, r.text(QStringLiteral("overview"), 0, true));
    // One text fills two columns, the date and the time, so both are checked together before
    // either is set.
    const QDateTime stamp = QDateTime::fromString(r.text(QStringLiteral("stamp"), 0, true), Qt::ISODate);
    if (!stamp.isValid())
        r.fail(QStringLiteral("stamp"), QStringLiteral("a date and time (YYYY-MM-DDTHH:MM:SS) is expected"));
    row.setDate(Col::TIMESTAMP_D, stamp.date());
    row.setTime(Col::TIMESTAMP_T, stamp.time());
    row.setText(Col::CONTRIBUTOR, contributor);
    row.setText(Col::CONTRIBUTOR_LINK, link);
    // The same fixed mark for every profile, not a sum worked out from the fields.
    row.setInteger(Col::CRC, ProfileLock::LockedMark);

    // The limit of three also keeps the index into p.studios at 2 or below.
    const QJsonArray studios = r.array(QStringLiteral("studios"), 3);
    for (int s = 0; s < studios.size(); ++s) {
        p.studios[size_t(s)] = studios[s].toString();
        if (p.studios[size_t(s)].size() > Width::StudioName)
            r.fail(QStringLiteral("studios"), QStringLiteral("\"%1\" is longer than %2 characters").arg(p.studios[size_t(s)]).arg(Width::StudioName));
    }
    // A missing director gives an empty object and so two empty names, not an error.
    const QJsonObject director = object.value(QStringLiteral("director")).toObject();
    p.director = {nameText(r, director, QStringLiteral("director"), QStringLiteral("first"), Width::PersonName),
                  nameText(r, director, QStringLiteral("director"), QStringLiteral("last"), Width::PersonName)};
    // The order of the list is kept, and it matters: the covers name only the first two actors on
    // the front and the first six on the back.
    for (const QJsonValue &v : r.array(QStringLiteral("actors"), 1000)) {
        const QJsonObject a = v.toObject();
        const QString field = QStringLiteral("actors");
        p.actors.push_back({nameText(r, a, field, QStringLiteral("first"), Width::PersonName),
                            nameText(r, a, field, QStringLiteral("middle"), Width::PersonName),
                            nameText(r, a, field, QStringLiteral("last"), Width::PersonName),
                            nameText(r, a, field, QStringLiteral("role"), Width::Role)});
    }
    return p;
}

} // namespace

namespace SampleProfiles {

// Returns the raw JSON for read(); nothing in it is checked here.
QByteArray builtIn()
{
    // The ":/" path is a Qt resource inside the program and not a file on disk, so opening it
    // fails only if the resource was not built in.
    QFile file(QStringLiteral(":/sample/sample-profiles.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw MovaraError(QStringLiteral("The sample data set is missing from this program."));
    return file.readAll();
}

// Checks the set as a whole first, its format and its contributor, and then reads the profiles in
// order. It is all or nothing: one bad profile throws, and the caller gets none of the others.
std::vector<ProfileContent> read(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Catches both text that does not parse, which leaves a null document, and valid JSON with a
    // list at the top.
    if (!doc.isObject())
        throw MovaraError(QStringLiteral("The sample data set is no JSON object: %1").arg(error.errorString()));
    const QJsonObject top = doc.object();
    // A missing or non-numeric format reads as 0 and is refused too.
    if (top.value(QStringLiteral("format")).toInt() != 1)
        throw MovaraError(QStringLiteral("The sample data set is of an unknown format."));
    const QJsonObject contributor = top.value(QStringLiteral("contributor")).toObject();
    const QString name = contributor.value(QStringLiteral("name")).toString();
    const QString link = contributor.value(QStringLiteral("link")).toString();
    // The name must be there, while the link may be empty. Tested once here because both go into
    // every row.
    if (name.isEmpty() || name.size() > Col::def(Col::CONTRIBUTOR).width
        || link.size() > Col::def(Col::CONTRIBUTOR_LINK).width)
        throw MovaraError(QStringLiteral("The sample data set's contributor does not fit the catalogue."));
    std::vector<ProfileContent> profiles;
    const QJsonArray list = top.value(QStringLiteral("profiles")).toArray();
    QSet<QString> upcs;
    for (int i = 0; i < list.size(); ++i) {
        // An entry that is no object becomes an empty one, which readProfile() refuses for its
        // missing UPC.
        profiles.push_back(readProfile(list[i].toObject(), i, name, link));
        // Compared with the UPCs of the profiles before it, so the error names the second of the
        // two. The insert has to follow this test, or each profile would be found as its own
        // double.
        if (upcs.contains(profiles.back().row.upc()))
            throw MovaraError(QStringLiteral("Sample profile %1 (%2), field \"upc\": is there twice")
                                  .arg(i + 1)
                                  .arg(profiles.back().row.upc()));
        upcs.insert(profiles.back().row.upc());
    }
    return profiles;
}

} // namespace SampleProfiles
