// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ForeignImport.h"

#include "ForeignCovers.h"
#include "ForeignValues.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/FoldedNames.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <bitset>
#include <functional>
#include <optional>

namespace {

using namespace Foreign;
namespace V = ForeignValues;

// The columns in which 0 means no value, like a blank.
bool zeroIsNone(Col::Index c)
{
    switch (c) {
    case Col::PRODUCTION_YEAR:
    case Col::RUNNING_TIME:
    case Col::MPAA_ID:
    case Col::CASE_ID:
    case Col::REVIEW_ID:
    case Col::STUDIO_ID1:
    case Col::STUDIO_ID2:
    case Col::STUDIO_ID3:
    case Col::DIRECTOR_ID:
    case Col::GENRE_ID1:
    case Col::GENRE_ID2:
    case Col::GENRE_ID3:
    case Col::COLLECTION_NUMBER:
        return true;
    default:
        // The range test relies on the audio columns standing together in Col::Index, from the
        // first track's language to the eighth's channels.
        return c >= Col::AUDIO_LANG_1 && c <= Col::AUDIO_CHANNELS_8;
    }
}

// Whether a merge may fill this column of a stored DVD. A collection number below 1 counts as
// blank, negative ones included; in the other columns of zeroIsNone only 0 does. For the rest
// isBlank alone decides, so a 0 there is not enough to make them blank here.
bool blankForMerge(const CollectionRow &row, Col::Index c)
{
    if (row.isBlank(c))
        return true;
    if (c == Col::COLLECTION_NUMBER)
        return row.integer(c) < 1;
    return zeroIsNone(c) && row.integer(c) == 0;
}

// A record read into the values of a profile, before any of it is stored.
struct Draft
{
    CollectionRow values;
    // The columns the record gave a value for. It tells a 0 or an unchecked box that was read from
    // a column nobody set: add puts its defaults only where the bit is off, and merge copies only
    // where it is on. Whoever writes to values must set the bit too.
    std::bitset<Col::Count> given;
    // Columns set as one: a merge fills the group only when all of it is blank.
    std::vector<std::vector<Col::Index>> groups;
    // Studios and director stay names until setNames, since turning them into IDs may add rows to
    // the name tables, and a merge may yet drop them.
    QStringList studios;
    std::optional<V::PersonName> director;
    std::vector<Credit> cast;
    bool castGiven = false;

    void set(Col::Index c) { given.set(c); }
};

// The values of a record that describe where a profile came from, not the
// DVD: never merged into a DVD of the collection.
bool isProvenance(Col::Index c)
{
    return c == Col::CONTRIBUTOR || c == Col::CONTRIBUTOR_LINK || c == Col::TIMESTAMP_D || c == Col::TIMESTAMP_T
        || c == Col::CRC;
}

// Carries one import from records to stored profiles. importRecord settles the UPC, draftOf reads
// the values into a Draft without storing a profile, and then add stores a new profile or merge
// fills the blanks of an existing one. Both resolve names through setNames and queue covers, which
// are written once the database work is kept. The UPC sets are updated as records go in, so a
// later record sees what earlier ones added. The name caches live as long as the object, which
// serves a single run.
class Importer
{
public:
    Importer(TDataMod &dataMod, const ForeignImportOptions &options) : m_dataMod(dataMod), m_options(options) {}

