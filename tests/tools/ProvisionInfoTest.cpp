// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "ServiceFixtures.h"
#include "TempHome.h"
#include "ToolRun.h"
#include "database/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>

#include <gtest/gtest.h>

namespace {

// Checks how the provision and info commands treat a catalogue that is missing, good, damaged or
// incomplete. Provision creates a catalogue where there is none, reports an existing good one, and
// refuses an unusable one without touching it; info counts rows and never creates the file. The
// tests compare file bytes and folder contents from before and after a run, because a command that
// should change nothing could still leave something behind. The listing here includes hidden
// entries for that reason and is sorted by name.
QStringList folderContents(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

TEST(ProvisionInfoTest, ProvisionCreatesOnceAndInfoCountsEveryTable)
{
    TempHome home;
    ToolRun r = runTool({QStringLiteral("provision")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("created: ") + home.catalogue() + QLatin1Char('\n'));
    // The second run must find the catalogue made by the first, so "created" turns into "exists".
    r = runTool({QStringLiteral("provision")});
    EXPECT_EQ(r.out, QStringLiteral("exists: ") + home.catalogue() + QLatin1Char('\n'));
    r = runTool({QStringLiteral("info")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The whole output is compared, so adding, dropping or reordering a counted table has to be
    // matched here.
    EXPECT_EQ(r.out, QStringLiteral("catalogue: ") + home.catalogue()
                         + QStringLiteral("\ncollection: 0\nactors: 0\nactorassgn: 0\nstudios: 0\n"
                                          "directproduce: 0\nonlinelist: 0\nregisteredusers: 0\n"));
}

TEST(ProvisionInfoTest, InfoCountsRows)
{
    CatalogueFixture db;
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("One"));
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Two"));
    db.addStudio(QStringLiteral("Studio"));
    const ToolRun r = runTool({QStringLiteral("info")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("\ncollection: 2\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nstudios: 1\n")));
}

TEST(ProvisionInfoTest, DamagedCatalogueAndWrongUsageFailLoudly)
{
    TempHome home;
    QFile f(home.catalogue());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of "z" do not begin with the header of an SQLite file, so the damage is found
    // when the file is read as a database.
    f.write(QByteArray(4096, 'z'));
    // Closing writes out the buffered bytes; without it the command might find an empty file and
    // report another fault.
    f.close();
    ToolRun r = runTool({QStringLiteral("info")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("file is not a database"))) << r.err.toStdString();
    // The damaged file is still in place, yet the result is 2 and not 1: wrong usage takes
    // precedence over the state of the catalogue.
    r = runTool({QStringLiteral("info"), QStringLiteral("extra")});
    EXPECT_EQ(r.exitCode, 2);
    r = runTool({QStringLiteral("no-such-command")});
    EXPECT_EQ(r.exitCode, 2);
}

// A file at the catalogue's place that is not a usable catalogue, and what
// provisioning says is wrong with it.
struct Unusable
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char *name;
    std::function<void(const QString &path)> make;
    // The words expected between the colon and the full stop of the first line of the message.
    const char *fault;
};

const Unusable UnusableFiles[] = {
    {"Empty", [](const QString &path) { Fixtures::writeFile(path, QByteArray()); }, "the file is empty"},
    {"NotADatabase",
     [](const QString &path) { Fixtures::writeFile(path, "This is a text file, not a catalogue.\n"); },
     "file is not a database"},
    {"MissingATable",
     [](const QString &path) {
         // Starts from a complete catalogue and drops one table. The file is still a valid
         // database, so this fault shows up only when the tables are checked.
         Catalogue::provisionIfMissing(path);
         CatalogueFixture::sqlOn(path, QStringLiteral("DROP TABLE onlinelist"));
     },
     "the table onlinelist is missing"},
};

class ProvisionUnusableTest : public ::testing::TestWithParam<Unusable>
{
};

TEST_P(ProvisionUnusableTest, SaysWhatIsWrongAndChangesNothing)
{
    TempHome home;
    GetParam().make(home.catalogue());
    // Read after make has run, so it holds the unusable content that provision must leave alone.
    const QByteArray before = Fixtures::readFile(home.catalogue());
    const ToolRun r = runTool({QStringLiteral("provision")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QString());
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("The file %1 is not a usable catalogue: %2.\n"
                                              "It was left as it is. Move it away or restore a backup; "
                                              "\"movara-tool provision\" then creates an empty catalogue.\n")
                                   .arg(home.catalogue(), QLatin1String(GetParam().fault))))
        << r.err.toStdString();
    EXPECT_EQ(Fixtures::readFile(home.catalogue()), before);
    // The catalogue must be the sole entry: no working folders, journal or renamed copy may appear
    // beside it.
    EXPECT_EQ(folderContents(home.path()), QStringList{QStringLiteral("dvddb")});
}

INSTANTIATE_TEST_SUITE_P(Files, ProvisionUnusableTest, ::testing::ValuesIn(UnusableFiles),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ProvisionTest, AGoodCatalogueIsLeftByteForByteAndGetsItsWorkingFolders)
{
    CatalogueFixture db;
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("One"));
    // The fixture lets go of the catalogue before its bytes are read, so that a difference
    // afterwards comes from the command and not from the test's own connection.
    db.release();
    const QByteArray before = Fixtures::readFile(db.home().catalogue());
    const ToolRun r = runTool({QStringLiteral("provision")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("exists: ") + db.home().catalogue() + QLatin1Char('\n'));
    EXPECT_EQ(Fixtures::readFile(db.home().catalogue()), before);
    for (const char *folder : {"IMAGES", "EXPORT", "IMPORT"})
        EXPECT_TRUE(QFileInfo(db.home().file(QLatin1String(folder))).isDir()) << folder;
}

TEST(ProvisionTest, AFileCommandWorksStraightAfterProvisioningANewFolder)
{
    TempHome home;
    // Neither this folder nor its parents exist, so provision has to create the whole path.
    const QString fresh = home.file(QStringLiteral("not/yet/there"));
    qputenv("MOVARA_HOME", fresh.toLocal8Bit());
    ToolRun r = runTool({QStringLiteral("provision")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const char *folder : {"IMAGES", "EXPORT", "IMPORT"})
        EXPECT_TRUE(QFileInfo(fresh + QLatin1Char('/') + QLatin1String(folder)).isDir()) << folder;

    // The bundle lies outside the new folder. Its base name is the UPC, from which unpack-bundle
    // forms the image name 0123456789f.jpg.
    const QString bundle = home.file(QStringLiteral("0123456789.dos"));
    Fixtures::writeExchangeFile(bundle, Fixtures::ImageBundle{"front", "back"}.fieldStream());
    r = runTool({QStringLiteral("unpack-bundle"), bundle});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The image can be stored because provision already made the IMAGES folder; no other command
    // ran in between.
    EXPECT_EQ(Fixtures::readFile(fresh + QStringLiteral("/IMAGES/0123456789f.jpg")), QByteArray("front"));
}

TEST(ProvisionTest, InfoWithoutACatalogueSaysHowToMakeOne)
{
    TempHome home;
    const ToolRun r = runTool({QStringLiteral("info")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("There is no catalogue file %1.\n"
                                              "To create an empty catalogue there, run \"movara-tool provision\" "
                                              "and start Movara again.\n")
                                   .arg(home.catalogue())))
        << r.err.toStdString();
    // SQLite normally creates a missing file on opening it, so this makes sure that info does not
    // leave an empty catalogue behind.
    EXPECT_FALSE(QFileInfo::exists(home.catalogue()));
}

} // namespace
