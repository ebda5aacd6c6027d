// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueRestore.h"

#include "TDataMod.h"
#include "base/MovaraError.h"
#include "base/ProgramLock.h"
#include "base/WaitWithoutUserInput.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

const QString CopySuffix = QStringLiteral(".restore");

std::filesystem::path fsPath(const QString &path) { return std::filesystem::path(path.toStdU16String()); }

void removeCopy(const QString &copy)
{
    QFile::remove(copy);
    QFile::remove(copy + QStringLiteral("-journal"));
}

// The step fails before anything changed: its reason, and that nothing did.
[[noreturn]] void refuse(const QString &reason)
{
    throw MovaraError(reason + QStringLiteral("\r") + CatalogueRestore::NotChangedLine);
}

void removeFile(const QString &path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw MovaraError(QStringLiteral("The file %1 could not be removed.").arg(path));
}

// The rename reaches the disk before the restored catalogue is used.
void syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// The full check reads every page and index of the file: seconds for a large
// catalogue. It runs on a thread of its own (on its own connection) while this
// thread goes on handling events, so the windows repaint meanwhile.
void checkFully(const QString &file)
{
    if (!QCoreApplication::instance()) {
        TDataMod::checkCatalogueFile(file, TDataMod::FileCheck::Full);
        return;
    }
    std::optional<MovaraError> refused;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            TDataMod::checkCatalogueFile(file, TDataMod::FileCheck::Full);
        } catch (const MovaraError &e) {
            refused = e;
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    execWithoutUserInput(loop);
    worker.join();
    if (refused)
        throw *refused;
}

std::optional<BackupEntry> keepCurrent(TDataMod &dataMod, CatalogueBackups &backups, const BackupSteps &steps)
{
    const QString catalogue = dataMod.databasePath();
    if (dataMod.stage() != TDataMod::Stage::Closed) {
        try {
            return backups.take(dataMod, BackupTrigger::Restore, steps);
        } catch (const MovaraError &) {
            // A catalogue damaged inside fails its copy's check; it is kept as it is.
        }
    }
    if (!QFileInfo::exists(catalogue))
        return std::nullopt;
    return backups.keepFiles({catalogue, catalogue + QStringLiteral("-wal")}, BackupTrigger::Restore);
}

} // namespace

namespace CatalogueRestore {

QString question(const QDateTime &taken, int titles)
{
    const QString when = QLocale::system().toString(taken, QLocale::ShortFormat);
    const QString count = titles < 0 ? QStringLiteral("?") : QString::number(titles);
    return QStringLiteral("Replace the catalogue with the backup of %1 (%2 titles)?\r"
                          "The current catalogue is kept as a backup first.")
        .arg(when, count);
}

std::optional<BackupEntry> restore(const QString &file, TDataMod &dataMod, CatalogueBackups &backups,
                                   const ProgramLock &lock, const BackupSteps &steps)
{
    if (!lock.isLocked())
        refuse(LockedMessage);
    const QString catalogue = dataMod.databasePath();
    const QString copy = catalogue + CopySuffix;
    try {
        checkFully(file);
        steps.step();
        removeCopy(copy);
        TDataMod::copyCatalogueFile(file, copy, steps);
    } catch (const MovaraError &e) {
        refuse(e.text());
    }

    std::optional<BackupEntry> kept;
    try {
        kept = keepCurrent(dataMod, backups, steps);
        dataMod.closeForReplace();
    } catch (const MovaraError &e) {
        removeCopy(copy);
        refuse(e.text());
    }
    steps.step();

    // Closed now, and the file holds everything the WAL held. A WAL left
    // beside the restored file would be played into it, so it goes first.
    try {
        removeFile(catalogue + QStringLiteral("-wal"));
        steps.step();
        removeFile(catalogue + QStringLiteral("-shm"));
        steps.step();
        std::error_code error;
        std::filesystem::rename(fsPath(copy), fsPath(catalogue), error);
        if (error)
            throw MovaraError(QStringLiteral("The file %1 could not be put in place of %2:\r%3")
                                  .arg(copy, catalogue, QString::fromStdString(error.message())));
    } catch (const MovaraError &e) {
        removeCopy(copy);
        try {
            dataMod.create();
        } catch (...) {
            // Its own failure is the one the caller hears of.
        }
        refuse(e.text());
    }
    syncFolder(QFileInfo(catalogue).absolutePath());
    steps.step();
    dataMod.create();
    return kept;
}

}
