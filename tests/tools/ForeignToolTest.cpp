// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "FileBytes.h"
#include "FilledCatalogue.h"
#include "ToolRun.h"
#include "database/CatalogueBackups.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the tool's import-foreign, export-csv and export-html commands against a catalogue holding
// one title, Alpha, and checks exit codes, both output streams and what is left on disk. The
// import tests take a snapshot of the catalogue, run the command, and compare that snapshot with a
// second one or with the backup the command made. Without --yes an import just previews itself and
// an export refuses to replace its earlier output. Exit code 1 marks a refused or failed run, 2
// marks wrong usage.
QString fixture(const char *name) { return QStringLiteral(MOVARA_SOURCE_DIR "/tests/foreign/fixtures/") + QLatin1String(name); }

class ForeignToolTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    QTemporaryDir work;

    void SetUp() override
    {
        db.addTitle(QStringLiteral("1234567890"), QStringLiteral("Alpha"));
        db.home().folders().createWorkingFolders();
    }

    // Reopens the catalogue before reading it, so a snapshot taken after a command does not rest
    // on a connection opened before that command ran.
    QStringList rows()
    {
        db.reopen();
        return catalogueSnapshot(db.dataMod());
    }
    std::vector<BackupEntry> backups() { return CatalogueBackups(db.home().folders(), BackupPolicy{}, QString()).list(); }
    // Writes bytes under the given name in the temporary folder and returns the path. The QFile
    // closes as it goes out of scope, so the content is on disk before a command reads it.
    QString file(const char *name, const QByteArray &bytes)
    {
        const QString path = work.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

TEST_F(ForeignToolTest, WithoutYesTheImportOnlyPrintsWhatItWouldDo)
{
    const QStringList before = rows();
    const ToolRun r = runTool({QStringLiteral("import-foreign"), fixture("spreadsheet.csv")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("spreadsheet.csv: CSV, 3 DVDs\n"))) << r.out.toStdString();
    // The line breaks on both sides make this match a whole line of the printed mapping, not part
    // of a longer one.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\ntitle = Title\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nreview = My Rating\n")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Nothing was imported: give --yes to import these 3 DVDs.")));
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(backups().empty());
}

TEST_F(ForeignToolTest, AnImportFollowsTheGivenMappingAfterABackupAndPrintsItsSummary)
{
    // The code has twelve digits, and without its first and last it is 1234567890, the UPC of
    // Alpha, so this row meets a title already held. The Title column is a decoy: the mapping
    // takes the title from Name, so "not this one" must not turn up.
    const QString csv = file("odd.csv", "Name;Released;Code;Title\r\nBravo;1999;012345678905;not this one\r\n");
    const QStringList before = rows();
    const ToolRun r = runTool({QStringLiteral("import-foreign"), csv, QStringLiteral("--map"),
                               QStringLiteral("title=Name,year=Released,upc=Code"), QStringLiteral("--yes")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Import complete: 0 added, 0 merged, 1 passed over.\nPassed over:\n"
                                    "  line 2 12345-67890 \"Bravo\": the collection already holds its UPC, as \"Alpha\"\n"));
    ASSERT_EQ(backups().size(), 1u);
    EXPECT_EQ(backups()[0].trigger, BackupTrigger::ForeignImport);
    // The backup must equal the snapshot from before the run, which shows that it was taken ahead
    // of the import. It is there even though this import added nothing.
    EXPECT_EQ(snapshotOfFile(backups()[0].catalogue), before);

    // The same file again, now with --update and with the mapping joined to --map by an equals
    // sign, so both spellings of the option are covered.
    const ToolRun merged = runTool({QStringLiteral("import-foreign"), csv, QStringLiteral("--map=title=Name,year=Released,upc=Code"),
                                    QStringLiteral("--update"), QStringLiteral("--yes")});
    ASSERT_EQ(merged.exitCode, 0) << merged.err.toStdString();
    // Only the year was empty. The name Alpha was already filled and is kept over Bravo, so one
    // field counts as filled.
    EXPECT_TRUE(merged.out.contains(QStringLiteral("  line 2 12345-67890 \"Alpha\": 1 field filled\n"))) << merged.out.toStdString();
    db.reopen();
    const CollectionRow row = *db.dataMod().findCollection(QStringLiteral("1234567890"));
    EXPECT_EQ(row.name(), QStringLiteral("Alpha"));
    EXPECT_EQ(row.integer(Col::PRODUCTION_YEAR), 1999);
}

TEST_F(ForeignToolTest, ADamagedFileGivesItsErrorAndChangesNothing)
{
    const QStringList before = rows();
    const struct
    {
        QString path;
        QString message;
    } cases[] = {
        {file("ragged.csv", "Title,Year\nA,1\nB,2,3\n"),
         QStringLiteral("The file \"ragged.csv\" cannot be imported: line 3 has 3 fields, but the header line has 2.\n")},
        {file("broken.tc", "PK\x03\x04 not an archive"),
         QStringLiteral("The file \"broken.tc\" cannot be imported: the zip archive is damaged (Not a zip archive).\n")},
        {file("broken.gcs", "<collection type=\"GCfilms\"><item title=\"x\"></collection>"),
         QStringLiteral("The file \"broken.gcs\" cannot be imported: its XML is damaged on line 1: Opening and ending tag "
                        "mismatch.\n")},
    };
    for (const auto &c : cases) {
        // With --yes given, a missing confirmation cannot be the reason for exit code 1; the
        // damage has to be.
        const ToolRun r = runTool({QStringLiteral("import-foreign"), c.path, QStringLiteral("--yes")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.endsWith(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(rows(), before);
    // No backup either: the file has to be read successfully before one is taken.
    EXPECT_TRUE(backups().empty());
}

TEST_F(ForeignToolTest, WrongUsageSaysSo)
{
    EXPECT_EQ(runTool({QStringLiteral("import-foreign")}).exitCode, 2);
    EXPECT_EQ(runTool({QStringLiteral("import-foreign"), fixture("spreadsheet.csv"), QStringLiteral("--format"),
                       QStringLiteral("excel")}).exitCode, 2);
    EXPECT_EQ(runTool({QStringLiteral("import-foreign"), fixture("gcstar/films.gcs"), QStringLiteral("--map"),
                       QStringLiteral("title=Name")}).exitCode, 2);
    // A mapping reads field=column. "name" is no field, and this is reported with exit code 1 and
    // the list of fields, unlike the usage errors above.
    const ToolRun unknown = runTool({QStringLiteral("import-foreign"), fixture("spreadsheet.csv"), QStringLiteral("--map"),
                                     QStringLiteral("name=Title")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("\"name=Title\" names no field; the fields are: upc, title, year,")))
        << unknown.err.toStdString();
}

TEST_F(ForeignToolTest, TheExportsWriteTheirFilesAndReplaceThemOnlyWithYes)
{
    const QString csv = work.filePath(QStringLiteral("out.csv"));
    ToolRun r = runTool({QStringLiteral("export-csv"), csv});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("exported: 1\n"));
    // The line break in front shows that Alpha's row starts a line of its own after the header.
    EXPECT_TRUE(fileBytes(csv).contains("\r\n12345-67890,Alpha,"));
    EXPECT_EQ(runTool({QStringLiteral("export-csv"), csv}).exitCode, 1);
    EXPECT_EQ(runTool({QStringLiteral("export-csv"), csv, QStringLiteral("--yes")}).exitCode, 0);

    const QString site = work.filePath(QStringLiteral("site"));
    r = runTool({QStringLiteral("export-html"), site});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(fileBytes(site + QStringLiteral("/index.html")).contains("<td>Alpha</td>"));
    EXPECT_TRUE(QFile::exists(site + QStringLiteral("/index_files/style.css")));
    // The folder now holds the first export, so a second one without --yes must fail, just as the
    // CSV export does above.
    const ToolRun again = runTool({QStringLiteral("export-html"), site});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("exists and is not an exchange file; give --yes to replace it.")));
    EXPECT_EQ(runTool({QStringLiteral("export-html"), site, QStringLiteral("--yes")}).exitCode, 0);
}

} // namespace
