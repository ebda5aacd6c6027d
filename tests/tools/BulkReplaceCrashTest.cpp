// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The bulk replaces, killed at many moments: a movara-tool child doing one is
// killed by its PID with SIGKILL, and each time the catalogue must hold the
// state before or the state after, and pass SQLite's integrity check.
#include "ServiceFixtures.h"
#include "TempHome.h"
#include "database/Catalogue.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/types.h>

namespace {

// What a check of the catalogue reads: the integrity check's answer and one
// number that tells the state before from the state after.
struct Observed
{
    QString integrity;
    qint64 value = -1;
};

// One short-lived connection of the test's own: the killed tool's WAL is
// recovered as any later user of the catalogue would recover it.
Observed observe(const QString &catalogue, const QString &valueQuery)
{
    const QString name = QStringLiteral("crash-") + QUuid::createUuid().toString();
    Observed seen;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(catalogue);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
            seen.integrity = q.value(0).toString();
        if (q.exec(valueQuery) && q.next())
            seen.value = q.value(0).toLongLong();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return seen;
}

// Fills the catalogue through one transaction of the test's own connection.
void fill(const QString &catalogue, const std::function<void(QSqlQuery &)> &work)
{
    const QString name = QStringLiteral("fill-") + QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(catalogue);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        work(q);
        ASSERT_TRUE(db.commit()) << db.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

class BulkReplaceCrashTest : public ::testing::Test
{
protected:
    TempHome home;
    QString catalogue = home.catalogue();
    QString pristine = home.file(QStringLiteral("pristine"));
    QString input = home.file(QStringLiteral("input"));

    void SetUp() override
    {
        home.folders().createWorkingFolders();
        Catalogue::provisionIfMissing(catalogue);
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
        ASSERT_EQ(observe(catalogue, valueQuery).value, before);
        const qint64 whole = runTool(args);
        RecordProperty("wholeRunMs", int(whole));
        const Observed done = observe(catalogue, valueQuery);
        ASSERT_EQ(done.integrity, QStringLiteral("ok"));
        ASSERT_EQ(done.value, after);
        for (int k = 1; k <= kills; ++k) {
            restorePristine();
            const qint64 at = whole * k / (kills + 1);
            runTool(args, at);
            const Observed seen = observe(catalogue, valueQuery);
            EXPECT_EQ(seen.integrity, QStringLiteral("ok")) << "killed after " << at << " ms";
            EXPECT_TRUE(seen.value == before || seen.value == after)
                << "killed after " << at << " ms: " << seen.value << ", neither " << before << " nor " << after;
        }
    }
};

TEST_F(BulkReplaceCrashTest, TheProfileListIsTheOldOneOrTheNewOne)
{
    fill(catalogue, [](QSqlQuery &q) {
        q.prepare(QStringLiteral("INSERT INTO onlinelist (UPC, NAME, PRODUCTION_YEAR) VALUES (?, 'Old', 1990)"));
        for (int i = 0; i < 3000; ++i) {
            q.addBindValue(QStringLiteral("OLD%1").arg(i));
            ASSERT_TRUE(q.exec());
        }
    });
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
    fill(catalogue, [](QSqlQuery &q) {
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (1, 'Old Studio')")));
    });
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
    fill(catalogue, [](QSqlQuery &q) {
        q.prepare(QStringLiteral("INSERT INTO collection (UPC, NAME) VALUES (?, ?)"));
        for (int i = 0; i < Titles; ++i) {
            q.addBindValue(QStringLiteral("U%1").arg(i, 9, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("Title %1").arg(i));
            ASSERT_TRUE(q.exec());
        }
    });
    keepAsPristine();
    Fixtures::ListingFile listing;
    for (int i = 0; i < Titles; ++i)
        listing.entries.append({QStringLiteral("U%1").arg(i, 9, 10, QLatin1Char('0')).toLatin1(), "Borrower", "", i, 3, 0, 0});
    Fixtures::writeExchangeFile(input, listing.fieldStream());
    killAtManyMoments({QStringLiteral("import-listing"), input},
                      QStringLiteral("SELECT COUNT(*) FROM collection WHERE LOANED_TO = 'Borrower'"), 0, Titles, 5);
}

} // namespace
