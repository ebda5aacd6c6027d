// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "NativeFile.h"

#include "base/MovaraError.h"

#include <QFile>
#include <sqlite3.h>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// How long a step waits for a lock another connection holds, in all.
constexpr int BusyMilliseconds = 5000;
// Pauses of 20 ms against a limit of 5000 ms give copyFrom at most 250 retries.
constexpr int BusyPauseMilliseconds = 20;

} // namespace

NativeFile::NativeFile(const QString &path, Mode mode) : m_path(path)
{
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const QByteArray name = QFile::encodeName(path);
    const int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    // A failed open usually still leaves a handle, which carries the message and must be closed
    // here: the destructor does not run for a constructor that throws. Without a handle the text
    // comes from the result code.
    if (rc != SQLITE_OK) {
        const QString text = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw MovaraError(text + QStringLiteral("\r") + path);
    }
    sqlite3_busy_timeout(m_db, BusyMilliseconds);
}

NativeFile::~NativeFile() { sqlite3_close_v2(m_db); }

void NativeFile::copyFrom(sqlite3 *source, const BackupSteps &steps)
{
    // SQLite reports a failed start on the destination connection, hence fail(m_db) and not the
    // source.
    sqlite3_backup *backup = sqlite3_backup_init(m_db, "main", source, "main");
    if (!backup)
        fail(m_db);
    int waited = 0;
    for (;;) {
        // A step size of zero or less becomes -1, which copies all the remaining pages in one
        // step.
        const int rc = sqlite3_backup_step(backup, steps.pagesPerStep > 0 ? steps.pagesPerStep : -1);
        if (rc == SQLITE_DONE)
            break;
        // Busy and locked are passing states, so the same step is tried again. The waited time is
        // never set back, so the limit holds for the whole copy and not for one step.
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < BusyMilliseconds) {
            sqlite3_sleep(BusyPauseMilliseconds);
            waited += BusyPauseMilliseconds;
            continue;
        }
        if (rc != SQLITE_OK) {
            sqlite3_backup_finish(backup);
            fail(m_db);
        }
        // The callback runs after each step that leaves pages to copy. It may throw to abandon the
        // copy; the backup object must be released before the exception goes on.
        try {
            steps.step();
        } catch (...) {
            sqlite3_backup_finish(backup);
            throw;
        }
    }
    if (sqlite3_backup_finish(backup) != SQLITE_OK)
        fail(m_db);
}

void NativeFile::close()
{
    // Unlike the destructor's sqlite3_close_v2, this call refuses while statements are still open.
    // The handle is then kept, so the destructor can still release it.
    if (sqlite3_close(m_db) != SQLITE_OK)
        fail(m_db);
    m_db = nullptr;
}

void NativeFile::syncToDisk(const QString &path)
{
    QFile file(path);
    bool synced = file.open(QIODevice::ReadWrite);
#ifdef Q_OS_WIN
    synced = synced && ::_commit(file.handle()) == 0;
#else
    synced = synced && ::fsync(file.handle()) == 0;
#endif
    if (!synced)
        throw MovaraError(QStringLiteral("The file %1 could not be written to the disk.").arg(path));
}

void NativeFile::fail(sqlite3 *db) const { throw MovaraError(QString::fromUtf8(sqlite3_errmsg(db))); }
