// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "FieldStreamBuilder.h"
#include "ServiceFixtures.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include "ToolRun.h"

#include <gtest/gtest.h>

namespace {

// Runs the tool's file commands on exchange files that the tests build, and checks exit code,
// printed text and what became of the catalogue or the image folder. A test writes a file with the
// Fixtures builders, passes it to the tool, then reads the effect through the data module, which
// has to be reopened after the tool has changed the catalogue. Files the tool writes are read back
// through its own dump command as JSON. Throughout, exit code 0 means done, 1 a refusal or bad
// data, and 2 wrong usage.
class FileCommandsTest : public ::testing::Test
{
protected:
    // Must stay ahead of the two paths below, whose initialisers call db.home(); members are
    // initialised in the order they are declared.
    CatalogueFixture db;
    // The trailing slash lets the tests append a bare file name.
    QString import = db.home().file(QStringLiteral("IMPORT/"));
    QString images = db.home().file(QStringLiteral("IMAGES/"));

    void SetUp() override { db.home().folders().createWorkingFolders(); }

    // Builds a small profile with values under tags 1, 6, 9 and 45. The default minor version 3
    // imports without a question, while 4 makes the tool ask first. The caller can change the
    // returned object further before writing it out.
    Fixtures::ProfileFile profile(quint8 minor = 3)
    {
        Fixtures::ProfileFile p;
        p.minor = minor;
        p.upc = "0123456789";
        p.set(1, "Tool Title").set(6, "Tool Studio").set(9, "Dir\"Ector").set(45, "A\"\"Actor\"Role");
        return p;
    }

    // If the tool fails or prints something other than JSON, the result is an empty object, so the
    // caller's field checks fail as well instead of crashing.
    QJsonObject dump(const QString &kind, const QString &file)
    {
        const ToolRun r = runTool({QStringLiteral("dump"), QStringLiteral("--kind"), kind, file});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }
};

TEST_F(FileCommandsTest, CheckTellsWellFormedFromNotWellFormed)
{
    const QString good = import + QStringLiteral("good.dod");
    Fixtures::writeExchangeFile(good, Fixtures::StudioTable{{"S"}}.fieldStream());
    ToolRun r = runTool({QStringLiteral("check"), good});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("well-formed\n"));
    QByteArray bad = Fixtures::readFile(good);
    // A single byte after the end of a valid file is enough to make it not well-formed.
    Fixtures::writeFile(good, bad + "!");
    // check-file is accepted as a second name for check.
    r = runTool({QStringLiteral("check-file"), good});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QStringLiteral("not well-formed\n"));
    EXPECT_EQ(runTool({QStringLiteral("check")}).exitCode, 2);
}

TEST_F(FileCommandsTest, ImportProfilePrintsTheUpcAndALaterMinorVersionNeedsYes)
{
    const QString file = import + QStringLiteral("0123456789.doi");
    Fixtures::writeExchangeFile(file, profile().fieldStream());
    ToolRun r = runTool({QStringLiteral("import-profile"), file});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("0123456789\n"));
    // The row was written by the tool, so the data module has to be reopened to see it.
    db.reopen();
    EXPECT_EQ(db.dataMod().findCollection(QStringLiteral("0123456789"))->name(), QStringLiteral("Tool Title"));

    // The new title shows whether the second import took place: "Tool Title" is already stored
    // under this UPC.
    Fixtures::writeExchangeFile(file, profile(4).set(1, "Newer").fieldStream());
    r = runTool({QStringLiteral("import-profile"), file});
    // Without --yes the tool prints the question and gives up, so nobody has to be there to
    // answer.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Importing this profile may result in incorrect or incomplete data.\nProceed with import?")))
        << r.err.toStdString();
    r = runTool({QStringLiteral("import-profile"), file, QStringLiteral("--yes")});
    EXPECT_EQ(r.exitCode, 0);
    db.reopen();
    EXPECT_EQ(db.dataMod().findCollection(QStringLiteral("0123456789"))->name(), QStringLiteral("Newer"));

    Fixtures::ProfileFile major = profile();
    // A different major version is refused outright: --yes answers the question about a minor
    // version but does not override this.
    major.major = 1;
    Fixtures::writeExchangeFile(file, major.fieldStream());
    r = runTool({QStringLiteral("import-profile"), file, QStringLiteral("--yes")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("The new format is incompatible with this version.")));

    // Tag 2 is the production year, a whole number, so "19x9" must be rejected with an error
    // naming the field and the value.
    Fixtures::writeExchangeFile(file, profile().set(2, "19x9").fieldStream());
    r = runTool({QStringLiteral("import-profile"), file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("'19x9' is not a valid integer value for field 'PRODUCTION_YEAR'.\n")))
        << r.err.toStdString();
}