    ForeignImportSummary run(const std::vector<Record> &records)
    {
        // The UPCs of all records are reserved before the first is imported. Otherwise makeUpc
        // could give an early record a number that a later record brings as its own.
        for (const Record &r : records) {
            const V::UpcReading reading = V::catalogueUpc(r.text(Field::Upc));
            if (!reading.upc.isEmpty())
                m_reserved.insert(reading.upc);
        }
        m_existing = m_dataMod.collectionUpcs();
        m_credited = m_dataMod.creditedUpcs();
        {
            // The savepoint encloses the bulk insert, so the bulk work is finished and its object
            // gone before keep is reached. An exception on the way skips keep, and the whole
            // import is undone.
            TDataMod::Savepoint savepoint(m_dataMod);
            {
                TDataMod::BulkInsert bulk(m_dataMod, qsizetype(records.size()));
                m_bulk = &bulk;
                for (const Record &r : records)
                    importRecord(r);
                bulk.finish();
                // m_bulk points to a local object and must not outlive this block.
                m_bulk = nullptr;
            }
            savepoint.keep();
        }
        // Files are not part of the savepoint, so covers wait until the profiles are kept; a
        // failed import thus leaves no cover files behind.
        writeCovers();
        return m_summary;
    }

private:
    using Line = ForeignImportSummary::Line;

    void note(const Record &r, const QString &upc, const QString &text)
    {
        m_summary.notes.push_back({r.line, upc, r.text(Field::Title).trimmed(), text});
    }

    // Draws random local UPCs until one is free in the records, the collection and the online
    // list. The number returned is reserved at once, so a second call in the same import cannot
    // return it again. After 10000 taken numbers it throws, which ends the import.
    QString makeUpc()
    {
        // A billion numbers for a collection of thousands: only a broken generator runs out.
        for (int tries = 0; tries < 10000; ++tries) {
            const QString upc = V::localUpc(Seam::random().below(V::LocalUpcNumbers));
            if (m_reserved.contains(upc) || m_existing.contains(upc) || m_dataMod.findOnlineList(upc))
                continue;
            m_reserved.insert(upc);
            return upc;
        }
        throw MovaraError(QStringLiteral("No free UPC could be made for a DVD without one."));
    }

    void importRecord(const Record &r)
    {
        const QString title = r.text(Field::Title).trimmed();
        const V::UpcReading reading = V::catalogueUpc(r.text(Field::Upc));
        // A record without a title is turned away before a UPC is made for it, so it uses up no
        // number and leaves no line among the made UPCs.
        if (title.isEmpty()) {
            m_summary.passedOver.push_back({r.line, reading.upc, QString(), QStringLiteral("it has no title")});
            return;
        }
        QString upc = reading.upc;
        const std::optional<CollectionRow> existing =
            m_existing.contains(upc) ? m_dataMod.findCollection(upc) : std::nullopt;
        if (existing && !m_options.update) {
            const QString why = m_addedBy.contains(upc)
                ? QStringLiteral("line %1 already added its UPC").arg(m_addedBy.value(upc))
                : QStringLiteral("the collection already holds its UPC, as \"%1\"").arg(existing->name());
            m_summary.passedOver.push_back({r.line, upc, title, why});
            return;
        }
        if (upc.isEmpty()) {
            upc = makeUpc();
            m_summary.madeUpcs.push_back({r.line, upc, title, reading.reason});
        }
        for (const QString &n : r.notes)
            note(r, upc, n);
        Draft draft = draftOf(r, upc);
        if (existing)
            merge(r, *existing, draft);
        else
            add(r, upc, draft);
    }

    // --- reading the values ------------------------------------------------

