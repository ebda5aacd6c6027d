// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "FileBytes.h"
#include "ForeignTestFiles.h"
#include "GTestQt.h"
#include "ScriptedSeam.h"
#include "base/MovaraError.h"
#include "database/TDataMod.h"
#include "foreign/ForeignImport.h"
#include "foreign/ForeignSource.h"
#include "images/JpegDecoder.h"
#include "images/JpegEncoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace {

using namespace Foreign;

// Answers from a queue, so that a test knows the local UPCs it will be
// given; then counts on from 1000.
class QueuedRandom final : public IRandom
{
public:
    explicit QueuedRandom(std::deque<int> numbers) : m_numbers(std::move(numbers)) {}
    // The seed is ignored, so nothing the program does can change the sequence a test has laid
    // down.
    void seed(quint32) override {}
    int below(int bound) override
    {
        // The modulus keeps the answer below the bound, as callers of a random source expect; the
        // bound must not be 0. Since the fallback counts on, repeated calls give new numbers until
        // the bound wraps them, and a search for a free UPC can move forward.
        if (m_numbers.empty())
            return m_next++ % bound;
        // Copied before the pop, because front() only refers to the element that pop_front()
        // destroys.
        const int n = m_numbers.front();
        m_numbers.pop_front();
        return n % bound;
    }

private:
    std::deque<int> m_numbers;
    int m_next = 1000;
};

class ForeignImportTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    // The order of these members matters: dm and images are initialised from db, so it has to
    // stand above them, and dm refers to an object that db owns the access to.
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    QString images = db.home().folders().images;
    QTemporaryDir work;

    // An empty queue, so a test that lays down no numbers gets the count from 1000.
    std::shared_ptr<IRandom> m_random = std::make_shared<QueuedRandom>(std::deque<int>{});

    void SetUp() override
    {
        QDir().mkpath(images);
        // This runs before the body of each test. A test that needs certain numbers installs its
        // own source afterwards, which takes the place of this one.
        Seam::installRandom(m_random);
    }

    // The route of a real import: the file is read into records, with columns guessed from the
    // heads for a table, and the records are then stored. With update left false, a profile whose
    // UPC is already present is passed over; with true, its blank fields are filled.
    ForeignImportSummary import(const QString &path, bool update = false)
    {
        const ForeignFile file = ForeignFile::read(path);
        ForeignImportOptions options;
        options.update = update;
        options.imagesFolder = images;
        return importForeignRecords(file.recordsWith(Csv::guessMapping(file.table.header)), dm, options);
    }

    // Walks the whole collection and compares the stored name, so the title must be given as cut
    // to its column. With duplicates the last one wins. A missing title records a failure and
    // gives an empty row, so the caller's checks fail in turn without an empty optional being
    // dereferenced.
    CollectionRow byTitle(const QString &title)
    {
        std::optional<CollectionRow> found;
        dm.forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &row) {
            if (row.name() == title)
                found = row;
        });
        EXPECT_TRUE(found.has_value()) << title.toStdString();
        return found.value_or(CollectionRow());
    }

    // "First|Middle|Last as Role" of each credit, in order.
    QStringList credits(const QString &upc)
    {
        QStringList list;
        // One arg() call with four strings replaces all the places in a single pass; chained calls
        // would also replace a "%1" found inside a name.
        for (const CreditRow &c : dm.creditsOf(upc))
            list << QStringLiteral("%1|%2|%3 as %4").arg(c.firstName, c.middleName, c.lastName, c.part);
        return list;
    }

    QString director(const CollectionRow &row)
    {
        // A row with no director, or with an ID that leads nowhere, gives an empty string without
        // the dividing bar.
        const std::optional<DirectorRow> d = dm.findDirector(row.integer(Col::DIRECTOR_ID));
        return d ? d->firstName + QLatin1Char('|') + d->lastName : QString();
    }

    QStringList genres(const CollectionRow &row)
    {
        // The list has three entries whatever the row holds, with "0" for an unused place, so the
        // comparisons also check that nothing was added.
        QStringList codes;
        for (Col::Index c : {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3})
            codes << QString::number(row.integer(c));
        return codes;
    }
};

