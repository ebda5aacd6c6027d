// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The bulk replaces, killed at many moments: a movara-tool child doing one is
// killed by its PID with SIGKILL, and each time the catalogue must hold the
// state before or the state after, and pass SQLite's integrity check.
#include "CatalogueFixture.h"
#include "ServiceFixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/types.h>
#include <utility>

namespace {

// Rows numbered 0 to count - 1 for one INSERT ... SELECT.
QString numbered(int count)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count - 1);
}

class BulkReplaceCrashTest : public ::testing::Test
{
protected:
    CatalogueFixture db;  // its data module is never opened: only the tool opens the catalogue
    QString catalogue = db.home().catalogue();
    QString pristine = db.home().file(QStringLiteral("pristine"));
    QString input = db.home().file(QStringLiteral("input"));

    void SetUp() override { db.home().folders().createWorkingFolders(); }

    // The integrity check's answer, and one number that tells the state
    // before from the state after; each read on a connection of its own, so
    // the killed tool's WAL is recovered as any later user would recover it.
    std::pair<QString, qint64> observe(const QString &valueQuery)
    {
        return {db.sqlValue(QStringLiteral("PRAGMA integrity_check")).toString(), db.sqlValue(valueQuery).toLongLong()};
    }

    // The catalogue as it is now becomes the state every run starts from.
    void keepAsPristine() { ASSERT_TRUE(QFile::copy(catalogue, pristine)); }

    void restorePristine()
    {
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(catalogue + QLatin1String(suffix));
        ASSERT_TRUE(QFile::copy(pristine, catalogue));
    }

    // Runs the tool; with a delay, kills it that long after it started.
    // Returns how long it ran.
    qint64 runTool(const QStringList &args, std::optional<qint64> killAfterMs = std::nullopt)
    {
        QProcess tool;
        tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        tool.start(QStringLiteral(MOVARA_BIN_DIR "/movara-tool"), args);
        EXPECT_TRUE(tool.waitForStarted(30000));
        if (killAfterMs) {
            QThread::msleep(quint64(*killAfterMs));
            ::kill(pid_t(tool.processId()), SIGKILL);
        }
        EXPECT_TRUE(tool.waitForFinished(60000));
        if (!killAfterMs) {
            EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(tool.exitCode(), 0) << args.join(QLatin1Char(' ')).toStdString();
        }
        return clock.elapsed();
    }

    // Kills the replace at `kills` moments spread over one whole run and
    // checks the catalogue after each: `before` or `after`, and intact.
    void killAtManyMoments(const QStringList &args, const QString &valueQuery, qint64 before, qint64 after, int kills)
    {
        restorePristine();
        ASSERT_EQ(observe(valueQuery).second, before);
        const qint64 whole = runTool(args);
        RecordProperty("wholeRunMs", int(whole));
        ASSERT_EQ(observe(valueQuery), std::make_pair(QStringLiteral("ok"), after));
        for (int k = 1; k <= kills; ++k) {
            restorePristine();
            const qint64 at = whole * k / (kills + 1);
            runTool(args, at);
            const auto [integrity, value] = observe(valueQuery);
            EXPECT_EQ(integrity, QStringLiteral("ok")) << "killed after " << at << " ms";
            EXPECT_TRUE(value == before || value == after)
                << "killed after " << at << " ms: " << value << ", neither " << before << " nor " << after;
        }
    }
};

TEST_F(BulkReplaceCrashTest, TheProfileListIsTheOldOneOrTheNewOne)
{
    db.sql(numbered(3000) + QStringLiteral("INSERT INTO onlinelist (UPC, NAME, PRODUCTION_YEAR) SELECT 'OLD' || i, 'Old', 1990 FROM n"));
    keepAsPristine();
    Fixtures::ProfileList list;
    for (int i = 0; i < 30000; ++i)
        list.entries.append({QByteArray::number(1000000000 + i), "New Title " + QByteArray::number(i), "2001", 40000.5, 1, 0});
    Fixtures::writeExchangeFile(input, list.fieldStream());
    // The number of new rows tells the states apart: 0 before, all of them after.
    killAtManyMoments({QStringLiteral("process-list"), input},
                      QStringLiteral("SELECT COUNT(*) + 1000000 * (SELECT COUNT(*) FROM onlinelist WHERE NAME = 'Old') "
                                     "FROM onlinelist WHERE NAME <> 'Old'"),
                      3000LL * 1000000, 30000, 10);
}

TEST_F(BulkReplaceCrashTest, ANameTableIsAddedWholeOrNotAtAll)
{
    db.sql(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (1, 'Old Studio')"));
    keepAsPristine();
    Fixtures::StudioTable table;
    for (int i = 0; i < 20000; ++i)
        table.entries << "Studio " + QByteArray::number(i);
    Fixtures::writeExchangeFile(input, table.fieldStream());
    killAtManyMoments({QStringLiteral("process-table"), QStringLiteral("studios"), input},
                      QStringLiteral("SELECT COUNT(*) FROM studios"), 1, 20001, 5);
}

TEST_F(BulkReplaceCrashTest, AListingIsImportedWholeOrNotAtAll)
{
    constexpr int Titles = 5000;
    db.sql(numbered(Titles) + QStringLiteral("INSERT INTO collection (UPC, NAME) SELECT printf('U%09d', i), 'Title ' || i FROM n"));
    keepAsPristine();
    Fixtures::ListingFile listing;
    for (int i = 0; i < Titles; ++i)
        listing.entries.append({QStringLiteral("U%1").arg(i, 9, 10, QLatin1Char('0')).toLatin1(), "Borrower", "", i, 3, 0, 0});
    Fixtures::writeExchangeFile(input, listing.fieldStream());
    killAtManyMoments({QStringLiteral("import-listing"), input},
                      QStringLiteral("SELECT COUNT(*) FROM collection WHERE LOANED_TO = 'Borrower'"), 0, Titles, 5);
}

} // namespace