    Draft draftOf(const Record &r, const QString &upc)
    {
        // Starts from an empty row and sets only what the record gives. The helpers below share
        // one rule: an empty text is skipped silently, a text that cannot be read leaves a note,
        // and in both cases the column stays not given, so that add can use its default and merge
        // leaves the DVD alone.
        Draft d;
        CollectionRow &v = d.values;
        const auto text = [&](Field f) { return r.text(f).trimmed(); };
        const auto notRead = [&](Field f) {
            note(r, upc, QStringLiteral("its %1 \"%2\" was not read").arg(QString::fromUtf8(info(f).caption).toLower(), text(f)));
        };
        // The value is worked out by the caller before the text is tested for being empty, so the
        // readers passed here are also run on empty texts.
        const auto number = [&](Field f, Col::Index c, std::optional<int> value) {
            if (text(f).isEmpty())
                return;
            if (!value)
                return notRead(f);
            v.setInteger(c, *value);
            d.set(c);
        };
        const auto dateField = [&](Field f, Col::Index c) {
            if (text(f).isEmpty())
                return;
            const std::optional<QDate> date = V::date(text(f));
            if (!date)
                return notRead(f);
            v.setDate(c, *date);
            d.set(c);
        };
        const auto textField = [&](Field f, Col::Index c) {
            if (text(f).isEmpty())
                return;
            v.setText(c, r.text(f).trimmed());
            d.set(c);
        };

        textField(Field::Title, Col::NAME);
        number(Field::Year, Col::PRODUCTION_YEAR, V::year(text(Field::Year)));
        dateField(Field::Release, Col::DVD_RELEASE);
        dateField(Field::Purchased, Col::PURCH_DATE);
        number(Field::Number, Col::COLLECTION_NUMBER, V::smallInteger(text(Field::Number)));
        number(Field::RunningTime, Col::RUNNING_TIME, V::runningTime(text(Field::RunningTime)));
        number(Field::Rating, Col::MPAA_ID, V::mpaa(text(Field::Rating)));
        number(Field::Review, Col::REVIEW_ID, V::review(text(Field::Review)));
        number(Field::CaseType, Col::CASE_ID, V::caseType(text(Field::CaseType)));
        number(Field::Region, Col::REGION, V::region(text(Field::Region)));
        // There is no note for an aspect ratio: V::aspectRatio hands back a text for whatever was
        // given, and that is stored.
        if (!text(Field::AspectRatio).isEmpty()) {
            v.setText(Col::ASPECT_RATIO, V::aspectRatio(text(Field::AspectRatio)));
            d.set(Col::ASPECT_RATIO);
        }
        textField(Field::OtherExtras, Col::FTR_OTHER);
        textField(Field::Overview, Col::OVERVIEW);
        textField(Field::LoanedTo, Col::LOANED_TO);
        dateField(Field::LoanedDue, Col::LOANED_DUE);
        textField(Field::LastLoanedTo, Col::LOANED_TO_LAST);
        textField(Field::Contributor, Col::CONTRIBUTOR);
        textField(Field::ContributorLink, Col::CONTRIBUTOR_LINK);
        if (!text(Field::Stamp).isEmpty()) {
            if (const std::optional<QDateTime> s = V::stamp(text(Field::Stamp))) {
                // One stamp fills two columns, and both are marked together so that a date is not
                // stored without its time.
                v.setDate(Col::TIMESTAMP_D, s->date());
                v.setTime(Col::TIMESTAMP_T, s->time());
                d.set(Col::TIMESTAMP_D);
                d.set(Col::TIMESTAMP_T);
            } else {
                notRead(Field::Stamp);
            }
        }
        if (!text(Field::Lock).isEmpty()) {
            if (const std::optional<qint32> crc = V::integer32(text(Field::Lock))) {
                v.setInteger(Col::CRC, *crc);
                d.set(Col::CRC);
            } else {
                notRead(Field::Lock);
            }
        }
        flags(r, upc, d, Field::VideoFormats, V::videoFormatNames(), false);
        flags(r, upc, d, Field::DiscFormats, V::discFormatNames(), false);
        flags(r, upc, d, Field::Extras, V::extraNames(), false);
        // Subtitles alone pass true: a language outside the list checks the last box of
        // subtitleNames. That entry must therefore stay the one for other languages if the list is
        // changed.
        flags(r, upc, d, Field::Subtitles, V::subtitleNames(), true);
        tracks(r, upc, d);
        genres(r, upc, d);
        names(r, upc, d);
        return d;
    }

