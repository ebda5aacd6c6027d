// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "FileBytes.h"
#include "GTestQt.h"
#include "ScriptedSeam.h"
#include "database/TDataMod.h"
#include "foreign/CollectionCsv.h"
#include "foreign/CollectionWebPage.h"
#include "foreign/CsvMapping.h"
#include "foreign/ForeignImport.h"
#include "foreign/ForeignSource.h"
#include "images/JpegDecoder.h"
#include "images/JpegEncoder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A profile with every column holding a value of its vocabulary, texts that
// need quoting, and the personal fields.
CollectionRow fullProfile(TDataMod &dm, CatalogueFixture &db)
{
    // Studio and director rows are added while this row is being filled, because their IDs go into
    // it. The credits come after the insertion and are tied to the row by its UPC.
    CollectionRow r = CatalogueFixture::title(QStringLiteral("0123456789"), QStringLiteral("Round, \"Trip\" & Back"));
    r.setInteger(Col::PRODUCTION_YEAR, 1999);
    r.setDate(Col::TIMESTAMP_D, QDate(2003, 4, 5));
    r.setTime(Col::TIMESTAMP_T, QTime(16, 5, 9));
    r.setDate(Col::DVD_RELEASE, QDate(2000, 2, 29));
    r.setDate(Col::PURCH_DATE, QDate(2001, 12, 31));
    r.setInteger(Col::COLLECTION_NUMBER, 7);
    r.setInteger(Col::RUNNING_TIME, 135);
    r.setInteger(Col::MPAA_ID, 3);
    r.setInteger(Col::STUDIO_ID1, db.addStudio(QStringLiteral("Path\u00e9")));
    r.setInteger(Col::STUDIO_ID2, db.addStudio(QStringLiteral("Studio, Inc.")));
    // An empty third place, here and among the genres, checks that a missing name is left out of
    // the joined list and comes back as 0.
    r.setInteger(Col::STUDIO_ID3, 0);
    // The first name has two words. The CSV holds "Jean Pierre Melville" in one cell, so the
    // import has to take the last word alone as the surname for the round trip to hold.
    r.setInteger(Col::DIRECTOR_ID, db.addDirector(QStringLiteral("Jean Pierre"), QStringLiteral("Melville")));
    r.setInteger(Col::GENRE_ID1, 6);
    r.setInteger(Col::GENRE_ID2, 12);
    r.setInteger(Col::GENRE_ID3, 0);
    r.setInteger(Col::REVIEW_ID, 7);
    r.setInteger(Col::CASE_ID, 2);
    r.setText(Col::CONTRIBUTOR, QStringLiteral("Contributor"));
    r.setText(Col::ASPECT_RATIO, QStringLiteral("2.35"));
    r.setInteger(Col::REGION, 2);
    for (Col::Index c : {Col::FRMT_LBX, Col::FRMT_16X9, Col::FRMT_DUALLYR, Col::FTR_COMMENTARY, Col::FTR_MAKINGOF,
                         Col::STL_ENGLISH, Col::STL_OTHER})
        r.setBoolean(c, true);
    // The other boxes are set to false rather than left out, so the row holds a definite value for
    // them.
    for (Col::Index c : {Col::FRMT_PNS, Col::FRMT_FULLFRM, Col::FRMT_DUALSIDE, Col::FTR_SCENEACC, Col::FTR_TRAILER,
                         Col::FTR_DELETED, Col::FTR_PRODNOTES, Col::FTR_GAME, Col::STL_FRENCH, Col::STL_SPANISH,
                         Col::STL_JAPANESE, Col::STL_CHINESE})
        r.setBoolean(c, false);
    r.setText(Col::FTR_OTHER, QStringLiteral("Trailers, \"quoted\"; more"));
    // Each triple is language, compression and channels. Tracks 2 and 4 are empty between used
    // ones to show that a gap keeps its place; the empty ones after track 5 are dropped from the
    // cell.
    const int tracks[8][3] = {{1, 1, 1}, {0, 0, 0}, {6, 2, 2}, {0, 0, 0}, {8, 3, 5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    for (int n = 1; n <= 8; ++n) {
        // Columns are numbered from 1 and the array from 0.
        r.setInteger(Col::audioLang(n), tracks[n - 1][0]);
        r.setInteger(Col::audioComp(n), tracks[n - 1][1]);
        r.setInteger(Col::audioChannels(n), tracks[n - 1][2]);
    }
    r.setText(Col::OVERVIEW, QStringLiteral("Line one, with a comma.\nLine \"two\"; and more."));
    r.setText(Col::LOANED_TO, QStringLiteral("Bob"));
    r.setDate(Col::LOANED_DUE, QDate(2026, 12, 24));
    r.setText(Col::LOANED_TO_LAST, QStringLiteral("Alice"));
    // A negative value, so that the sign has to survive the trip as well.
    r.setInteger(Col::CRC, -123456789);
    r.setText(Col::CONTRIBUTOR_LINK, QStringLiteral("http://example.invalid/me"));
    dm.insertCollection(r);
    // The three credits each test a different name shape: a first name of two words with no middle
    // name, a full name of three parts, and a surname alone. The roles hold a semicolon and the
    // word "as", neither of which may be taken for a divider.
    db.credit(r.upc(), db.addActor(QStringLiteral("Mary Kate"), QString(), QStringLiteral("Olsen")), QStringLiteral("Michelle; twin"));
    db.credit(r.upc(), db.addActor(QStringLiteral("Samuel"), QStringLiteral("L."), QStringLiteral("Jackson")), QString());
    db.credit(r.upc(), db.addActor(QString(), QString(), QStringLiteral("Madonna")), QStringLiteral("Herself as such"));
    return r;
}

// Every column as the program reads it (a blank number reads as 0), but the
// two image links no operation uses.
QStringList readValues(const CollectionRow &row)
{
    QStringList values;
    for (int c = 0; c < Col::Count; ++c) {
        const Col::Index column = Col::Index(c);
        // Skipping comes before the switch, so that a skipped column adds no value and the prefix
        // below cannot land on the value of the column before it.
        if (column == Col::IMAGE_FRONT_LINK || column == Col::IMAGE_BACK_LINK)
            continue;
        switch (Col::def(column).kind) {
        case ColumnKind::Text:
        case ColumnKind::Memo:
            values << row.text(column);
            break;
        case ColumnKind::Int16:
        case ColumnKind::Int32:
        case ColumnKind::Boolean:
            // Booleans are read through integer() too, so a blank box and an unchecked one compare
            // as equal.
            values << QString::number(row.integer(column));
            break;
        case ColumnKind::Date:
            values << row.date(column).toString(Qt::ISODate);
            break;
        case ColumnKind::Time:
            values << row.time(column).toString(Qt::ISODate);
            break;
        }
        // This relies on the switch having added exactly one value for the column. The name in
        // front tells which column differs when a comparison fails, and lets profileOf() drop
        // columns by their prefix.
        values.back().prepend(Col::name(column) + QLatin1Char('='));
    }
    return values;
}

// The profile with its names instead of the IDs, which differ between catalogues.
QStringList profileOf(TDataMod &dm, const QString &upc)
{
    // The UPC must be in the catalogue; the result is dereferenced without a check.
    const CollectionRow row = *dm.findCollection(upc);
    QStringList lines = readValues(row);
    // The first prefix covers all three studio columns. What is dropped here comes back below as
    // names, so a wrong link still shows.
    lines.removeIf([](const QString &l) {
        return l.startsWith(QStringLiteral("STUDIO_ID")) || l.startsWith(QStringLiteral("DIRECTOR_ID="));
    });
    // A place holding 0 is looked up like the others, so the studio lines keep their positions and
    // a studio that moved to another place is noticed.
    for (Col::Index c : {Col::STUDIO_ID1, Col::STUDIO_ID2, Col::STUDIO_ID3})
        lines << QStringLiteral("studio ") + dm.LookupStudioName(row.integer(c));
    // Without a director row no line is added, so a director lost on one side makes the lists
    // differ in length.
    if (const std::optional<DirectorRow> d = dm.findDirector(row.integer(Col::DIRECTOR_ID)))
        lines << QStringLiteral("director ") + d->firstName + QLatin1Char('|') + d->lastName;
    for (const CreditRow &c : dm.creditsOf(upc))
        lines << QStringLiteral("credit %1|%2|%3 as %4").arg(c.firstName, c.middleName, c.lastName, c.part);
    return lines;
}

TEST(ForeignExportTest, ACsvExportImportedIntoAnEmptyCatalogueGivesTheSameProfiles)
{
    ScopedSeam seam;
    QTemporaryDir work;
    const QString csv = work.filePath(QStringLiteral("collection.csv"));
    // Kept outside the block because it must outlive the first catalogue, which is closed at the
    // end of the block before the second one is opened.
    QStringList source;
    {
        CatalogueFixture db;
        TDataMod &dm = db.dataMod();
        fullProfile(dm, db);
        // A profile typed in with nothing but its title, under a local UPC.
        db.addTitle(QStringLiteral("L123456789"), QStringLiteral("Bare"));
        source = profileOf(dm, QStringLiteral("0123456789")) + profileOf(dm, QStringLiteral("L123456789"));
        EXPECT_EQ(CollectionCsv::exportCollection(csv, dm), 2);
    }
    // The file opens with the UTF-8 mark. The hex escape ends at the U, which is not a hexadecimal
    // digit; a head starting with A to F would be swallowed by it and need a split literal.
    EXPECT_TRUE(fileBytes(csv).startsWith("\xEF\xBB\xBFUPC,Title,Production Year,"));

    CatalogueFixture empty;
    TDataMod &dm = empty.dataMod();
    const ForeignFile file = ForeignFile::read(csv);
    EXPECT_EQ(file.format, ForeignFormat::Csv);
    ForeignImportOptions options;
    options.imagesFolder = empty.home().folders().images;
    // If this default were applied to the full profile, its region would come back as 4 instead of
    // 2 and the comparison at the end would fail.
    options.defaultRegion = 4;  // a region the file gives anyway
    // The columns are found from the file's own heads, with no mapping text. A head that the
    // export writes and guessMapping() does not know would lose its column here.
    const ForeignImportSummary s = importForeignRecords(file.recordsWith(Csv::guessMapping(file.table.header)), dm, options);
    EXPECT_EQ(s.text(), QStringLiteral("Import complete: 2 added, 0 merged, 0 passed over."));
    // Both lists are built in the same UPC order, so they can be compared whole.
    EXPECT_EQ(profileOf(dm, QStringLiteral("0123456789")) + profileOf(dm, QStringLiteral("L123456789")), source);
}

TEST(ForeignExportTest, TheCsvCellsAreReadable)
{
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    const QStringList cells = CollectionCsv::cells(fullProfile(dm, db), dm);
    const QStringList header = CollectionCsv::header();
    // For an unknown head indexOf() gives -1 and value() then gives an empty string, so a misspelt
    // head fails its comparison instead of reading out of range.
    const auto cell = [&](const char *head) { return cells.value(header.indexOf(QLatin1String(head))); };
    EXPECT_EQ(cell("UPC"), QStringLiteral("01234-56789"));
    EXPECT_EQ(cell("MPAA Rating"), QStringLiteral("PG-13"));
    EXPECT_EQ(cell("Genres"), QStringLiteral("Comedy; Science-Fiction"));
    // The second studio has a comma in its name, which is why the semicolon is the divider.
    EXPECT_EQ(cell("Studios"), QStringLiteral("Path\u00e9; Studio, Inc."));
    EXPECT_EQ(cell("Director"), QStringLiteral("Jean Pierre Melville"));
    // Review 7 is written as seven stars followed by its wording.
    EXPECT_EQ(cell("Review"), QStringLiteral("******* (Really Liked It)"));
    EXPECT_EQ(cell("Region"), QStringLiteral("2 - Europe, Japan, South Africa, Middle East"));
    // The triples of fullProfile() in order: {1, 1, 1}, a gap, {6, 2, 2}, a gap and {8, 3, 5}. The
    // gaps stay as empty places between semicolons.
    EXPECT_EQ(cell("Audio Tracks"), QStringLiteral("English, DD, 5.1; ; Commentary, PCM, 2; ; Other, DTS, 1"));
    EXPECT_EQ(cell("Video Formats"), QStringLiteral("Widescreen; 16 x 9 Enhanced"));
    // "Mary Kate Olsen" would read back with Kate as the middle name, so this credit is written
    // surname first with an empty middle part, which accounts for the two spaces before "as". In
    // the last line only the first "as" divides the name from the role.
    EXPECT_EQ(cell("Cast"), QStringLiteral("Olsen, Mary Kate,  as Michelle; twin\nSamuel L. Jackson\nMadonna as Herself as such"));
    EXPECT_EQ(cell("Purchase Date"), QStringLiteral("2001-12-31"));
    // Two columns, the date and the time of the stamp, share one cell.
    EXPECT_EQ(cell("Profile Stamp"), QStringLiteral("2003-04-05 16:05:09"));
}

TEST(ForeignExportTest, TheWebPageEscapesEveryTextAndRunsOnlyItsOwnScript)
{
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    // Forty characters, the width of a title.
    const QString hostile = QStringLiteral("<script>alert(\"owned\")</script> & 'Co' <");
    CollectionRow r = CatalogueFixture::title(QStringLiteral("0000000001"), hostile, 1984, 12);
    r.setText(Col::OVERVIEW, QStringLiteral("<img src=x onerror=alert(1)>"));
    r.setInteger(Col::DIRECTOR_ID, db.addDirector(QStringLiteral("<b>Bold</b>"), QStringLiteral("\"Quote\"")));
    dm.insertCollection(r);
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Plain"), 1950, 3);
    const QString images = db.home().folders().images;
    QDir().mkpath(images);
    // A ratio of 5 to 7, so that the size of the thumbnail can be checked exactly further down.
    QImage cover(200, 280, QImage::Format_RGB32);
    cover.fill(Qt::darkCyan);
    // The folder and the file name are joined without a separator, so the folder string has to end
    // in one. The "f" after the UPC marks the front cover.
    QFile f(images + QStringLiteral("0000000001f.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(encodeJpeg(cover));
    // Closing writes out what is still buffered, so the export finds a complete JPEG.
    f.close();

    QTemporaryDir out;
    const QString page = out.filePath(QStringLiteral("index.html"));
    EXPECT_EQ(CollectionWebPage::exportCollection(page, dm, images), 2);
    const QString html = QString::fromUtf8(fileBytes(page));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>alert")));
    EXPECT_FALSE(html.contains(QStringLiteral("<img src=x")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Bold")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>&lt;script&gt;alert(&quot;owned&quot;)&lt;/script&gt; &amp; &#39;Co&#39; &lt;</td>")));
    // In an attribute the quotes matter most: an unescaped one would end the value early and let
    // the rest of the title be read as markup.
    EXPECT_TRUE(html.contains(QStringLiteral("data-title=\"&lt;script&gt;alert(&quot;owned&quot;)")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Bold&lt;/b&gt; &quot;Quote&quot;")));
    // Counted without the closing bracket, so that a script element with attributes would be found
    // too.
    EXPECT_EQ(html.count(QStringLiteral("<script")), 1);
    // The policy names the hash of the one script there is.
    const QRegularExpressionMatch script = QRegularExpression(QStringLiteral("<script>(.*)</script>"),
                                                              QRegularExpression::DotMatchesEverythingOption)
                                               .match(html);
    // A browser hashes exactly the bytes between the tags, line breaks and spaces included, and
    // compares the Base64 of the digest. The captured text is therefore hashed untouched and as
    // UTF-8.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(script.captured(1).toUtf8(), QCryptographicHash::Sha256).toBase64());
    EXPECT_TRUE(html.contains(QStringLiteral("script-src 'sha256-%1'").arg(hash)));
    // Title order; sortable heads; the thumbnail beside the page.
    EXPECT_LT(html.indexOf(QStringLiteral("&lt;script")), html.indexOf(QStringLiteral(">Plain<")));
    for (const char *key : {"title", "year", "number"})
        EXPECT_TRUE(html.contains(QStringLiteral("data-sort=\"%1\"").arg(QLatin1String(key))));
    EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"index_files/0000000001.jpg\" alt=\"\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"index_files/style.css\"")));
    const JpegDecoded thumb = decodeJpeg(fileBytes(out.filePath(QStringLiteral("index_files/0000000001.jpg"))));
    // The cover of 200 by 280 is scaled by 0.4, which gives 80 by 112.
    EXPECT_EQ(thumb.image.size(), QSize(80, 112));
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("index_files/style.css"))));
    // The second title has no cover, so no thumbnail is made for it.
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("index_files/0000000002.jpg"))));
}

} // namespace
