// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TDataMod: copies of the catalogue for backups and restores, the checks a
// copy must pass, and closing the catalogue so that a restore can replace it.
#include "TDataMod.h"

#include "Catalogue.h"

#include "NativeFile.h"
#include "NativeStatement.h"
#include "base/MovaraError.h"

#include <QFile>
#include <QFileInfo>
#include <future>
#include <sqlite3.h>

namespace {

// The lines a check gives besides "ok", at most this many in a message.
constexpr int ReportedCheckLines = 5;

QString damagedText(const QString &path, const QString &reason)
{
    return QStringLiteral("The file %1 is damaged or is not a catalogue:\r%2").arg(path, reason);
}

QString foreignText(const QString &path, const QString &reason)
{
    return QStringLiteral("The file %1 is not a Movara catalogue:\r%2").arg(path, reason);
}

// Keeps a read transaction open on a connection for the length of a scope,
// so that a copy taken in several steps is one snapshot.
class ReadTransaction
{
public:
    explicit ReadTransaction(sqlite3 *db) : m_db(db)
    {
        if (!sqlite3_get_autocommit(m_db))
            throw MovaraError(TDataMod::BusyMessage);
        NativeStatement(m_db, "BEGIN").run();
        try {
            // A deferred transaction begins to read at its first statement.
            NativeStatement(m_db, "SELECT COUNT(*) FROM sqlite_schema").run();
        } catch (...) {
            end();
            throw;
        }
    }
    ~ReadTransaction() { end(); }
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    void end() noexcept
    {
        // Nothing was written, so ending it cannot lose anything.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3 *m_db;
};

// quick_check or integrity_check; throws with the lines it reports.
void checkIntegrity(sqlite3 *db, const QString &path, TDataMod::FileCheck check)
{
    QStringList problems;
    try {
        NativeStatement pragma(db, check == TDataMod::FileCheck::Full ? "PRAGMA integrity_check"
                                                                      : "PRAGMA quick_check");
        while (pragma.next()) {
            const QString line = pragma.stringColumn(0);
            if (line != QLatin1String("ok") && problems.size() < ReportedCheckLines)
                problems << line;
        }
    } catch (const MovaraError &e) {
        throw MovaraError(damagedText(path, e.text()));
    }
    if (!problems.isEmpty())
        throw MovaraError(damagedText(path, problems.join(QLatin1Char('\r'))));
}

} // namespace

bool TDataMod::changedSinceOpen() const
{
    if (!m_db.isOpen())
        return false;
    return sqlite3_total_changes(NativeStatement::handleOf(m_db)) > 0;
}

int TDataMod::checkTablesAndCount(sqlite3 *db, const QString &path)
{
    for (const QString &table : Catalogue::TableNames) {
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 LIMIT 0")
                                   .arg(requiredColumns(table).join(QStringLiteral(", ")), table)
                                   .toUtf8();
        try {
            NativeStatement(db, sql.constData());
        } catch (const MovaraError &e) {
            throw MovaraError(foreignText(path, e.text()));
        }
    }
    NativeStatement count(db, "SELECT COUNT(*) FROM collection");
    return count.next() ? int(count.int64Column(0)) : 0;
}

int TDataMod::writeCopy(sqlite3 *source, const QString &path, const BackupSteps &steps)
{
    if (QFileInfo::exists(path))
        throw MovaraError(QStringLiteral("The file %1 exists already.").arg(path));
    try {
        NativeFile copy(path, NativeFile::Mode::CreateNew);
        // A copy cut short is thrown away whole, so its writes need not reach
        // the disk one by one; it is synced once, when complete.
        NativeStatement(copy.handle(), "PRAGMA synchronous=OFF").run();
        // The check reads every page again: mapped, they need not be copied in.
        // The window stays small, as mapped pages count as the program's memory.
        NativeStatement(copy.handle(), "PRAGMA mmap_size=67108864").run();
        copy.copyFrom(source, steps);
        // The copy keeps the source's WAL mark; a backup is to be one file.
        NativeStatement(copy.handle(), "PRAGMA journal_mode=DELETE").run();
        steps.step();
        // Written in full now: the disk takes it while the check reads it.
        std::future<void> synced = std::async(std::launch::async, [path] { NativeFile::syncToDisk(path); });
        checkIntegrity(copy.handle(), path, TDataMod::FileCheck::Quick);
        const int titles = checkTablesAndCount(copy.handle(), path);
        copy.close();
        synced.get();
        steps.step();
        return titles;
    } catch (...) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        throw;
    }
}

int TDataMod::BackUpTo(const QString &path, const BackupSteps &steps)
{
    sqlite3 *source = NativeStatement::handleOf(m_db);
    const ReadTransaction snapshot(source);
    return writeCopy(source, path, steps);
}

int TDataMod::copyCatalogueFile(const QString &from, const QString &to, const BackupSteps &steps)
{
    const NativeFile source(from, NativeFile::Mode::ReadOnly);
    const ReadTransaction snapshot(source.handle());
    return writeCopy(source.handle(), to, steps);
}

int TDataMod::checkCatalogueFile(const QString &path, FileCheck check)
{
    if (!QFileInfo(path).isFile())
        throw MovaraError(QStringLiteral("The file %1 does not exist.").arg(path));
    const NativeFile file(path, NativeFile::Mode::ReadOnly);
    checkIntegrity(file.handle(), path, check);
    return checkTablesAndCount(file.handle(), path);
}

void TDataMod::closeForReplace()
{
    if (m_db.isOpen() && m_stage != Stage::Closed) {
        sqlite3 *native = NativeStatement::handleOf(m_db);
        if (m_inTransaction || !sqlite3_get_autocommit(native))
            throw MovaraError(BusyMessage);
        m_collectionQuery->close();
        m_statements.clear();
        // Everything the WAL holds goes into the file and the WAL is emptied,
        // so the file stands alone. A checkpoint the store cannot do (a file
        // damaged inside) does not keep it open; a reader or writer of
        // another connection does.
        const int rc = sqlite3_wal_checkpoint_v2(native, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            throw MovaraError(InUseMessage);
    }
    m_collectionQuery->close();
    m_statements.clear();
    m_credits.clear();
    m_creditsUpc.clear();
    // The next connection's data_version cannot be compared with this one's.
    forgetNameIndexes();
    m_nameIndexVersion.reset();
    // The same for the title count and the opening rows: another file may open next.
    m_dataVersion.reset();
    m_countStamp.reset();
    m_openingRowsStamp.reset();
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_inTransaction = false;
    m_stage = Stage::Closed;
}