    // Reads a list of names into a set of check boxes. A record that names some of them answers
    // for the whole set: with two known names, those two boxes are checked and the others are
    // given as unchecked. A record with no list leaves the set not given. The set forms one group,
    // so a merge cannot mix the record's boxes with the DVD's.
    void flags(const Record &r, const QString &upc, Draft &d, Field f, std::span<const V::FlagName> names,
               bool otherForUnknown)
    {
        if (r.list(f).isEmpty())
            return;
        std::vector<Col::Index> group;
        for (const V::FlagName &n : names) {
            d.values.setBoolean(n.column, false);
            d.set(n.column);
            group.push_back(n.column);
        }
        for (const QString &name : r.list(f)) {
            std::optional<Col::Index> column = V::flagOf(names, name);
            if (!column && otherForUnknown)
                column = names.back().column;
            if (column)
                d.values.setBoolean(*column, true);
            else
                note(r, upc, QStringLiteral("its %1 \"%2\" is not one of the list").arg(QString::fromUtf8(info(f).caption).toLower(), name));
        }
        d.groups.push_back(group);
    }

    // Fills all eight track slots as soon as the record has one track, so that a merge replaces
    // them together. The slots past the end of the list are read from an empty string, which
    // QStringList::value returns there.
    void tracks(const Record &r, const QString &upc, Draft &d)
    {
        const QStringList &list = r.list(Field::AudioTracks);
        if (list.isEmpty())
            return;
        std::vector<Col::Index> group;
        for (int n = 1; n <= 8; ++n) {
            const V::AudioTrack t = V::audioTrack(list.value(n - 1));
            d.values.setInteger(Col::audioLang(n), t.content);
            // Format and channels mean nothing without a content, so they become 0 with it, and
            // the slot counts as blank in a later merge.
            d.values.setInteger(Col::audioComp(n), t.content ? t.format : 0);
            d.values.setInteger(Col::audioChannels(n), t.content ? t.channels : 0);
            for (Col::Index c : {Col::audioLang(n), Col::audioComp(n), Col::audioChannels(n)}) {
                d.set(c);
                group.push_back(c);
            }
        }
        if (list.size() > 8)
            note(r, upc, QStringLiteral("its audio tracks after the eighth were not kept"));
        d.groups.push_back(group);
    }

    // Keeps the first three different genres the vocabulary knows, in the record's order. Unknown
    // names are counted for the summary and take no slot, and repeats are dropped without a note.
    // Names that give the codes 4, 4, 7, 9, 2 store 4, 7, 9, and the name of the last is noted as
    // not kept.
    void genres(const Record &r, const QString &upc, Draft &d)
    {
        if (r.list(Field::Genres).isEmpty())
            return;
        std::vector<int> codes;
        QStringList notKept;
        for (const QString &name : r.list(Field::Genres)) {
            const std::optional<int> code = V::genre(name);
            if (!code)
                ++m_summary.unknownGenres[name];
            else if (std::find(codes.begin(), codes.end(), *code) != codes.end())
                continue;
            else if (codes.size() < 3)
                codes.push_back(*code);
            else
                notKept << name;
        }
        if (!notKept.isEmpty())
            note(r, upc, QStringLiteral("a profile holds three genres; not kept: %1").arg(notKept.join(QStringLiteral(", "))));
        const Col::Index columns[] = {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3};
        // With no known genre the columns stay not given, so a merge neither touches the DVD's
        // genres nor counts them as filled.
        if (codes.empty())
            return;
        // Unused slots are given as 0, so codes 4 and 7 store 4, 7, 0. In a merge this also clears
        // a genre left in a later slot behind a blank first one.
        for (int i = 0; i < 3; ++i) {
            d.values.setInteger(columns[i], i < int(codes.size()) ? codes[i] : 0);
            d.set(columns[i]);
        }
        d.groups.push_back({Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3});
    }

