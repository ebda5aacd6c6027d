// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "FieldStreamBuilder.h"
#include "FormatsTestSupport.h"
#include "ScriptedSeam.h"
#include "formats/ExchangeWriter.h"
#include "formats/ProfileFileReader.h"
#include "formats/ProfileFileWriter.h"
#include "formats/ProfileRecord.h"

#include <QDir>

namespace {

// Tests ImportProfileFile, WriteProfileRecord and WriteContributionFile on a catalogue built
// afresh for each test, with a scripted clock and scripted answers to questions. Exported data
// goes from the current catalogue row through an ExchangeWriter into a file, whose unpacked field
// stream is compared; imported data comes from hand-built records or from the writer and is looked
// up in the tables afterwards. A row has to be inserted and then made current before it can be
// written. Failed imports and failed contributions are checked against the state taken before
// them, since they may leave no trace in the catalogue.
const QString Upc = QStringLiteral("0123456789");

// A profile with every column the record carries, and the owner's own data.
CollectionRow fullProfile(const QString &upc)
{
    CollectionRow r = CatalogueFixture::title(upc, QStringLiteral(u"Zoë’s “Long” Night: Part II"), 1999, 7);
    r.setDate(Col::DVD_RELEASE, QDate(2000, 3, 15));
    r.setInteger(Col::RUNNING_TIME, 136);
    r.setInteger(Col::MPAA_ID, 4);
    r.setInteger(Col::GENRE_ID1, 5);
    r.setInteger(Col::GENRE_ID2, 8);
    r.setInteger(Col::GENRE_ID3, 12);
    r.setInteger(Col::CASE_ID, 2);
    r.setText(Col::CONTRIBUTOR, QStringLiteral("A. Contributor"));
    r.setText(Col::CONTRIBUTOR_LINK, QStringLiteral("http://contributor.example/"));
    r.setText(Col::ASPECT_RATIO, QStringLiteral("2.35"));
    r.setInteger(Col::REGION, 1);
    // Gives true, false, true and then starts again, so neighbouring logical columns often differ
    // and a shift by one is noticed. The kind is tested because the range is not taken to hold
    // logical columns only.
    int flip = 0;
    for (int c = Col::FRMT_LBX; c <= Col::STL_OTHER; ++c)
        if (Col::def(Col::Index(c)).kind == ColumnKind::Boolean)
            r.setBoolean(Col::Index(c), (flip++ % 3) != 1);
    r.setText(Col::FTR_OTHER, QStringLiteral("Isolated score"));
    // Track 8 stays blank. n % 4 is 0 for track 4 and n % 6 is 0 for track 6, so the round trip
    // has to keep 0 apart from blank.
    for (int n = 1; n <= 7; ++n) {
        r.setInteger(Col::audioLang(n), n);
        r.setInteger(Col::audioComp(n), n % 4);
        r.setInteger(Col::audioChannels(n), n % 6);
    }
    r.setText(Col::OVERVIEW, QStringLiteral("Line one.\r\nLine \"two\" – with a dash.\r\n") + QString(3000, QLatin1Char('o')));
    r.setInteger(Col::CRC, -123456789);
    // The writer replaces this stamp with the clock's time, so the round trip compares with the
    // row read after the writing.
    r.setDate(Col::TIMESTAMP_D, QDate(2001, 1, 2));
    r.setTime(Col::TIMESTAMP_T, QTime(3, 4, 5));
    r.setText(Col::LOANED_TO, QStringLiteral("Ann"));
    r.setText(Col::LOANED_TO_LAST, QStringLiteral("Bob"));
    r.setDate(Col::LOANED_DUE, QDate(2026, 12, 24));
    r.setDate(Col::PURCH_DATE, QDate(2020, 5, 6));
    r.setInteger(Col::REVIEW_ID, 8);
    r.setText(Col::IMAGE_FRONT_LINK, QStringLiteral("front"));
    r.setText(Col::IMAGE_BACK_LINK, QStringLiteral("back"));
    return r;
}

// Columns that a profile file leaves alone: blank in a newly imported profile and unchanged in an
// existing one. A column added here is expected to be blank after the round trip.
bool isPersonalOrLink(Col::Index c)
{
    return c == Col::LOANED_TO || c == Col::LOANED_TO_LAST || c == Col::LOANED_DUE || c == Col::PURCH_DATE
        || c == Col::REVIEW_ID || c == Col::COLLECTION_NUMBER || c == Col::IMAGE_FRONT_LINK || c == Col::IMAGE_BACK_LINK;
}

class ProfileFileTest : public ::testing::Test
{
protected:
    // Declared before the catalogue, so it is there when the catalogue is built and outlives it.
    // The order of the next three matters too: dm and file are both taken from db.
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    QString file = db.home().file(QStringLiteral("IMPORT/") + Upc + QStringLiteral(".doi"));