TEST_F(FileCommandsTest, WriteContributionThenDumpShowsTheRecordAndTheImages)
{
    db.addTitle(QStringLiteral("0123456789"), QStringLiteral("Mine"), 2004);
    // The two images differ in length, 5 and 6 bytes, so the sizes checked below would reveal a
    // swap of front and back.
    Fixtures::writeFile(images + QStringLiteral("0123456789f.jpg"), "FRONT");
    Fixtures::writeFile(images + QStringLiteral("0123456789b.jpg"), "BACK!!");
    const QString out = db.home().file(QStringLiteral("EXPORT/0123456789.ddf"));
    ToolRun r = runTool({QStringLiteral("write-contribution"), QStringLiteral("0123456789"), out, QStringLiteral("--images")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject d = dump(QStringLiteral("contribution"), out);
    EXPECT_EQ(d[QStringLiteral("format")].toInt(), 1);
    EXPECT_EQ(d[QStringLiteral("imagesIncluded")].toInt(), 1);
    EXPECT_EQ(d[QStringLiteral("frontSize")].toInt(), 5);
    EXPECT_EQ(d[QStringLiteral("backSize")].toInt(), 6);
    const QJsonObject record = d[QStringLiteral("profile")].toObject();
    EXPECT_EQ(record[QStringLiteral("upc")].toString(), QStringLiteral("0123456789"));
    // The tool writes minor version 3, the same one it imports without asking.
    EXPECT_EQ(record[QStringLiteral("minor")].toInt(), 3);
    // The second value is the production year given to addTitle, carried as text.
    EXPECT_EQ(record[QStringLiteral("values")].toArray().at(1).toObject()[QStringLiteral("text")].toString(), QStringLiteral("2004"));

    // The output file exists already, but it is an exchange file, so the missing title is what
    // gets reported.
    r = runTool({QStringLiteral("write-contribution"), QStringLiteral("9999999999"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("is not in the collection")));
}

TEST_F(FileCommandsTest, ExportAndImportListing)
{
    CollectionRow lent = CatalogueFixture::title(QStringLiteral("A"), QStringLiteral("Alpha"), 0, 4);
    // The borrower's name is the value followed through the export and into the dump below.
    lent.setText(Col::LOANED_TO, QStringLiteral("Ann"));
    db.dataMod().insertCollection(lent);
    db.addTitle(QStringLiteral("B"), QStringLiteral("Bravo"));
    const QString out = db.home().file(QStringLiteral("EXPORT/c.dcl"));
    ToolRun r = runTool({QStringLiteral("export-listing"), out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("exported: 2\n"));
    const QJsonObject d = dump(QStringLiteral("listing"), out);
    EXPECT_EQ(d[QStringLiteral("count")].toInt(), 2);
    EXPECT_EQ(d[QStringLiteral("entries")].toArray().at(0).toObject()[QStringLiteral("loanedTo")].toString(), QStringLiteral("Ann"));

    // This overwrites the exported file with a listing of one entry, for title B, lent to Bea.
    Fixtures::writeExchangeFile(out, Fixtures::ListingFile{1, {{"B", "Bea", "", 2, 3, 0, 0}}, std::nullopt}.fieldStream());
    r = runTool({QStringLiteral("import-listing"), out});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Import complete.\n"));
    db.reopen();
    // The entry is matched to its title by UPC, and the borrower's name ends up in the existing
    // row.
    EXPECT_EQ(db.dataMod().findCollection(QStringLiteral("B"))->text(Col::LOANED_TO), QStringLiteral("Bea"));

    Fixtures::writeFile(out, "nonsense");
    r = runTool({QStringLiteral("import-listing"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("File is corrupt, or not an QMS file.\n"))) << r.err.toStdString();
}

TEST_F(FileCommandsTest, OutputsNeverGoOverTheCatalogueAndReplaceOtherFilesOnlyWithYes)
{
    db.addTitle(QStringLiteral("0123456789"), QStringLiteral("Mine"));
    const QString catalogue = db.home().catalogue();
    // The bytes are kept so that the refused commands can be shown to have left the file
    // untouched.
    const QByteArray catalogueBefore = Fixtures::readFile(catalogue);
    const QString link = db.home().file(QStringLiteral("EXPORT/looks-harmless.dcl"));
    // The link has the extension of a listing but leads to the catalogue, so a check on the name
    // alone would miss it.
    ASSERT_TRUE(QFile::link(catalogue, link));
    // The same catalogue file, spelled by way of its sibling folder EXPORT.
    const QString viaDots = db.home().file(QStringLiteral("EXPORT/../dvddb"));
    const QString journal = catalogue + QStringLiteral("-wal");
    // Each command aims at the catalogue or at one of SQLite's side files, -wal and -shm, which
    // belong to the database as much as the main file does. Three of them carry --yes, to show
    // that it does not lift this ban.
    const QList<QStringList> overTheCatalogue{
        {QStringLiteral("export-listing"), catalogue},
        {QStringLiteral("export-listing"), journal, QStringLiteral("--yes")},
        {QStringLiteral("export-listing"), link, QStringLiteral("--yes")},
        {QStringLiteral("write-contribution"), QStringLiteral("0123456789"), viaDots, QStringLiteral("--yes")},
        {QStringLiteral("write-contribution"), QStringLiteral("0123456789"), catalogue + QStringLiteral("-shm")},
    };
    for (const QStringList &args : overTheCatalogue) {
        const ToolRun r = runTool(args);
        EXPECT_EQ(r.exitCode, 1) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("is the catalogue; write the output to another file.")))
            << r.err.toStdString();
    }
    EXPECT_EQ(Fixtures::readFile(catalogue), catalogueBefore);
    // The link must still be a link: replacing it with an ordinary file would also mean that the
    // output had been written.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // The byte comparison covers only the main file, so the title is also looked up through a
    // fresh connection, which reads the side files too.
    db.reopen();
    EXPECT_TRUE(db.dataMod().findCollection(QStringLiteral("0123456789")));

    // Another file is replaced only with --yes; an exchange file without it.
    const QString notes = db.home().file(QStringLiteral("EXPORT/notes.txt"));
    Fixtures::writeFile(notes, "my notes");
    ToolRun r = runTool({QStringLiteral("export-listing"), notes});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("exists and is not an exchange file; give --yes to replace it.")))
        << r.err.toStdString();
    // The same rule holds for the other writing command, and the notes must survive both attempts.
    r = runTool({QStringLiteral("write-contribution"), QStringLiteral("0123456789"), notes});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Fixtures::readFile(notes), QByteArray("my notes"));
    r = runTool({QStringLiteral("export-listing"), notes, QStringLiteral("--yes")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(dump(QStringLiteral("listing"), notes)[QStringLiteral("count")].toInt(), 1);
    // No --yes is needed now: the previous command turned notes.txt into an exchange file. The
    // content decides, not the extension, and a listing may be replaced by a contribution.
    r = runTool({QStringLiteral("write-contribution"), QStringLiteral("0123456789"), notes});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(dump(QStringLiteral("contribution"), notes)[QStringLiteral("format")].toInt(), 1);
}

TEST_F(FileCommandsTest, ProcessListAppliesTheParentalSettingsAndTablesAddNames)
{
    Fixtures::ProfileList list;
    // Apart from UPC and title, the entries differ only in the fifth value, 1 against 6, and the
    // second one is left out of the table.
    list.entries = {{"1", "Family", "1999", 0, 1, 0}, {"2", "Adult", "1999", 0, 6, 0}};
    const QString file = import + QStringLiteral("dvds.dod");
    Fixtures::writeExchangeFile(file, list.fieldStream());
    ToolRun r = runTool({QStringLiteral("process-list"), file});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("onlinelist: 1\n"));  // hidden by the factory parental settings

    const QString actors = import + QStringLiteral("actors.dod");
    // The second actor equals the first except for letter case, so three entries add two names.
    Fixtures::writeExchangeFile(actors, Fixtures::ActorTable{{{"A", "", "B"}, {"a", "", "b"}, {"C", "", "D"}}}.fieldStream());
    r = runTool({QStringLiteral("process-table"), QStringLiteral("actors"), actors});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("actors: 2\n"));
    // An unknown table name counts as wrong usage, even though the file itself is valid.
    EXPECT_EQ(runTool({QStringLiteral("process-table"), QStringLiteral("people"), actors}).exitCode, 2);
    // The dump reports what the file holds, all 3 entries, not the 2 that were added.
    const QJsonObject d = dump(QStringLiteral("actors"), actors);
    EXPECT_EQ(d[QStringLiteral("count")].toInt(), 3);
}