    // Collects studios, director and cast as names; IDs come later, in setNames and storeCredits.
    void names(const Record &r, const QString &upc, Draft &d)
    {
        QStringList folded;
        QStringList notKept;
        for (const QString &name : r.list(Field::Studios)) {
            // The name is cut before it is compared, because the cut form is what gets stored: two
            // names that differ only beyond the column's width are the same studio here. The
            // comparison also comes before the limit of three, so a repeat of a kept studio is not
            // reported as lost.
            const QString cut = cutToWidth(name.trimmed(), Width::StudioName);
            if (cut.isEmpty() || folded.contains(FoldedNames::fold(cut)))
                continue;
            if (d.studios.size() == 3) {
                notKept << name;
                continue;
            }
            folded << FoldedNames::fold(cut);
            d.studios << cut;
        }
        if (!notKept.isEmpty())
            note(r, upc, QStringLiteral("a profile holds three studios; not kept: %1").arg(notKept.join(QStringLiteral(", "))));
        const QStringList &directors = r.list(Field::Director);
        if (!directors.isEmpty()) {
            d.director = V::splitDirectorName(directors.first());
            if (directors.size() > 1)
                note(r, upc, QStringLiteral("a profile holds one director; not kept: %1")
                                 .arg(directors.mid(1).join(QStringLiteral(", "))));
        }
        d.cast = r.cast;
        d.castGiven = !r.cast.empty();
    }

    // --- storing -----------------------------------------------------------

    // The ID of a name of one of the three name tables: found by its case
    // fold, or added under a new ID. Each name is looked up once per import.
    struct NameTable
    {
        const char *table;
        QHash<QString, int> ids;  // by the fold of the names
        // Created when the first new name turns up, then kept, so that all new IDs of a table in
        // this import come from the same source.
        std::optional<TDataMod::NewIds> newIds;
    };

    // Looks for the name in the cache, then in the table through find, and only then takes a new
    // ID and calls insert. The result is cached in each case, so find and insert run at most once
    // for a folded name. The names passed in must be the same texts that find and insert use, or
    // the cache would answer for another name.
    int idOf(NameTable &t, const QStringList &names, const std::function<std::optional<int>()> &find,
             const std::function<void(int)> &insert)
    {
        // The separator keeps the parts of a name apart: without it, "Jo" with "Anne" would share
        // a key with "Joan" and "ne".
        const QString key = FoldedNames::fold(names.join(QChar(0x1F)));
        if (const auto it = t.ids.constFind(key); it != t.ids.cend())
            return it.value();
        std::optional<int> id = find();
        if (!id) {
            if (!t.newIds)
                t.newIds.emplace(m_dataMod.newIds(QLatin1String(t.table)));
            id = t.newIds->take();
            insert(*id);
        }
        t.ids.insert(key, *id);
        return *id;
    }

    int studioId(const QString &name)
    {
        return idOf(m_studios, {name}, [&] { return m_dataMod.findStudioId(name); },
                    [&](int id) { m_dataMod.insertStudio(id, name); });
    }

    int directorId(const V::PersonName &name)
    {
        // The parts are cut before the lookup, so the key, the search and the inserted row agree.
        // A long name looked up uncut would not match the cut one stored earlier.
        const QString first = cutToWidth(name.first, Width::PersonName);
        const QString last = cutToWidth(name.last, Width::PersonName);
        return idOf(m_directors, {first, last}, [&] { return m_dataMod.findDirectorId(first, last); },
                    [&](int id) { m_dataMod.insertDirector(id, first, last); });
    }

    int actorId(const V::PersonName &name)
    {
        const QString first = cutToWidth(name.first, Width::PersonName);
        const QString middle = cutToWidth(name.middle, Width::PersonName);
        const QString last = cutToWidth(name.last, Width::PersonName);
        return idOf(m_actors, {first, middle, last}, [&] { return m_dataMod.findActorId(first, middle, last); },
                    [&](int id) { m_dataMod.insertActor(id, first, middle, last); });
    }