    void SetUp() override { db.home().folders().createWorkingFolders(); }

    // WriteProfileRecord takes no UPC and writes the row the collection query stands on. The query
    // is reopened first so that rows inserted since are found. A failed assertion ends only this
    // helper, not the calling test.
    void makeCurrent(TDataMod &dataMod, const QString &upc)
    {
        dataMod.reopenCollectionQuery();
        ASSERT_TRUE(dataMod.qryCollection().locate(upc));
    }

    // A profile file of the current profile, through the program's writer.
    QString writeProfileFile(TDataMod &dataMod, const QString &path)
    {
        ExchangeWriter w;
        w.BeginExchangeFile(path);
        WriteProfileRecord(w, dataMod);
        w.EndExchangeFile();
        return path;
    }

    void writeFixture(const Fixtures::ProfileFile &p) { Fixtures::writeExchangeFile(file, p.fieldStream()); }

    Fixtures::ProfileFile record(const QByteArray &upc = "0123456789")
    {
        Fixtures::ProfileFile p;
        p.upc = upc;
        return p;
    }

    // Uses EXPECT because a fatal ASSERT cannot stand in a function that returns a value. For a
    // missing profile the test fails but goes on with an empty row instead of reading an empty
    // optional.
    CollectionRow row(const QString &upc = Upc)
    {
        const std::optional<CollectionRow> r = dm.findCollection(upc);
        EXPECT_TRUE(r.has_value());
        return r.value_or(CollectionRow());
    }

