// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "ServiceFixtures.h"
#include "ToolRun.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Byte 18 of an SQLite file: 1 for a rollback journal, 2 for WAL.
int journalFormat(const QString &path) { return Fixtures::readFile(path).at(18); }

// The three kinds of catalogue the reporting commands meet, each with one
// title credited to one actor.
struct Kind
{
    const char *name;
    // Brings a freshly made fixture into the state this kind stands for.
    std::function<void(CatalogueFixture &db)> make;
    // The journal format byte the file must show after make, and still show after the commands
    // have run.
    int journal;
};

// Uses plain SQL and names its columns, leaving out PART, so the same statements work on a
// catalogue whose actorassgn has no such column.
void addCreditedTitle(CatalogueFixture &db)
{
    db.sql(QStringLiteral("INSERT INTO collection (UPC, NAME) VALUES ('0000000001', 'One')"));
    db.sql(QStringLiteral("INSERT INTO actors (ID, FIRST_NAME, LAST_NAME) VALUES (1, 'Ann', 'Actor')"));
    db.sql(QStringLiteral("INSERT INTO actorassgn (UPC, ID) VALUES ('0000000001', 1)"));
}

const Kind Kinds[] = {
    // Provisioned and never opened by the program.
    {"Provisioned", addCreditedTitle, 1},
    // Opened by the program, which switches it to WAL.
    {"Wal",
     [](CatalogueFixture &db) {
         addCreditedTitle(db);
         // Called for its effect alone: opening the catalogue through the data module switches it
         // to WAL. The release then closes it before the tests look at the file.
         db.dataMod();
         db.release();
     },
     2},
    // From before roles: actorassgn without PART.
    {"BeforeRoles",
     [](CatalogueFixture &db) {
         // The table is replaced before the credit is inserted, since dropping it afterwards would
         // lose the row.
         db.sql(QStringLiteral("DROP TABLE actorassgn"));
         db.sql(QStringLiteral("CREATE TABLE actorassgn (UPC CHAR(10), ID SMALLINT, NUM INTEGER PRIMARY KEY AUTOINCREMENT)"));
         addCreditedTitle(db);
     },
     1},
};

// What info prints after its first line. It is the same for all three kinds, as each holds one
// title, one actor and one credit.
const QString InfoOfOneCreditedTitle = QStringLiteral(
    "collection: 1\nactors: 1\nactorassgn: 1\nstudios: 0\ndirectproduce: 0\nonlinelist: 0\nregisteredusers: 0\n");

// Runs the reporting commands on the catalogue of the current MOVARA_HOME,
// writing their files into out.
void expectReportsWork(const QString &catalogue, const QString &out)
{
    ToolRun r = runTool({QStringLiteral("info")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("catalogue: ") + catalogue + QLatin1Char('\n') + InfoOfOneCreditedTitle);
    r = runTool({QStringLiteral("export-listing"), out + QStringLiteral("/c.dcl")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("exported: 1\n"));
    r = runTool({QStringLiteral("report-pdf"), out + QStringLiteral("/c.pdf")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("(1 DVDs, 1 pages)"))) << r.out.toStdString();
}

class ReportingTest : public ::testing::TestWithParam<Kind>
{
protected:
    void SetUp() override
    {
        GetParam().make(db);
        // Confirms that make produced the intended kind. A failure here keeps the test body from
        // running on the wrong sort of file.
        ASSERT_EQ(journalFormat(db.home().catalogue()), GetParam().journal);
    }
    CatalogueFixture db;
    QTemporaryDir out;
};

TEST_P(ReportingTest, ReportsLeaveTheCatalogueByteForByte)
{
    // Even a catalogue in WAL mode or one without roles must come through unchanged: reporting may
    // neither switch the journal nor add the PART column.
    const QByteArray before = Fixtures::readFile(db.home().catalogue());
    expectReportsWork(db.home().catalogue(), out.path());
    EXPECT_EQ(Fixtures::readFile(db.home().catalogue()), before);
}

TEST_P(ReportingTest, AContributionStoresOnlyItsStamp)
{
    const QString roleColumn = QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('actorassgn') WHERE name = 'PART'");
    // 1 if actorassgn has the PART column, 0 for the kind from before roles. The count must be the
    // same after the command.
    const int hadRoles = db.sqlValue(roleColumn).toInt();
    const ToolRun r = runTool({QStringLiteral("write-contribution"), QStringLiteral("0000000001"),
                               out.filePath(QStringLiteral("c.ddf"))});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The title was inserted without a stamp, so a value here was written by the command. The two
    // checks below show that the table layout and journal format stayed as they were.
    EXPECT_FALSE(db.sqlValue(QStringLiteral("SELECT TIMESTAMP_D FROM collection")).isNull());
    EXPECT_EQ(db.sqlValue(roleColumn).toInt(), hadRoles);
    EXPECT_EQ(journalFormat(db.home().catalogue()), GetParam().journal);
}

INSTANTIATE_TEST_SUITE_P(Catalogues, ReportingTest, ::testing::ValuesIn(Kinds),
                         [](const auto &info) { return std::string(info.param.name); });

// A read-only view of a folder, in a mount namespace of this test's own.
class ReadOnlyMount
{
public:
    // A constructor cannot return a failure, so the caller must check error() before using path().
    // On an error the view is not marked as mounted.
    explicit ReadOnlyMount(const QString &folder)
    {
        // Private mounts vanish with this process and never reach the machine.
        if (unshare(CLONE_NEWNS) != 0) {
            m_error = QStringLiteral("unshare: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        // Keeps later mounts from spreading to the namespace this process came from. Processes
        // started from here share the new namespace and so see the view.
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);  // not a mount point inside a chroot
        const QByteArray from = QFile::encodeName(folder);
        const QByteArray to = QFile::encodeName(m_view.path());
        // Takes two calls because Linux ignores the read-only flag when a bind mount is first
        // made; the remount applies it.
        if (mount(from.constData(), to.constData(), nullptr, MS_BIND, nullptr) != 0
            || mount(nullptr, to.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
            m_error = QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    // The body of a destructor runs before the members are destroyed, so the view is detached
    // before m_view deletes its folder with all contents. Otherwise the removal would walk into
    // the mounted catalogue folder.
    ~ReadOnlyMount()
    {
        if (m_mounted)
            umount2(QFile::encodeName(m_view.path()).constData(), MNT_DETACH);
    }
    QString error() const { return m_error; }
    QString path() const { return m_view.path(); }

private:
    QTemporaryDir m_view;
    bool m_mounted = false;
    QString m_error;
};

TEST_P(ReportingTest, ReportsReadACatalogueOnReadOnlyMedia)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a read-only view of the catalogue's folder";
    const ReadOnlyMount view(db.home().path());
    ASSERT_TRUE(view.error().isEmpty()) << view.error().toStdString();
    // Root is not held back by file permissions, so this is false only if the mount itself is
    // read-only.
    ASSERT_FALSE(QFileInfo(view.path()).isWritable());
    qputenv("MOVARA_HOME", QFile::encodeName(view.path()));
    // The reports go to a folder outside the view, which is still writable.
    expectReportsWork(view.path() + QStringLiteral("/dvddb"), out.path());
    // Provision has nothing to create here and must report the existing catalogue without failing
    // on the read-only folder.
    const ToolRun r = runTool({QStringLiteral("provision")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("exists: ") + view.path() + QStringLiteral("/dvddb\n"));
}

} // namespace