    // Turns the draft's studio and director names into IDs, adding missing names to their tables.
    // Call it only for names that will be stored; merge clears the others first. The three studio
    // columns are set as one group, with 0 in the unused ones.
    void setNames(Draft &d)
    {
        if (!d.studios.isEmpty()) {
            const Col::Index columns[] = {Col::STUDIO_ID1, Col::STUDIO_ID2, Col::STUDIO_ID3};
            for (int i = 0; i < 3; ++i) {
                d.values.setInteger(columns[i], i < d.studios.size() ? studioId(d.studios[i]) : 0);
                d.set(columns[i]);
            }
            d.groups.push_back({Col::STUDIO_ID1, Col::STUDIO_ID2, Col::STUDIO_ID3});
        }
        // A director without a last name is left out, and the column stays not given.
        if (d.director && !d.director->last.isEmpty()) {
            d.values.setInteger(Col::DIRECTOR_ID, directorId(*d.director));
            d.set(Col::DIRECTOR_ID);
        }
    }

    // Stores the cast under the UPC, through the bulk insert for new profiles and credit by credit
    // for merged ones. A credit whose name yields no last name is dropped; that result is cached
    // as well, as an empty optional.
    void storeCredits(const QString &upc, const std::vector<Credit> &cast, bool bulk)
    {
        std::vector<std::pair<int, QString>> credits;
        for (const Credit &c : cast) {
            // An actor credited on many DVDs is split into a name and looked up once.
            auto actor = m_actorOfCredit.constFind(c.name);
            if (actor == m_actorOfCredit.cend()) {
                const V::PersonName name = V::splitName(c.name);
                actor = m_actorOfCredit.insert(c.name, name.last.isEmpty() ? std::nullopt : std::optional<int>(actorId(name)));
            }
            if (*actor)
                credits.emplace_back(**actor, c.role);
        }
        if (bulk)
            m_bulk->credits(upc, credits);
        else
            for (const auto &[id, role] : credits)
                m_dataMod.insertCredit(upc, id, role);
    }

    // Stores the draft as a new profile under a UPC that is not yet in the collection. It runs
    // only inside the import loop, as it needs m_bulk.
    void add(const Record &r, const QString &upc, Draft &d)
    {
        // A new profile as the editor's Save stores one: numbers 0, boxes
        // unchecked, the default region, where the record gives nothing.
        setNames(d);
        CollectionRow &row = d.values;
        row.setText(Col::UPC, upc);
        for (int c = 0; c < Col::Count; ++c) {
            const Col::Index column = Col::Index(c);
            const ColumnKind kind = Col::def(column).kind;
            if (d.given.test(c))
                continue;
            // Studio and director columns are excepted from the zeros and stay unset when the
            // record has none. Texts and dates not given stay unset too.
            if (column == Col::REGION)
                row.setInteger(column, m_options.defaultRegion);
            else if (kind == ColumnKind::Boolean
                     || (kind == ColumnKind::Int16 && zeroIsNone(column) && column != Col::STUDIO_ID1
                         && column != Col::STUDIO_ID2 && column != Col::STUDIO_ID3 && column != Col::DIRECTOR_ID))
                row.setInteger(column, 0);
        }
        // Credits a removed DVD of this UPC left behind are not the new profile's.
        if (m_credited.contains(upc))
            m_dataMod.deleteCredits(upc);
        storeCredits(upc, d.cast, true);
        m_bulk->collection(row);
        // From here on a later record with this UPC is treated as a duplicate, and m_addedBy lets
        // its message name this line.
        m_existing.insert(upc);
        m_addedBy.insert(upc, r.line);
        ++m_summary.added;
        queueCovers(r, upc, false);
    }