    // One line for each credit, in the order creditsOf gives: Cher, who has only a last name,
    // becomes ||Cher|Herself.
    QStringList creditLines(TDataMod &dataMod, const QString &upc = Upc)
    {
        QStringList lines;
        for (const CreditRow &c : dataMod.creditsOf(upc))
            lines << c.firstName + QLatin1Char('|') + c.middleName + QLatin1Char('|') + c.lastName + QLatin1Char('|') + c.part;
        return lines;
    }
};

TEST_F(ProfileFileTest, AProfileWrittenAndReadBackRestoresEveryColumnAndItsNames)
{
    CollectionRow original = fullProfile(Upc);
    // Studios 1 and 3 are set and 2 is left out, to show that the gap is kept and the third does
    // not move up.
    original.setInteger(Col::STUDIO_ID1, db.addStudio(QStringLiteral("First Studio")));
    original.setInteger(Col::STUDIO_ID3, db.addStudio(QStringLiteral("Third Studio")));
    original.setInteger(Col::DIRECTOR_ID, db.addDirector(QStringLiteral("Ridley"), QStringLiteral("Scott")));
    dm.insertCollection(original);
    db.credit(Upc, db.addActor(QStringLiteral("Sigourney"), QString(), QStringLiteral("Weaver")), QStringLiteral("Ripley"));
    db.credit(Upc, db.addActor(QString(), QString(), QStringLiteral("Cher")), QStringLiteral("Herself"));
    // The quote also separates the parts of a credit in the file. Only the first three separate;
    // the ones around "the" belong to the role and have to survive.
    db.credit(Upc, db.addActor(QStringLiteral("Samuel"), QStringLiteral("L."), QStringLiteral("Jackson")),
              QStringLiteral("Mace \"the\" Windu"));
    db.credit(Upc, db.addActor(QStringLiteral("Ian"), QString(), QStringLiteral("Holm")), QString());
    makeCurrent(dm, Upc);
    writeProfileFile(dm, file);

    CatalogueFixture other;
    TDataMod &fresh = other.dataMod();
    // Puts a different studio into the receiving catalogue first, so the IDs there need not equal
    // those of the source and a copied ID could lead to the wrong name.
    other.addStudio(QStringLiteral("Unrelated"));
    ASSERT_EQ(ImportProfileFile(file, fresh), Upc);

    const CollectionRow stamped = row();  // the writer stamped the source row
    const CollectionRow imported = fresh.findCollection(Upc).value();
    for (int i = 0; i < Col::Count; ++i) {
        const auto c = Col::Index(i);
        // IDs belong to one catalogue, so these columns are checked after the loop, by the names
        // they lead to.
        if (c == Col::STUDIO_ID1 || c == Col::STUDIO_ID2 || c == Col::STUDIO_ID3 || c == Col::DIRECTOR_ID)
            continue;
        if (isPersonalOrLink(c))
            EXPECT_TRUE(imported.isBlank(c)) << Col::name(c).toStdString();
        else
            EXPECT_EQ(imported.storeValue(c), stamped.storeValue(c)) << Col::name(c).toStdString();
    }
    EXPECT_EQ(fresh.LookupStudioName(imported.integer(Col::STUDIO_ID1)), QStringLiteral("First Studio"));
    EXPECT_TRUE(imported.isBlank(Col::STUDIO_ID2));
    EXPECT_EQ(fresh.LookupStudioName(imported.integer(Col::STUDIO_ID3)), QStringLiteral("Third Studio"));
    EXPECT_EQ(fresh.findDirector(imported.integer(Col::DIRECTOR_ID))->fullName, QStringLiteral("Ridley Scott"));
    EXPECT_EQ(creditLines(fresh), (QStringList{QStringLiteral("Sigourney||Weaver|Ripley"), QStringLiteral("||Cher|Herself"),
                                               QStringLiteral("Samuel|L.|Jackson|Mace \"the\" Windu"),
                                               QStringLiteral("Ian||Holm|")}));
}

TEST_F(ProfileFileTest, TheRecordCarriesTheTagsInTheirFixedOrder)
{
    CollectionRow r = CatalogueFixture::title(Upc, QStringLiteral("Title"), 2001);
    r.setBoolean(Col::FRMT_16X9, true);
    r.setInteger(Col::audioLang(1), 1);
    r.setInteger(Col::STUDIO_ID2, db.addStudio(QStringLiteral("Studio")));
    r.setInteger(Col::CRC, 77);
    dm.insertCollection(r);
    db.credit(Upc, db.addActor(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")), QStringLiteral("R"));
    db.credit(Upc, db.addActor(QString(), QString(), QStringLiteral("D")), QString());
    makeCurrent(dm, Upc);
    writeProfileFile(dm, file);

    // Expected text for each tag. The ones not listed are blank, the unset logical columns among
    // them; only FRMT_16X9, tag 24, is True. Tags 46 and 47 hold the scripted clock's time, which
    // this test leaves as it starts.
    const auto text = [](int tag) -> QByteArray {
        switch (tag) {
        case 1: return "Title";
        case 2: return "2001";
        case 24: return "True";
        case 46: return "12/21/2026";
        case 47: return "10:00:00 AM";
        case 48: return "77";
        default: return "";
        }
    };
    FieldStreamBuilder expected;
    // The record opens with version 0.3 as two bytes and then the UPC, which has no tag of its
    // own.
    expected.byte(0).byte(3).string("0123456789");
    // Tags 6 to 9 and 41 to 43 are missing here because studios, director and audio tracks follow
    // later; 13, 17 and 18 are not written at all.
    QList<int> order{1, 2, 3, 4, 5, 10, 11, 12, 14, 15, 16};
    for (int t = 19; t <= 40; ++t)
        order << t;
    order << 44 << 46 << 47 << 48;
    for (int t : order)
        expected.tag(quint16(t)).string(text(t));
    // All eight tracks are written, blank ones too, because the track number is told only by how
    // often a tag has come.
    expected.tag(41).string("1").tag(42).string("").tag(43).string("");
    for (int n = 2; n <= 8; ++n)
        expected.tag(41).string("").tag(42).string("").tag(43).string("");
    // No director is a lone quote, the separator between an empty first and an empty last name.
    expected.tag(6).string("").tag(7).string("Studio").tag(8).string("").tag(9).string("\"");
    // Four parts joined by three quotes: an actor with only the last name D and no role gives two
    // quotes, D and one more quote. Tag 0 ends the record.
    expected.tag(45).string("A\"B\"C\"R").tag(45).string("\"\"D\"").tag(0);
    EXPECT_EQ(Fixtures::fieldStreamOf(fileBytes(file)).toHex(), expected.data().toHex());
}

TEST_F(ProfileFileTest, WritingStampsTheProfileWithTheMomentOfWriting)
{
    dm.insertCollection(fullProfile(Upc));
    makeCurrent(dm, Upc);
    // Set after the row was stored with its stamp of 2001, so the new values can only come from
    // the writing. In the file the date has no leading zeros and the hour runs to 12: 16:05:09
    // becomes 4:05:09 PM.
    seam.clock().set(QDateTime(QDate(2027, 2, 3), QTime(16, 5, 9)));
    writeProfileFile(dm, file);
    EXPECT_EQ(row().date(Col::TIMESTAMP_D), QDate(2027, 2, 3));
    EXPECT_EQ(row().time(Col::TIMESTAMP_T), QTime(16, 5, 9));
    const QByteArray stream = Fixtures::fieldStreamOf(fileBytes(file));
    EXPECT_TRUE(stream.contains(FieldStreamBuilder().tag(46).string("2/3/2027").tag(47).string("4:05:09 PM").data()));
}

TEST_F(ProfileFileTest, WritingNeedsACurrentProfile)
{
    ExchangeWriter w;
    w.BeginExchangeFile(file);
    EXPECT_TRUE(errorOf([&] { WriteProfileRecord(w, dm); }).contains(QStringLiteral("no current DVD profile")));
}

TEST_F(ProfileFileTest, NoDirectorIsOneQuoteAndLeavesTheDirectorAlone)
{
    const int director = db.addDirector(QStringLiteral("Kept"), QStringLiteral("Director"));
    CollectionRow existing = CatalogueFixture::title(Upc, QStringLiteral("Old"));
    existing.setInteger(Col::DIRECTOR_ID, director);
    dm.insertCollection(existing);
    writeFixture(record().set(1, "New").set(9, "\""));
    ASSERT_TRUE(ImportProfileFile(file, dm));
    EXPECT_EQ(row().integer(Col::DIRECTOR_ID), director);
    EXPECT_EQ(row().name(), QStringLiteral("New"));

    // The same lone quote in a new profile leaves the director blank instead of creating a
    // nameless one.
    writeFixture(record("1111111111").set(9, "\""));
    ASSERT_TRUE(ImportProfileFile(file, dm));
    EXPECT_TRUE(row(QStringLiteral("1111111111")).isBlank(Col::DIRECTOR_ID));
    EXPECT_EQ(dm.tableCounts()[4].second, 1);  // no director was added
}

TEST_F(ProfileFileTest, ThreeActorsReplaceFiveInTheirOrder)
{
    db.addTitle(Upc, QStringLiteral("Title"));
    for (int i = 0; i < 5; ++i)
        db.credit(Upc, db.addActor(QStringLiteral("Old"), QString(), QString::number(i)), QStringLiteral("role"));
    // Old 3 is one of the five and comes back with another role. Three assignment rows in the end
    // show that the five old credits were removed, not added to.
    writeFixture(record().set(45, "Carrie\"\"Fisher\"Leia").set(45, "Mark\"\"Hamill\"Luke").set(45, "Old\"\"3\"Again"));
    ASSERT_TRUE(ImportProfileFile(file, dm));
    EXPECT_EQ(creditLines(dm), (QStringList{QStringLiteral("Carrie||Fisher|Leia"), QStringLiteral("Mark||Hamill|Luke"),
                                            QStringLiteral("Old||3|Again")}));
    EXPECT_EQ(dm.tableCounts()[2].second, 3);  // actorassgn
}

TEST_F(ProfileFileTest, NamesThatDifferOnlyInCaseMatchTheRowsThereAre)
{
    const int actor = db.addActor(QStringLiteral("Keanu"), QString(), QStringLiteral("Reeves"));
    const int studio = db.addStudio(QStringLiteral("Warner Bros"));
    const int director = db.addDirector(QStringLiteral("Lana"), QStringLiteral("Wachowski"));
    writeFixture(record().set(45, "KEANU\"\"reeves\"Neo").set(6, "WARNER BROS").set(9, "lana\"WACHOWSKI"));
    ASSERT_TRUE(ImportProfileFile(file, dm));
    EXPECT_EQ(dm.creditsOf(Upc).at(0).id, actor);
    EXPECT_EQ(row().integer(Col::STUDIO_ID1), studio);
    EXPECT_EQ(row().integer(Col::DIRECTOR_ID), director);
    EXPECT_EQ(dm.findActor(actor)->firstName, QStringLiteral("Keanu"));  // the stored names stay as they were
    const auto counts = dm.tableCounts();
    EXPECT_EQ(counts[1].second, 1);
    EXPECT_EQ(counts[3].second, 1);
    EXPECT_EQ(counts[4].second, 1);
}

TEST_F(ProfileFileTest, NamesMatchByTheirUnicodeCaseFoldNotOnlyAToZ)
{
    const int actor = db.addActor(QStringLiteral(u"Émile"), QString(), QStringLiteral("Zola"));
    const int pathe = db.addStudio(QStringLiteral(u"Pathé"));
    const int strasse = db.addStudio(QStringLiteral(u"Straße Films"));
    const int director = db.addDirector(QStringLiteral(u"Chloé"), QStringLiteral("Zhao"));
    const QStringList before = catalogueSnapshot(dm);
    // Windows-1252: \xc9 is "É", \xe9 "é"; "SS" is the fold of "ß".
    writeFixture(record()
                     .set(45, "\xe9MILE\"\"zola\"Himself")
                     .set(6, "PATH\xc9")
                     .set(7, "STRASSE FILMS")
                     .set(9, "CHLO\xc9\"zhao"));
    ASSERT_TRUE(ImportProfileFile(file, dm));
    EXPECT_EQ(dm.creditsOf(Upc).at(0).id, actor);
    EXPECT_EQ(row().integer(Col::STUDIO_ID1), pathe);
    // ß folds to two letters, so comparing character by character would not find this studio.
    EXPECT_EQ(row().integer(Col::STUDIO_ID2), strasse);
    EXPECT_EQ(row().integer(Col::DIRECTOR_ID), director);
    const auto counts = dm.tableCounts();
    EXPECT_EQ(counts[1].second, 1);  // actors
    EXPECT_EQ(counts[3].second, 2);  // studios
    EXPECT_EQ(counts[4].second, 1);  // directors
    EXPECT_EQ(dm.findStudioId(QStringLiteral(u"PATHÉ")), pathe);
    EXPECT_FALSE(dm.findStudioId(QStringLiteral("PATHE")));  // an accent is no case
}

struct NewIdCase
{
    const char *name;
    QList<int> existing;
    int expected;
};

void PrintTo(const NewIdCase &c, std::ostream *os) { *os << c.name; }

class NewStudioIdTest : public ProfileFileTest, public ::testing::WithParamInterface<NewIdCase>
{
};

TEST_P(NewStudioIdTest, ANewStudioTakesTheNextIdAndTheProfileHoldsIt)
{
    for (int id : GetParam().existing)
        db.sql(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (?, ?)"), {id, QStringLiteral("S%1").arg(id)});
    writeFixture(record().set(7, "Brand New Pictures"));
    ASSERT_TRUE(ImportProfileFile(file, dm));
    EXPECT_EQ(row().integer(Col::STUDIO_ID2), GetParam().expected);
    EXPECT_EQ(dm.LookupStudioName(GetParam().expected), QStringLiteral("Brand New Pictures"));
}

// The expected IDs fit one rule: the number of rows plus one, then upwards while that ID is taken.
// GapBelowTheCount has 10 rows, so 11 is expected, neither the free 4 nor the 15 after the
// highest. In CountPlusOneTaken 11 is in use, which leads to 12.
INSTANTIATE_TEST_SUITE_P(
    Ids, NewStudioIdTest,
    ::testing::Values(NewIdCase{"TenRowsFromOne", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11},
                      NewIdCase{"GapBelowTheCount", {1, 2, 3, 5, 6, 7, 8, 9, 10, 14}, 11},
                      NewIdCase{"CountPlusOneTaken", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 12},
                      NewIdCase{"EmptyTable", {}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, EightAudioTriplesFillTheAudioColumnsInTrackOrder)
{
    Fixtures::ProfileFile p = record();
    for (int n = 1; n <= 8; ++n) {
        // Blank values still count as a track: the blank language of track 5 must not move track 6
        // into its place. Below, n % 4 gives a real 0 for tracks 4 and 8, while the blank channels
        // of track 8 stay blank.
        p.set(41, n == 5 ? "" : QByteArray::number(n));
        p.set(42, QByteArray::number(n % 4));
        p.set(43, n == 8 ? "" : QByteArray::number(10 + n));
    }
    writeFixture(p);
    ASSERT_TRUE(ImportProfileFile(file, dm));
    const CollectionRow r = row();
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(r.isBlank(Col::audioLang(n)), n == 5) << n;
        if (n != 5) {
            EXPECT_EQ(r.integer(Col::audioLang(n)), n);
        }
        EXPECT_EQ(r.integer(Col::audioComp(n)), n % 4);
        EXPECT_EQ(r.isBlank(Col::audioChannels(n)), n == 8);
        if (n != 8) {
            EXPECT_EQ(r.integer(Col::audioChannels(n)), 10 + n);
        }
    }
}

TEST_F(ProfileFileTest, BlankGenresComeBackAsZeroAndUnknownTagsAreDropped)
{
    writeFixture(record().set(10, "").set(13, "old").set(17, "x").set(18, "y").set(99, "future").set(11, "4"));
    ASSERT_TRUE(ImportProfileFile(file, dm));
    const CollectionRow r = row();
    EXPECT_FALSE(r.isBlank(Col::GENRE_ID1));
    EXPECT_EQ(r.integer(Col::GENRE_ID1), 0);
    EXPECT_EQ(r.integer(Col::GENRE_ID2), 4);
    // No tag for the third genre is set in this test, and it is expected to be 0 all the same.
    EXPECT_FALSE(r.isBlank(Col::GENRE_ID3));
    EXPECT_EQ(r.integer(Col::GENRE_ID3), 0);
}

TEST_F(ProfileFileTest, AnExistingProfileKeepsTheOwnersDataAndStudiosTheFileLeavesEmpty)
{
    CollectionRow existing = fullProfile(Upc);
    const int studio = db.addStudio(QStringLiteral("Kept"));
    existing.setInteger(Col::STUDIO_ID1, studio);
    dm.insertCollection(existing);
    // An empty studio name keeps the studio, and the CRC text abc, which is no number, turns into
    // 0. A bad year, by contrast, makes the whole import fail.
    writeFixture(record().set(1, "Renamed").set(6, "").set(48, "abc").set(15, "Someone"));
    ASSERT_TRUE(ImportProfileFile(file, dm));
    const CollectionRow r = row();
    EXPECT_EQ(r.name(), QStringLiteral("Renamed"));
    EXPECT_EQ(r.integer(Col::STUDIO_ID1), studio);
    EXPECT_EQ(r.integer(Col::CRC), 0);
    // The overview is in this list though it is not the owner's own: the test sets none in the
    // file, so the stored text stays.
    for (Col::Index c : {Col::LOANED_TO, Col::LOANED_TO_LAST, Col::LOANED_DUE, Col::PURCH_DATE, Col::REVIEW_ID,
                         Col::COLLECTION_NUMBER, Col::IMAGE_FRONT_LINK, Col::IMAGE_BACK_LINK, Col::OVERVIEW})
        EXPECT_EQ(r.storeValue(c), existing.storeValue(c)) << Col::name(c).toStdString();
}

struct VersionCase
{
    const char *name;
    quint8 major;
    quint8 minor;
    std::optional<bool> answer;  // the question, when one is asked
    bool imported;
    MessageKind kind;
    // A pointer, because the messages are objects of another source file and may not be
    // constructed yet when the cases are registered. It is followed only in the running test. Null
    // means that nothing may be shown, and kind is then not looked at.
    const QString *message;
};

void PrintTo(const VersionCase &c, std::ostream *os) { *os << c.name; }

class ProfileVersionTest : public ProfileFileTest, public ::testing::WithParamInterface<VersionCase>
{
};

TEST_P(ProfileVersionTest, LaterVersionsAskOrAreRefused)
{
    const VersionCase c = GetParam();
    db.addTitle(Upc, QStringLiteral("Before"));
    db.credit(Upc, db.addActor(QString(), QString(), QStringLiteral("Kept")), QString());
    const QStringList before = catalogueSnapshot(dm);
    if (c.answer)
        *c.answer ? seam.prompter().answerYes() : seam.prompter().answerNo();
    Fixtures::ProfileFile p = record().set(1, "After");
    p.major = c.major;
    p.minor = c.minor;
    writeFixture(p);
    const std::optional<QString> upc = ImportProfileFile(file, dm);
    EXPECT_EQ(upc.has_value(), c.imported);
    if (c.imported)
        EXPECT_EQ(row().name(), QStringLiteral("After"));
    else
        EXPECT_EQ(catalogueSnapshot(dm), before);
    if (c.message) {
        ASSERT_EQ(seam.prompter().shown().size(), 1u);
        EXPECT_EQ(seam.prompter().shown()[0].kind, c.kind);
        EXPECT_EQ(seam.prompter().shown()[0].text, *c.message);
    } else {
        EXPECT_TRUE(seam.prompter().shown().empty());
    }
}

// Version 0.3 is the one the program writes. Versions up to it are read silently, a later minor
// version asks first, and a later major version is refused with an error and no question.
INSTANTIATE_TEST_SUITE_P(
    Versions, ProfileVersionTest,
    ::testing::Values(
        VersionCase{"Older", 0, 2, std::nullopt, true, MessageKind::Error, nullptr},
        VersionCase{"Same", 0, 3, std::nullopt, true, MessageKind::Error, nullptr},
        VersionCase{"LaterMinorYes", 0, 4, true, true, MessageKind::Warning, &ProfileRecord::NewerMinorMessage},
        VersionCase{"LaterMinorNo", 0, 4, false, false, MessageKind::Warning, &ProfileRecord::NewerMinorMessage},
        VersionCase{"LaterMajor", 1, 0, std::nullopt, false, MessageKind::Error, &ProfileRecord::NewerMajorMessage}),
    [](const auto &info) { return std::string(info.param.name); });

struct BrokenCase
{
    const char *name;
    // Gives the whole packed file, not just its fields, because some cases damage it after
    // packing.
    std::function<QByteArray()> file;
    const char *error;
};

void PrintTo(const BrokenCase &c, std::ostream *os) { *os << c.name; }

class FailedImportTest : public ProfileFileTest, public ::testing::WithParamInterface<BrokenCase>
{
};

// Begins like a good file and brings a studio, a director and actors that the catalogue does not
// have. The fault is added to this start, so a failed import may have work to undo in several
// tables.
Fixtures::ProfileFile goodStart()
{
    Fixtures::ProfileFile p;
    p.upc = "0123456789";
    p.set(1, "Replaced").set(6, "Another Studio").set(9, "New\"Director").set(45, "New\"\"Actor\"Lead").set(45, "Keanu\"\"Reeves\"Neo");
    return p;
}

TEST_P(FailedImportTest, LeavesTheCatalogueExactlyAsBefore)
{
    CollectionRow existing = fullProfile(Upc);
    existing.setInteger(Col::STUDIO_ID1, db.addStudio(QStringLiteral("Studio")));
    existing.setInteger(Col::DIRECTOR_ID, db.addDirector(QStringLiteral("Old"), QStringLiteral("Director")));
    dm.insertCollection(existing);
    for (const char *name : {"One", "Two", "Three", "Four", "Five"})
        db.credit(Upc, db.addActor(QString(), QString(), QLatin1String(name)), QStringLiteral("role"));
    const QStringList before = catalogueSnapshot(dm);
    Fixtures::writeFile(file, GetParam().file());
    const QString error = errorOf([&] { ImportProfileFile(file, dm); });
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().error))) << error.toStdString();
    EXPECT_EQ(catalogueSnapshot(dm), before);
    EXPECT_FALSE(dm.inTransaction());
    // The catalogue takes the next import as usual.
    writeFixture(record().set(1, "Fine"));
    EXPECT_TRUE(ImportProfileFile(file, dm));
}

// BadDate fails because the month comes first and there is no month 31. 70000 is a proper number
// and is refused only for the column's range. A faulty value is reported with its field, so the
// message shows which column was wrong.
INSTANTIATE_TEST_SUITE_P(
    Broken, FailedImportTest,
    ::testing::Values(
        BrokenCase{"BadYearInTheMiddle",
                   [] { return Fixtures::exchangeFile(goodStart().set(2, "19x9").set(45, "Late\"\"Actor\"").fieldStream()); },
                   "'19x9' is not a valid integer value for field 'PRODUCTION_YEAR'."},
        BrokenCase{"BadLogical", [] { return Fixtures::exchangeFile(goodStart().set(21, "Maybe").fieldStream()); },
                   "'Maybe' is not a valid boolean value for field 'FRMT_LBX'."},
        BrokenCase{"BadDate", [] { return Fixtures::exchangeFile(goodStart().set(3, "31/12/2000").fieldStream()); },
                   "'31/12/2000' is not a valid date for field 'DVD_RELEASE'."},
        BrokenCase{"OutOfRange", [] { return Fixtures::exchangeFile(goodStart().set(4, "70000").fieldStream()); },
                   "70000 is not a valid value for field 'RUNNING_TIME'"},
        BrokenCase{"NinthAudioTrack",
                   [] {
                       Fixtures::ProfileFile p = goodStart();
                       // Eight fit; the ninth leads to a column AUDIO_COMP_9, which does not
                       // exist.
                       for (int i = 0; i < 9; ++i)
                           p.set(42, "1");
                       return Fixtures::exchangeFile(p.fieldStream());
                   },
                   "Field 'AUDIO_COMP_9' not found."},
        BrokenCase{"NoEndTag",
                   [] {
                       Fixtures::ProfileFile p = goodStart();
                       p.endTag = false;
                       return Fixtures::exchangeFile(p.fieldStream());
                   },
                   "ends before its data is complete"},
        BrokenCase{"DamagedTrailer",
                   [] {
                       QByteArray f = Fixtures::exchangeFile(goodStart().fieldStream());
                       // The last byte belongs to the checksum, which comes after all the fields.
                       // The import may therefore not be made final before the file's end has been
                       // checked.
                       f[f.size() - 1] = char(f[f.size() - 1] ^ 1);
                       return f;
                   },
                   "is damaged"},
        BrokenCase{"CutInHalf",
                   [] {
                       const QByteArray f = Fixtures::exchangeFile(goodStart().set(44, QByteArray(5000, 'x')).fieldStream());
                       return f.left(f.size() / 2);
                   },
                   "ends before"},
        BrokenCase{"UpcWithSeparator",
                   [] {
                       Fixtures::ProfileFile p = goodStart();
                       // Nine characters, so the length is allowed and it is the path in it that
                       // is refused.
                       p.upc = "../../etc";
                       return Fixtures::exchangeFile(p.fieldStream());
                   },
                   "The UPC \"../../etc\" cannot be used"},
        // An EAN-13: cut to the column it would replace the DVD 0123456789 and its credits.
        BrokenCase{"UpcLongerThanItsColumn",
                   [] {
                       Fixtures::ProfileFile p = goodStart();
                       p.upc = "0123456789012";
                       return Fixtures::exchangeFile(p.fieldStream());
                   },
                   "The UPC \"0123456789012\" cannot be used: a UPC may hold at most 10 characters."}),
    [](const auto &info) { return std::string(info.param.name); });

class ContributionFileTest : public ProfileFileTest
{
protected:
    QString images = db.home().file(QStringLiteral("IMAGES/"));
    QString out = db.home().file(QStringLiteral("EXPORT/0123456789.ddf"));
    ContributionSource source{QStringLiteral("Contributor"), QStringLiteral("http://me.example/"), images};

    void SetUp() override
    {
        ProfileFileTest::SetUp();
        db.addTitle(Upc, QStringLiteral("Title"));
        makeCurrent(dm, Upc);
    }

    // The field stream after the profile record.
    QByteArray tail()
    {
        const QByteArray stream = Fixtures::fieldStreamOf(fileBytes(out));
        // The title has neither director nor credits, so the record ends with tag 9, a lone quote
        // and tag 0. The length skipped is 2 bytes for tag 9, 2 for the text's length, 1 for the
        // quote and 2 for tag 0, 7 in all. A director or a credit in the fixture would break this
        // search.
        const qsizetype end = stream.indexOf(FieldStreamBuilder().tag(9).string("\"").tag(0).data());
        EXPECT_GE(end, 0);
        return stream.mid(end + 2 + 2 + 1 + 2);
    }
};

TEST_F(ContributionFileTest, StartsWithTheFormatAndTheContributorThenTheRecord)
{
    WriteContributionFile(out, false, dm, source);
    const QByteArray stream = Fixtures::fieldStreamOf(fileBytes(out));
    const QByteArray head = FieldStreamBuilder().integer(1).string("Contributor").string("http://me.example/").byte(0).byte(3).string("0123456789").data();
    EXPECT_EQ(stream.left(head.size()).toHex(), head.toHex());
    // A single byte 0 after the record says that no pictures follow.
    EXPECT_EQ(tail().toHex(), QByteArray("00"));
}

TEST_F(ContributionFileTest, ImagesGoInOnlyWhenAskedForAndBothExist)
{
    Fixtures::writeFile(images + QStringLiteral("0123456789f.jpg"), "FRONT");
    WriteContributionFile(out, true, dm, source);
    EXPECT_EQ(tail().toHex(), QByteArray("00"));  // only the front exists

    Fixtures::writeFile(images + QStringLiteral("0123456789b.jpg"), "BK");
    WriteContributionFile(out, false, dm, source);
    EXPECT_EQ(tail().toHex(), QByteArray("00"));  // not asked for

    WriteContributionFile(out, true, dm, source);
    // Byte 1 announces the pictures, then come size and bytes of the front and of the back: 5 for
    // FRONT, 2 for BK.
    EXPECT_EQ(tail().toHex(), FieldStreamBuilder().byte(1).integer(5).bytes("FRONT").integer(2).bytes("BK").data().toHex());
}

TEST_F(ContributionFileTest, AnUnreadableCoverEndsTheWritingAndLeavesNoFile)
{
    QDir().mkpath(images + QStringLiteral("0123456789f.jpg"));  // a folder where the picture should be
    Fixtures::writeFile(images + QStringLiteral("0123456789b.jpg"), "BK");
    EXPECT_FALSE(errorOf([&] { WriteContributionFile(out, true, dm, source); }).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(QDir(db.home().file(QStringLiteral("EXPORT"))).entryList(QDir::Files).isEmpty());
}

TEST_F(ContributionFileTest, AContributionThatWasNotWrittenLeavesTheStampAsItWas)
{
    // A stamp unlike the clock's, so that one left over from the failed writing would be seen.
    CollectionRow stamped = row();
    stamped.setDate(Col::TIMESTAMP_D, QDate(2001, 2, 3));
    stamped.setTime(Col::TIMESTAMP_T, QTime(4, 5, 6));
    dm.storeCollection(stamped);
    const CollectionRow before = row();
    // The writing fails after the record, and so after the stamp.
    Fixtures::writeFile(images + QStringLiteral("0123456789f.jpg"), "FRONT");
    // The front can be read and the back is a folder, so it is the second picture that makes the
    // writing fail.
    QDir().mkpath(images + QStringLiteral("0123456789b.jpg"));
    EXPECT_TRUE(errorOf([&] { WriteContributionFile(out, true, dm, source); }).startsWith(QStringLiteral("Cannot open file")));
    // The stamp is stored while the record is written, so it has to be undone when the file fails.
    EXPECT_EQ(row(), before);
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_FALSE(dm.inTransaction());

    // A file that was written carries the stamp it stored.
    WriteContributionFile(out, false, dm, source);
    // The clock is read again here, which works because the scripted clock has not moved since the
    // writing.
    EXPECT_EQ(row().date(Col::TIMESTAMP_D), seam.clock().now().date());
    EXPECT_EQ(row().time(Col::TIMESTAMP_T), seam.clock().now().time());
}

TEST_F(ContributionFileTest, AUpcThatIsNoPlainFileNameIsRefusedBeforeAnyCoverIsRead)
{
    // Pictures outside the images folder that such a UPC would reach.
    const QString upc = QStringLiteral("../secret");
    // Joined to the images folder the UPC gives IMAGES/../secretf.jpg, which is secretf.jpg in the
    // home folder. It has nine characters, so its length is not the reason for the refusal.
    Fixtures::writeFile(db.home().file(QStringLiteral("secretf.jpg")), "OUTSIDE");
    Fixtures::writeFile(db.home().file(QStringLiteral("secretb.jpg")), "OUTSIDE");
    db.addTitle(upc, QStringLiteral("Hand-typed"));
    makeCurrent(dm, upc);
    const CollectionRow before = row(upc);
    EXPECT_TRUE(errorOf([&] { WriteContributionFile(out, true, dm, source); })
                    .contains(QStringLiteral("The UPC \"../secret\" cannot be used")));
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_EQ(row(upc), before);  // not stamped either
}

} // namespace