TEST_F(FileCommandsTest, UnpackBundleTakesTheUpcFromTheFileNameAndRefusesUnsafeOnes)
{
    // The bundle is given no UPC by the test; the tool takes it from the file name without its
    // extension.
    const QString bundle = import + QStringLiteral("0123456789.dos");
    Fixtures::writeExchangeFile(bundle, Fixtures::ImageBundle{"front", "back"}.fieldStream());
    ToolRun r = runTool({QStringLiteral("unpack-bundle"), bundle});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Fixtures::readFile(images + QStringLiteral("0123456789f.jpg")), QByteArray("front"));
    EXPECT_EQ(Fixtures::readFile(images + QStringLiteral("0123456789b.jpg")), QByteArray("back"));
    EXPECT_EQ(dump(QStringLiteral("bundle"), bundle)[QStringLiteral("backSize")].toInt(), 4);

    const QString unsafe = import + QStringLiteral("...dos");  // the UPC ".."
    Fixtures::writeExchangeFile(unsafe, Fixtures::ImageBundle{"x", "y"}.fieldStream());
    r = runTool({QStringLiteral("unpack-bundle"), unsafe});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot be used")));
    // Only the two images from the first bundle are there, so the refused one added none.
    EXPECT_EQ(QDir(images).entryList(QDir::Files).size(), 2);
    // The home folder is the parent of IMAGES, where a UPC of ".." could otherwise lead.
    EXPECT_FALSE(QFileInfo::exists(db.home().file(QStringLiteral("f.jpg"))));
}