    // Fills the blanks of a stored DVD from the draft and never replaces a value blankForMerge
    // calls set. Groups are settled first, then single columns, cast and covers. A group, a cast
    // or the covers each count as one: genres, a release date and both covers make 3 fields
    // filled.
    void merge(const Record &r, const CollectionRow &existing, Draft &d)
    {
        CollectionRow row = existing;
        int filled = 0;
        // Columns that belong to a group are kept out of the single-column loop below. Otherwise a
        // DVD with two genres would have its blank third slot filled from the record, although the
        // group was refused.
        std::bitset<Col::Count> grouped;
        // Names are added only for the groups that will be filled.
        const bool studiosBlank = blankForMerge(row, Col::STUDIO_ID1);
        const bool directorBlank = blankForMerge(row, Col::DIRECTOR_ID);
        if (!studiosBlank)
            d.studios.clear();
        if (!directorBlank)
            d.director.reset();
        setNames(d);
        for (const std::vector<Col::Index> &group : d.groups) {
            bool blank = true;
            for (Col::Index c : group) {
                grouped.set(c);
                blank = blank && blankForMerge(row, c);
            }
            // Genres and studios are read from the front: with the first blank,
            // the profile shows none of them.
            if (group.front() == Col::GENRE_ID1 || group.front() == Col::STUDIO_ID1)
                blank = blank || blankForMerge(row, group.front());
            if (!blank)
                continue;
            // All columns of the group are copied, zeros and unchecked boxes included, so the DVD
            // ends up with the record's set as a whole.
            for (Col::Index c : group)
                row.setFromStore(c, d.values.storeValue(c));
            ++filled;
        }
        for (int c = 0; c < Col::Count; ++c) {
            const Col::Index column = Col::Index(c);
            if (!d.given.test(c) || grouped.test(c) || isProvenance(column) || !blankForMerge(row, column))
                continue;
            row.setFromStore(column, d.values.storeValue(column));
            ++filled;
        }
        // The cast is taken whole or not at all: a single credit on the DVD is enough to keep the
        // record's cast out.
        if (d.castGiven && m_dataMod.creditsOf(existing.upc()).empty()) {
            storeCredits(existing.upc(), d.cast, false);
            ++filled;
        }
        m_dataMod.storeCollection(row);
        if (queueCovers(r, existing.upc(), true))
            ++filled;
        m_summary.merged.push_back({r.line, existing.upc(), existing.name(),
                                    filled == 1 ? QStringLiteral("1 field filled")
                                                : QStringLiteral("%1 fields filled").arg(filled)});
    }

    // --- covers --------------------------------------------------------------

    struct PendingCover
    {
        int line;
        QString upc;
        QString title;
        QString path;
        Cover cover;
    };

    // Notes which covers are to be written and where, without touching a file; true when at least
    // one was queued. With keepExisting, each side whose file is already there is left alone, so a
    // DVD with only a front can still gain a back. A new profile's covers replace files that an
    // earlier DVD of that UPC left.
    bool queueCovers(const Record &r, const QString &upc, bool keepExisting)
    {
        bool queued = false;
        const std::pair<const Cover *, const char *> sides[] = {{&r.front, "f.jpg"}, {&r.back, "b.jpg"}};
        for (const auto &[cover, ending] : sides) {
            // The folder and the UPC are simply joined, so imagesFolder must end with a separator.
            const QString path = m_options.imagesFolder + upc + QLatin1String(ending);
            if (cover->isEmpty() || (keepExisting && QFileInfo::exists(path)))
                continue;
            m_covers.push_back({r.line, upc, r.text(Field::Title).trimmed(), path, *cover});
            queued = true;
        }
        return queued;
    }

    void writeCovers()
    {
        // The working folder, as the program makes it at its start; the tool may run before that.
        if (!m_covers.empty())
            QDir().mkpath(m_options.imagesFolder);
        for (const PendingCover &p : m_covers) {
            try {
                // Each cover is tried on its own: one that cannot be read, converted or written
                // becomes a note, and the rest are still copied. The profiles are already kept, so
                // an error here must not look like a failed import.
                ForeignCovers::writeFile(p.path, ForeignCovers::jpegOf(p.cover));
            } catch (const MovaraError &e) {
                m_summary.notes.push_back({p.line, p.upc, p.title, QStringLiteral("its cover was not copied: %1").arg(e.text())});
            }
        }
    }