TEST_F(ForeignImportTest, ASpreadsheetCsvImportsEachFieldAsTheEditorStoresIt)
{
    // The one number queued here becomes the UPC of the one record without a code, padded to nine
    // digits after the L: 424242 gives L000424242.
    Seam::installRandom(std::make_shared<QueuedRandom>(std::deque<int>{424242}));
    const ForeignImportSummary s = import(foreignFixture(QStringLiteral("spreadsheet.csv")));
    EXPECT_EQ(s.added, 3);
    EXPECT_TRUE(s.passedOver.empty());
    ASSERT_EQ(s.madeUpcs.size(), 1u);
    // The line is the one in the file where the record begins, counting the breaks inside quoted
    // cells, so the owner can find it in an editor.
    EXPECT_EQ(s.madeUpcs[0].line, 7);
    EXPECT_EQ(s.madeUpcs[0].upc, QStringLiteral("L000424242"));
    EXPECT_EQ(s.madeUpcs[0].text, QStringLiteral("it has no UPC"));

    // The title column holds forty characters, and the cut falls inside the last word, after "St".
    const CollectionRow dr = byTitle(QStringLiteral("Dr. Strangelove, or: How I Learned to St"));
    EXPECT_EQ(dr.upc(), QStringLiteral("4339606240"));
    EXPECT_EQ(dr.integer(Col::PRODUCTION_YEAR), 1964);
    EXPECT_EQ(director(dr), QStringLiteral("Stanley|Kubrick"));
    // A name of three words fills first, middle and last; a name of two leaves the middle empty,
    // which shows as two bars in a row. The quotes inside a role are kept.
    EXPECT_EQ(credits(dr.upc()), (QStringList{QStringLiteral("Peter||Sellers as \"Group Capt.\" Mandrake"),
                                              QStringLiteral("George|C.|Scott as Gen. \"Buck\" Turgidson")}));
    EXPECT_EQ(genres(dr), (QStringList{QStringLiteral("6"), QStringLiteral("5"), QStringLiteral("0")}));
    EXPECT_EQ(dm.LookupStudioName(dr.integer(Col::STUDIO_ID1)), QStringLiteral("Columbia"));
    EXPECT_EQ(dr.integer(Col::STUDIO_ID2), 0);
    EXPECT_EQ(dr.integer(Col::MPAA_ID), 2);
    EXPECT_EQ(dr.integer(Col::RUNNING_TIME), 95);
    EXPECT_EQ(dr.text(Col::OVERVIEW), QStringLiteral("A general goes mad.\r\nHe orders the attack."));
    EXPECT_EQ(dr.date(Col::PURCH_DATE), QDate(2004, 2, 29));
    EXPECT_EQ(dr.integer(Col::REVIEW_ID), 8);
    EXPECT_EQ(dr.integer(Col::COLLECTION_NUMBER), 3);
    EXPECT_EQ(dr.integer(Col::REGION), 1);              // the default region
    // Blank and false are different states in the store, which boolean() alone would not show.
    EXPECT_FALSE(dr.isBlank(Col::FRMT_LBX));            // boxes stored unchecked, as Save does
    EXPECT_TRUE(dr.isBlank(Col::CRC));                  // a profile of the owner's own

    const CollectionRow lebowski = byTitle(QStringLiteral("The Big Lebowski"));
    // The cell reads "0 25192 04532 5". The spaces go, and so do the first and the last of the
    // twelve digits, which leaves the ten that the store uses as its key.
    EXPECT_EQ(lebowski.upc(), QStringLiteral("2519204532"));
    EXPECT_EQ(director(lebowski), QStringLiteral("Joel|Coen"));
    EXPECT_EQ(credits(lebowski.upc()), (QStringList{QStringLiteral("Jeff||Bridges as The Dude"),
                                                    QStringLiteral("John||Goodman as Walter")}));
    // The comma in the name does not cut it into two studios.
    EXPECT_EQ(dm.LookupStudioName(lebowski.integer(Col::STUDIO_ID1)), QStringLiteral("Gramercy Pictures, Inc."));
    EXPECT_EQ(lebowski.integer(Col::MPAA_ID), 4);
    EXPECT_EQ(lebowski.integer(Col::RUNNING_TIME), 117);
    EXPECT_EQ(lebowski.text(Col::OVERVIEW), QStringLiteral("\"Obviously you're not a golfer.\""));
    EXPECT_EQ(lebowski.text(Col::LOANED_TO), QStringLiteral("Walter Sobchak"));
    EXPECT_EQ(lebowski.date(Col::PURCH_DATE), QDate(2005, 3, 15));
    EXPECT_EQ(lebowski.integer(Col::REVIEW_ID), 4);

    // Falling back on an empty row turns a missing profile into failed comparisons instead of a
    // dereference of nothing.
    const CollectionRow plain = dm.findCollection(QStringLiteral("L000424242")).value_or(CollectionRow());
    EXPECT_EQ(plain.name(), QStringLiteral("Plain Title"));
    EXPECT_EQ(genres(plain), (QStringList{QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0")}));
    // An actor without a role is still credited, with an empty part after "as".
    EXPECT_EQ(credits(plain.upc()), QStringList{QStringLiteral("Mark||Hamill as ")});
}

TEST_F(ForeignImportTest, AWindows1252CsvKeepsItsAccentsAndAnEanOfAUpcGivesTheUpc)
{
    const ForeignImportSummary s = import(foreignFixture(QStringLiteral("windows-1252.csv")));
    EXPECT_EQ(s.added, 2);
    // The profile is found under a key of ten digits, so the longer code in the file has been
    // reduced to it.
    const CollectionRow amelie = dm.findCollection(QStringLiteral("7863541234")).value_or(CollectionRow());
    EXPECT_EQ(amelie.name(), QStringLiteral("Le Fabuleux Destin d\u2019Am\u00e9lie Poulain"));
    EXPECT_EQ(dm.LookupStudioName(amelie.integer(Col::STUDIO_ID1)), QStringLiteral("Soci\u00e9t\u00e9 G\u00e9n\u00e9rale"));
    EXPECT_EQ(amelie.text(Col::OVERVIEW), QStringLiteral("Paris \u2013 Montmartre; \u20ac5 caf\u00e9s"));
    EXPECT_EQ(director(amelie), QStringLiteral("Jean-Pierre|Jeunet"));
    EXPECT_EQ(credits(amelie.upc()), QStringList{QStringLiteral("Audrey||Tautou as Am\u00e9lie")});
}

TEST_F(ForeignImportTest, ATellicoFileGivesItsFieldsLoansAndBothCoversAsJpegFiles)
{
    const QString file = work.filePath(QStringLiteral("videos.tc"));
    ASSERT_TRUE(writeTellicoFixture(file));
    const ForeignImportSummary s = import(file);
    EXPECT_EQ(s.added, 2);
    // A genre with no counterpart in the catalogue is not an error: it is counted under its name
    // in the summary, and the genres that are known are still stored.
    EXPECT_EQ(s.unknownGenres, (QMap<QString, int>{{QStringLiteral("Cult"), 1}}));

    const CollectionRow comet = dm.findCollection(QStringLiteral("7863541234")).value_or(CollectionRow());
    EXPECT_EQ(comet.name(), QStringLiteral("Night of the Comet"));
    EXPECT_EQ(comet.integer(Col::PRODUCTION_YEAR), 1984);
    EXPECT_EQ(comet.integer(Col::MPAA_ID), 3);
    EXPECT_EQ(genres(comet), (QStringList{QStringLiteral("12"), QStringLiteral("6"), QStringLiteral("0")}));
    EXPECT_EQ(comet.integer(Col::REGION), 1);
    EXPECT_EQ(director(comet), QStringLiteral("Thom|Eberhardt"));
    EXPECT_EQ(credits(comet.upc()), (QStringList{QStringLiteral("Catherine|Mary|Stewart as Regina"),
                                                 QStringLiteral("Kelli||Maroney as Samantha")}));
    EXPECT_EQ(dm.LookupStudioName(comet.integer(Col::STUDIO_ID1)), QStringLiteral("Atlantic Releasing"));
    EXPECT_EQ(comet.integer(Col::AUDIO_LANG_1), 1);
    EXPECT_EQ(comet.integer(Col::AUDIO_LANG_2), 8);  // Klingon: another language
    EXPECT_TRUE(comet.boolean(Col::STL_SPANISH));
    EXPECT_TRUE(comet.boolean(Col::STL_OTHER));
    EXPECT_FALSE(comet.boolean(Col::STL_ENGLISH));
    EXPECT_EQ(comet.integer(Col::RUNNING_TIME), 95);
    EXPECT_EQ(comet.text(Col::ASPECT_RATIO), QStringLiteral("1.85"));
    EXPECT_TRUE(comet.boolean(Col::FRMT_LBX));
    EXPECT_EQ(comet.text(Col::OVERVIEW), QStringLiteral("Two sisters wake up to an empty Los Angeles & a sky gone red."));
    EXPECT_EQ(comet.integer(Col::REVIEW_ID), 7);
    EXPECT_EQ(comet.date(Col::PURCH_DATE), QDate(2006, 11, 2));
    // A cover is named after the UPC its profile was stored under, with "f" for the front and "b"
    // for the back.
    const JpegDecoded front = decodeJpeg(fileBytes(images + QStringLiteral("7863541234f.jpg")));
    EXPECT_EQ(front.image.size(), QSize(40, 56)) << front.error.toStdString();  // the PNG of the archive, as JPEG

    ASSERT_EQ(s.madeUpcs.size(), 1u);
    // This entry got a made UPC, so its key is taken from the summary rather than written out in
    // the test; the cover further down is named after the same key.
    const CollectionRow second = dm.findCollection(s.madeUpcs[0].upc).value_or(CollectionRow());
    EXPECT_EQ(second.name(), QStringLiteral("M\u00e9nilmontant"));
    EXPECT_EQ(credits(second.upc()), QStringList{QStringLiteral("Nadia||Sibirska\u00efa as The younger sister")});
    EXPECT_EQ(second.integer(Col::REVIEW_ID), 9);
    EXPECT_EQ(second.text(Col::LOANED_TO), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(second.date(Col::LOANED_DUE), QDate(2024, 2, 5));
    // The JPEG inside the XML is kept byte for byte.
    const QByteArray embedded = fileBytes(images + second.upc() + QStringLiteral("f.jpg"));
    // These three bytes open a JPEG file. The check rules out that the Base64 text was stored
    // undecoded.
    EXPECT_TRUE(embedded.startsWith("\xFF\xD8\xFF"));
    EXPECT_EQ(decodeJpeg(embedded).image.size(), QSize(40, 56));
}

TEST_F(ForeignImportTest, AGcstarFileGivesItsFieldsAndItsCoverFilesBesideIt)
{
    // The fixture stays in its own folder because its covers are separate files that lie beside
    // it.
    const ForeignImportSummary s = import(foreignFixture(QStringLiteral("gcstar/films.gcs")));
    EXPECT_EQ(s.added, 2);
    EXPECT_EQ(s.unknownGenres, (QMap<QString, int>{{QStringLiteral("Policier"), 1}}));
    const CollectionRow samourai = dm.findCollection(QStringLiteral("8888800001")).value_or(CollectionRow());
    EXPECT_EQ(samourai.name(), QStringLiteral("Le Samoura\u00ef"));
    EXPECT_EQ(samourai.integer(Col::PRODUCTION_YEAR), 1967);
    EXPECT_EQ(samourai.integer(Col::RUNNING_TIME), 105);
    EXPECT_EQ(director(samourai), QStringLiteral("Jean-Pierre|Melville"));
    EXPECT_EQ(samourai.integer(Col::REVIEW_ID), 8);
    EXPECT_EQ(samourai.date(Col::PURCH_DATE), QDate(2008, 3, 18));
    EXPECT_EQ(samourai.text(Col::OVERVIEW), QStringLiteral("A hit man lives by the code of the samurai.\nUntil one night he is seen."));
    EXPECT_EQ(credits(samourai.upc()), (QStringList{QStringLiteral("Alain||Delon as Jef Costello"),
                                                    QStringLiteral("Nathalie||Delon as Jane Lagrange")}));
    EXPECT_EQ(genres(samourai), (QStringList{QStringLiteral("14"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(samourai.integer(Col::AUDIO_LANG_1), 2);
    EXPECT_EQ(samourai.integer(Col::AUDIO_COMP_1), 1);
    EXPECT_EQ(samourai.integer(Col::AUDIO_CHANNELS_1), 2);
    EXPECT_TRUE(samourai.boolean(Col::STL_ENGLISH));
    EXPECT_TRUE(samourai.isBlank(Col::LOANED_TO));
    // A front cover that is a JPEG already arrives with the same bytes, with no second loss from
    // encoding it again.
    EXPECT_EQ(fileBytes(images + QStringLiteral("8888800001f.jpg")), fixtureBytes(QStringLiteral("gcstar/pictures/film-front.jpg")));
    EXPECT_EQ(decodeJpeg(fileBytes(images + QStringLiteral("8888800001b.jpg"))).image.size(), QSize(36, 50));

    const CollectionRow playtime = byTitle(QStringLiteral("Playtime"));
    EXPECT_EQ(playtime.integer(Col::RUNNING_TIME), 124);
    EXPECT_EQ(playtime.text(Col::LOANED_TO), QStringLiteral("Marcel"));
    EXPECT_EQ(playtime.integer(Col::REVIEW_ID), 0);
}

TEST_F(ForeignImportTest, AUpcAlreadyInTheCollectionIsPassedOverUnlessMergedIntoBlankFieldsOnly)
{
    CollectionRow mine = CatalogueFixture::title(QStringLiteral("4339606240"), QStringLiteral("My Strangelove"));
    // The zeros here and for the rating count as blank, so the merge may fill them; the genre of 7
    // is a value of the owner's own and must survive.
    mine.setInteger(Col::PRODUCTION_YEAR, 0);
    mine.setInteger(Col::GENRE_ID1, 7);
    mine.setInteger(Col::MPAA_ID, 0);
    dm.insertCollection(mine);
    dm.insertCredit(QStringLiteral("4339606240"), db.addActor(QStringLiteral("Slim"), QString(), QStringLiteral("Pickens")),
                    QStringLiteral("Kong"));

    // The first run leaves update off. The stored profile stays untouched, and the report names
    // its stored title so the owner can tell which profile stood in the way.
    const ForeignImportSummary kept = import(foreignFixture(QStringLiteral("spreadsheet.csv")));
    ASSERT_EQ(kept.passedOver.size(), 1u);
    EXPECT_EQ(kept.passedOver[0].line, 2);
    EXPECT_EQ(kept.passedOver[0].text, QStringLiteral("the collection already holds its UPC, as \"My Strangelove\""));
    EXPECT_EQ(dm.findCollection(QStringLiteral("4339606240"))->name(), QStringLiteral("My Strangelove"));

    // The second run reads the same file with update on, against a catalogue that now also holds
    // what the first run added.
    const ForeignImportSummary merged = import(foreignFixture(QStringLiteral("spreadsheet.csv")), true);
    const CollectionRow row = *dm.findCollection(QStringLiteral("4339606240"));
    EXPECT_EQ(row.name(), QStringLiteral("My Strangelove"));                      // not blank: kept
    EXPECT_EQ(row.integer(Col::PRODUCTION_YEAR), 1964);                          // 0: filled
    // The three genre places are treated as one field. The file offers two genres, but since the
    // first place was taken, neither is put into the free places behind it.
    EXPECT_EQ(genres(row), (QStringList{QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(row.integer(Col::MPAA_ID), 2);
    EXPECT_EQ(dm.LookupStudioName(row.integer(Col::STUDIO_ID1)), QStringLiteral("Columbia"));
    EXPECT_EQ(director(row), QStringLiteral("Stanley|Kubrick"));
    // The credits go by the same rule: one credit of the owner's is enough for the file's cast to
    // be left out.
    EXPECT_EQ(credits(row.upc()), QStringList{QStringLiteral("Slim||Pickens as Kong")});  // it had credits
    // The first run added Lebowski, which has nothing blank left to fill; the
    // title without a UPC is added again under a new local UPC.
    ASSERT_EQ(merged.merged.size(), 2u);
    EXPECT_EQ(merged.merged[0].line, 2);
    EXPECT_EQ(merged.merged[0].upc, QStringLiteral("4339606240"));
    EXPECT_EQ(merged.merged[0].text, QStringLiteral("9 fields filled"));
    EXPECT_EQ(merged.merged[1].upc, QStringLiteral("2519204532"));
    // A record whose profile had nothing to fill is still reported as merged, with a count of 0.
    EXPECT_EQ(merged.merged[1].text, QStringLiteral("0 fields filled"));
    EXPECT_EQ(merged.added, 1);
    EXPECT_TRUE(merged.passedOver.empty());
}

TEST_F(ForeignImportTest, AMadeUpcCollidesWithNoDvdOfTheCollectionTheOnlineListOrTheFile)
{
    db.addTitle(QStringLiteral("L000000001"), QStringLiteral("Owned"));
    dm.insertOnlineList(OnlineListRow{QStringLiteral("L000000002"), QStringLiteral("Offered"), 0, {}, {}});
    // The numbers are used up one by one until one is free: 1 is in the collection, 2 in the
    // online list, 3 belongs to the other record of this import, and 4 is free.
    Seam::installRandom(std::make_shared<QueuedRandom>(std::deque<int>{1, 2, 3, 4}));
    Record coded;
    coded.line = 2;
    coded.setText(Field::Title, QStringLiteral("Coded"));
    // The code is given with its hyphen and is stored without it, as L000000003.
    coded.setText(Field::Upc, QStringLiteral("L0000-00003"));
    Record uncoded;
    uncoded.line = 1;
    uncoded.setText(Field::Title, QStringLiteral("Uncoded"));
    uncoded.setText(Field::Upc, QStringLiteral("ISBN 0-306-40615-2"));
    ForeignImportOptions options;
    options.imagesFolder = images;
    // The record without a usable code comes first in the list, so the codes of the later records
    // have to be known before the first UPC is made. Otherwise L000000003 would be handed out and
    // then clash with the second record.
    const ForeignImportSummary s = importForeignRecords({uncoded, coded}, dm, options);
    ASSERT_EQ(s.madeUpcs.size(), 1u);
    EXPECT_EQ(s.madeUpcs[0].upc, QStringLiteral("L000000004"));
    EXPECT_EQ(s.madeUpcs[0].text, QStringLiteral("its code \"ISBN 0-306-40615-2\" is not a UPC"));
    EXPECT_EQ(dm.findCollection(QStringLiteral("L000000003"))->name(), QStringLiteral("Coded"));
    // The lines of the summary are divided by CR alone, and the UPC is shown in its hyphenated
    // form, unlike the stored one checked above.
    EXPECT_EQ(s.text(), QStringLiteral("Import complete: 2 added, 0 merged, 0 passed over.\r"
                                       "Added under a UPC made for them, their own code being of no use:\r"
                                       "  line 1 L0000-00004 \"Uncoded\": its code \"ISBN 0-306-40615-2\" is not a UPC"));
}

TEST_F(ForeignImportTest, NamesAreFoundByTheirCaseFoldOrAddedUnderTheIdRuleAndCutToTheirColumns)
{
    // The capital accented letter is the point here: a comparison that folds ASCII only, as
    // SQLite's NOCASE does, would treat the two spellings as different studios and add a second
    // one.
    const int pathe = db.addStudio(QStringLiteral("PATH\u00c9"));
    // A gap in the IDs: there are two rows, so the number of rows plus one would give 3, which is
    // taken.
    db.sql(QStringLiteral("INSERT INTO directproduce (ID, FIRST_NAME, LAST_NAME) VALUES (1, 'A', 'One'), (3, 'C', 'Three')"));
    const int zola = db.addActor(QStringLiteral("\u00c9MILE"), QString(), QStringLiteral("ZOLA"));
    Record r;
    r.line = 5;
    r.setText(Field::Title, QStringLiteral("A title much longer than the forty characters of its column"));
    r.setList(Field::Studios, {QStringLiteral("Path\u00e9"), QStringLiteral("A studio with a very long name indeed"),
                               QStringLiteral("path\u00e9"), QStringLiteral("Third"), QStringLiteral("Fourth")});
    r.setList(Field::Director, {QStringLiteral("New Director"), QStringLiteral("Second Director")});
    r.cast = {{QStringLiteral("\u00c9mile Zola"), QStringLiteral("Himself")}};
    ForeignImportOptions options;
    options.imagesFolder = images;
    TDataMod &fresh = dm;
    const ForeignImportSummary s = importForeignRecords({r}, fresh, options);
    ASSERT_EQ(s.madeUpcs.size(), 1u);
    const CollectionRow row = *fresh.findCollection(s.madeUpcs[0].upc);
    // Exactly forty characters; the studio below is cut to 25 in the same way.
    EXPECT_EQ(row.name(), QStringLiteral("A title much longer than the forty chara"));
    EXPECT_EQ(row.integer(Col::STUDIO_ID1), pathe);
    EXPECT_EQ(fresh.LookupStudioName(row.integer(Col::STUDIO_ID2)), QStringLiteral("A studio with a very long"));
    EXPECT_EQ(row.integer(Col::DIRECTOR_ID), 4);  // two rows, and ID 3 is taken: max + 1
    // The credit points to the actor added above, so the accented name was matched by its fold and
    // no second actor was made.
    EXPECT_EQ(fresh.creditsOf(row.upc()).at(0).id, zola);
    QStringList notes;
    for (const ForeignImportSummary::Line &l : s.notes)
        notes << l.text;
    // What does not fit is dropped but reported, one note for each field that held too much.
    EXPECT_EQ(notes, (QStringList{QStringLiteral("a profile holds three studios; not kept: Fourth"),
                                  QStringLiteral("a profile holds one director; not kept: Second Director")}));
}

TEST_F(ForeignImportTest, AFailureOfTheStoreUndoesTheWholeImportAndWritesNoCover)
{
    // In SQLite, RAISE(ABORT) undoes only the statement that failed and leaves the transaction
    // open. Removing the rows stored before it is therefore up to the import itself.
    db.sql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON collection WHEN NEW.NAME = 'Boom' "
                          "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    db.addTitle(QStringLiteral("0000000009"), QStringLiteral("Kept"));
    // Taken after the trigger and the first title are in place, so that only the import can make a
    // difference.
    const QStringList before = catalogueSnapshot(dm);
    // This record would store without trouble. It brings a new studio, a new actor and a cover, so
    // that each kind of leftover would show once the second record fails.
    Record first;
    first.setText(Field::Title, QStringLiteral("First"));
    first.setList(Field::Studios, {QStringLiteral("New Studio")});
    first.cast = {{QStringLiteral("New Actor"), QString()}};
    first.front.bytes = fixtureBytes(QStringLiteral("tellico/images/a1b2c3d4e5.png"));
    first.setText(Field::Upc, QStringLiteral("1111111111"));
    Record boom;
    boom.setText(Field::Title, QStringLiteral("Boom"));
    ForeignImportOptions options;
    options.imagesFolder = images;
    EXPECT_THROW(importForeignRecords({first, boom}, dm, options), MovaraError);
    EXPECT_EQ(catalogueSnapshot(dm), before);
    // No file may remain, because a cover without its profile would be picked up by a later
    // profile with the same UPC.
    EXPECT_TRUE(QDir(images).isEmpty());
}

// Many rows at once are stored with the title-order indexes built afresh at
// the end; whether the import ends or fails, the indexes are as they were.
TEST_F(ForeignImportTest, AManyRowImportLeavesTheIndexesAsTheyWereWhetherItEndsOrFails)
{
    // Joins the name and the definition of each index into one text, sorted by name so that two
    // calls can be compared. An index built again with another definition shows up as well as a
    // missing one. Indexes that SQLite makes by itself have no SQL; their NULL is skipped by
    // group_concat.
    const auto indexes = [&] {
        return db.sqlValue(QStringLiteral("SELECT group_concat(name || ':' || sql, '; ') FROM "
                                          "(SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name)"))
            .toString();
    };
    const QString before = indexes();
    // Without this guard the comparisons below would also hold for a catalogue that never had
    // these indexes.
    ASSERT_TRUE(before.contains(QStringLiteral("collection_BYNAME")) && before.contains(QStringLiteral("actorassgn_ID")));
    // Makes records with consecutive UPCs, padded with zeros to ten digits. The two calls use 1 to
    // 1500 and 5000 to 6599, so no record of the second meets a profile of the first and is passed
    // over before it reaches the trigger.
    const auto records = [](int count, int firstUpc) {
        std::vector<Record> list(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Record &r = list[static_cast<std::size_t>(i)];
            r.setText(Field::Title, QStringLiteral("Title %1").arg(firstUpc + i));
            r.setText(Field::Upc, QStringLiteral("%1").arg(firstUpc + i, 10, 10, QLatin1Char('0')));
            // The actors repeat after fifty, so most records refer to a name that an earlier one
            // has already added.
            r.cast = {{QStringLiteral("Actor %1").arg(i % 50), QString()}};
        }
        return list;
    };
    ForeignImportOptions options;
    options.imagesFolder = images;
    EXPECT_EQ(importForeignRecords(records(1500, 1), dm, options).added, 1500);
    EXPECT_EQ(indexes(), before);
    // The check also compares each index with its table, so an index that exists but lacks rows
    // would be reported.
    EXPECT_EQ(db.sqlValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // Added only after the import that must succeed. A trigger is no index, so the text compared
    // below is unaffected by it.
    db.sql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON collection WHEN NEW.NAME = 'Boom' "
                          "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    const QStringList rows = catalogueSnapshot(dm);
    std::vector<Record> failing = records(1600, 5000);
    // The last record is the one that fails, so the other 1599 are already stored and all have to
    // be undone, at a moment when the indexes may be absent.
    failing.back().setText(Field::Title, QStringLiteral("Boom"));
    EXPECT_THROW(importForeignRecords(failing, dm, options), MovaraError);
    EXPECT_EQ(indexes(), before);
    EXPECT_EQ(catalogueSnapshot(dm), rows);
}

// The file is described by a function that writes it, because archives are built at run time in
// the folder of the test. The name serves as the file's name, whose ending goes with the format,
// and as the test's name.
struct DamagedFile
{
    const char *name;
    std::function<void(const QString &)> write;
    const char *message;
};

// GoogleTest finds this through the namespace of the type and prints the name; otherwise it would
// dump the raw bytes of the struct.
void PrintTo(const DamagedFile &c, std::ostream *os) { *os << c.name; }

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT_TRUE needs a function that returns void, and it leaves only this function: the
    // calling test goes on. The file is closed when f goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The parameter comes in through the interface class, because ForeignImportTest already derives
// from ::testing::Test and TestWithParam would bring in that base a second time.
class DamagedForeignFileTest : public ForeignImportTest, public ::testing::WithParamInterface<DamagedFile>
{
};

TEST_P(DamagedForeignFileTest, GivesAClearErrorBeforeAnythingIsStored)
{
    const QString path = work.filePath(QString::fromUtf8(GetParam().name));
    GetParam().write(path);
    try {
        // Reading alone has to fail. The damage is found before there are any records to hand to
        // the store, so no rollback is needed.
        ForeignFile::read(path);
        FAIL() << "read";
    } catch (const MovaraError &e) {
        // The error quotes the bare file name, though a full path was given to read().
        EXPECT_EQ(e.text(), QStringLiteral("The file \"%1\" cannot be imported: %2")
                                .arg(QString::fromUtf8(GetParam().name), QString::fromUtf8(GetParam().message)));
    }
}

// Writes the complete archive to the path, then returns the first half of its bytes for the caller
// to write over it. The directory of a zip archive stands at its end, so the half has none and is
// refused as not being an archive.
QByteArray halfOfTellico(const QString &path)
{
    writeTellicoFixture(path);
    const QByteArray whole = fileBytes(path);
    return whole.left(whole.size() / 2);
}

// Each case stops at a different depth: the archive itself, the file expected inside it, the XML,
// the kind of collection, and the fields of a table. The messages must match word for word,
// including the parser's own wording for damaged XML.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedForeignFileTest,
    ::testing::Values(
        DamagedFile{"garbage.tc", [](const QString &p) { writeBytes(p, "PK\x03\x04 this is no archive at all"); },
                    "the zip archive is damaged (Not a zip archive)."},
        DamagedFile{"half.tc", [](const QString &p) { writeBytes(p, halfOfTellico(p)); },
                    "the zip archive is damaged (Not a zip archive)."},
        DamagedFile{"empty-archive.tc",
                    [](const QString &p) { writeZip(p, {{QStringLiteral("readme.txt"), "hello"}}); },
                    "the zip archive holds no tellico.xml."},
        DamagedFile{"bad-xml.tc",
                    [](const QString &p) {
                        writeZip(p, {{QStringLiteral("tellico.xml"),
                                      "<?xml version=\"1.0\"?>\n<tellico>\n <collection type=\"3\">\n  <entry id=\"1\">"
                                      "<title>Open</entry>\n </collection>\n</tellico>\n"}});
                    },
                    "its XML is damaged on line 4: Opening and ending tag mismatch."},
        DamagedFile{"books.tc",
                    [](const QString &p) {
                        writeZip(p, {{QStringLiteral("tellico.xml"),
                                      "<tellico><collection type=\"2\"><entry id=\"1\"/></collection></tellico>"}});
                    },
                    "its collection is not a video collection."},
        DamagedFile{"bad.gcs",
                    [](const QString &p) { writeBytes(p, "<collection type=\"GCfilms\"><item title=\"A & B\"/></collection>"); },
                    "its XML is damaged on line 1: Expected '#' or '[a-zA-Z]', but got ' '."},
        DamagedFile{"books.gcs",
                    [](const QString &p) { writeBytes(p, "<collection type=\"GCbooks\"><item title=\"A\"/></collection>"); },
                    "its collection is not a collection of films."},
        DamagedFile{"ragged.csv", [](const QString &p) { writeBytes(p, "Title,Year\nA,1\nB\n"); },
                    "line 3 has 1 fields, but the header line has 2."}),
    [](const ::testing::TestParamInfo<DamagedFile> &i) {
        // GoogleTest accepts only letters, digits and underscores in these names, so
        // "empty-archive.tc" becomes "empty_archive_tc". The names must still differ after that.
        // The cast is needed because isalnum() is undefined for a negative char.
        std::string n = i.param.name;
        for (char &c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

} // namespace