TEST_F(FileCommandsTest, DumpDecodesListsRedirectsAndProfiles)
{
    const QString redirect = import + QStringLiteral("redirect.qms");
    Fixtures::writeExchangeFile(redirect, Fixtures::RedirectFile{{"http://one/", "http://two/"}}.fieldStream());
    const QJsonObject r = dump(QStringLiteral("redirect"), redirect);
    EXPECT_EQ(r[QStringLiteral("addresses")].toArray().at(1).toObject()[QStringLiteral("address")].toString(),
              QStringLiteral("http://two/"));

    const QString file = import + QStringLiteral("p.doi");
    Fixtures::writeExchangeFile(file, profile().fieldStream());
    const QJsonObject p = dump(QStringLiteral("profile"), file);
    // The four values set by profile() keep their order, so the last one, at index 3, has tag 45.
    EXPECT_EQ(p[QStringLiteral("values")].toArray().size(), 4);
    EXPECT_EQ(p[QStringLiteral("values")].toArray().at(3).toObject()[QStringLiteral("tag")].toInt(), 45);

    Fixtures::ProfileList list;
    // The title holds é as the single byte E9, and the dump must turn it into the proper Unicode
    // character. The stamp 1.5 has an exact binary form, so it can be compared for equality.
    list.entries = {{"1", "Caf\xe9", "1999", 1.5, 6, 1}};
    // A list now replaces the profile under the same .doi name; dump goes by --kind, not by the
    // extension.
    Fixtures::writeExchangeFile(file, list.fieldStream());
    const QJsonObject l = dump(QStringLiteral("list"), file);
    const QJsonObject e = l[QStringLiteral("entries")].toArray().at(0).toObject();
    EXPECT_EQ(e[QStringLiteral("title")].toString(), QStringLiteral(u"Café"));
    EXPECT_EQ(e[QStringLiteral("stamp")].toDouble(), 1.5);
    EXPECT_EQ(e[QStringLiteral("adultGenre")].toInt(), 1);

    Fixtures::ProfileList hostile;
    // The file claims two billion entries but holds none. The tool must compare the count with the
    // size of the file and refuse, rather than trust it.
    hostile.count = 2000000000;
    Fixtures::writeExchangeFile(file, hostile.fieldStream());
    const ToolRun bad = runTool({QStringLiteral("dump"), QStringLiteral("--kind"), QStringLiteral("list"), file});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("more than it can hold")));
    // --kind is required: the tool does not work out the kind from the file.
    EXPECT_EQ(runTool({QStringLiteral("dump"), file}).exitCode, 2);
}

} // namespace