    TDataMod &m_dataMod;
    ForeignImportOptions m_options;
    ForeignImportSummary m_summary;
    // UPCs makeUpc must not use: those the records bring and those already made.
    QSet<QString> m_reserved;
    QHash<QString, int> m_addedBy;
    QSet<QString> m_existing;  // the collection's UPCs, those added by this import included
    // UPCs that had credits when the import began. add looks here first, so it asks for a deletion
    // only where there was something to delete.
    QSet<QString> m_credited;
    TDataMod::BulkInsert *m_bulk = nullptr;
    NameTable m_studios{"studios", {}, {}};
    NameTable m_directors{"directproduce", {}, {}};
    NameTable m_actors{"actors", {}, {}};
    QHash<QString, std::optional<int>> m_actorOfCredit;  // by the name as the record gives it
    std::vector<PendingCover> m_covers;
};

QString lineText(const ForeignImportSummary::Line &l)
{
    QStringList what;
    if (!l.upc.isEmpty())
        what << V::shownUpc(l.upc);
    if (!l.title.isEmpty())
        what << QLatin1Char('"') + l.title + QLatin1Char('"');
    const QString head = l.line > 0 ? QStringLiteral("line %1").arg(l.line) : QString();
    // The four texts go into one call of arg, which replaces all places in one pass. With chained
    // calls, a title containing "%1" would be taken for a place to fill.
    return QStringLiteral("  %1%2%3: %4")
        .arg(head, head.isEmpty() || what.isEmpty() ? QString() : QStringLiteral(" "), what.join(QLatin1Char(' ')), l.text);
}

} // namespace

QString ForeignImportSummary::text(int maxLines) const
{
    QStringList lines;
    lines << QStringLiteral("Import complete: %1 added, %2 merged, %3 passed over.")
                 .arg(added)
                 .arg(merged.size())
                 .arg(passedOver.size());
    QStringList details;
    const auto section = [&](const QString &heading, const std::vector<Line> &list) {
        if (list.empty())
            return;
        details << heading;
        for (const Line &l : list)
            details << lineText(l);
    };
    section(QStringLiteral("Passed over:"), passedOver);
    section(QStringLiteral("Added under a UPC made for them, their own code being of no use:"), madeUpcs);
    section(QStringLiteral("Merged into DVDs of the collection:"), merged);
    if (!unknownGenres.isEmpty()) {
        QStringList genres;
        for (auto it = unknownGenres.cbegin(); it != unknownGenres.cend(); ++it)
            genres << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value());
        details << QStringLiteral("Genres that are not in the list of genres, not kept:")
                << QStringLiteral("  ") + genres.join(QStringLiteral(", "));
    }
    section(QStringLiteral("Notes:"), notes);
    // The limit counts headings as well as entries, but not the opening line. With 14 detail lines
    // and a limit of 10, ten are shown, followed by "... and 4 more lines."; a limit of 0 leaves
    // the opening line and the count.
    if (maxLines >= 0 && details.size() > maxLines) {
        const qsizetype more = details.size() - maxLines;
        details = details.mid(0, maxLines);
        details << QStringLiteral("... and %1 more lines.").arg(more);
    }
    // Lines are parted by a bare CR, so whoever shows or prints the text must expect that and not
    // LF.
    return (lines + details).join(QLatin1Char('\r'));
}

ForeignImportSummary importForeignRecords(const std::vector<Record> &records, TDataMod &dataMod,
                                          const ForeignImportOptions &options)
{
    // A fresh Importer for each call: its UPC sets and name caches reflect the database at one
    // moment and must not be carried into another import.
    return Importer(dataMod, options).run(records);
}
