// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "BackupSteps.h"
#include "base/AppFolders.h"
#include "base/BackupPolicy.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class TDataMod;

// What caused a backup, as the backup lists show it.
namespace BackupTrigger {
inline const QString EndOfRun = QStringLiteral("End of run");
inline const QString ListingImport = QStringLiteral("Before listing import");
inline const QString ListingImportRefresh = QStringLiteral("Before listing import and refresh");
inline const QString ForeignImport = QStringLiteral("Before import from another catalogue");
inline const QString RefreshUpdated = QStringLiteral("Before refreshing updated profiles");
inline const QString UpdateTables = QStringLiteral("Before updating tables");
inline const QString Restore = QStringLiteral("Before restore");
inline const QString ByHand = QStringLiteral("By hand");
}

// One backup: a folder holding the copy of the catalogue ("dvddb"), a copy of
// the settings file, the covers when they were asked for, and "backup.ini"
// (what caused it, its titles).
struct BackupEntry
{
    QString folder;
    QString catalogue;
    QDateTime taken;
    QString trigger;
    int titles = -1;        // -1: not known (a catalogue that could not be read)
    qint64 bytes = 0;       // everything in the folder
    bool images = false;
};

// The automatic backups in the BACKUP folder of the application folder, each
// in a folder named by the date and time it was taken (the clock of the seam),
// e.g. "2024-05-01_13-45-07", with "_2", "_3", ... for more in one second.
// A backup is written into a folder of its own that is renamed into place
// when complete, so a backup cut short (a crash, a full disk) is never
// listed; what it left is removed by a later rotation. Main thread only; the
// catalogue itself is never changed here.
class CatalogueBackups
{
public:
    // settingsFile: the settings file copied beside each backup (none when
    // it is not a file, as with the Windows registry).
    CatalogueBackups(const AppFolders &folders, const BackupPolicy &policy, QString settingsFile);

    // Backs up the open catalogue of dataMod into a new backup, then rotates
    // (or leaves that to a later rotate(), when the person is waiting: old
    // backups of a large catalogue take a while to remove). Throws
    // MovaraError when the backup cannot be written (then nothing new is
    // listed); a failed rotation is not reported.
    enum class Rotation { Now, Later };
    BackupEntry take(TDataMod &dataMod, const QString &trigger, const BackupSteps &steps = {},
                     Rotation rotation = Rotation::Now);
    // The backup at the end of a run: taken only when the run changed the
    // catalogue (TDataMod::changedSinceOpen); the rotation runs either way.
    // Throws as take does.
    std::optional<BackupEntry> takeAtEndOfRun(TDataMod &dataMod);
    // The same as take into folder (which must not exist), without rotation.
    BackupEntry takeInto(TDataMod &dataMod, const QString &folder, const QString &trigger,
                         const BackupSteps &steps = {});
    // A new backup of files copied as they are (a catalogue the store cannot
    // read, with its WAL), then rotates. Throws MovaraError as take does.
    BackupEntry keepFiles(const QStringList &files, const QString &trigger);

    // The listed backups, newest first.
    std::vector<BackupEntry> list() const;
    // Removes the backups the policy does not keep and what backups cut short left.
    void rotate();

    QString folder() const { return m_folders.backup; }
    const BackupPolicy &policy() const { return m_policy; }

    static inline const QString InfoFileName = QStringLiteral("backup.ini");

private:
    // Fills a new, empty folder: writeCatalogue puts the catalogue copy at
    // the path given and returns its titles (-1 when not known).
    BackupEntry fill(const QString &folder, const QString &trigger,
                     const std::function<int(const QString &)> &writeCatalogue, bool images,
                     const BackupSteps &steps);
    BackupEntry takeWith(const QString &trigger, const std::function<int(const QString &)> &writeCatalogue,
                         bool images, const BackupSteps &steps, Rotation rotation);
    void removeLeftovers();
    std::vector<BackupEntry> listed(bool withSizes) const;

    AppFolders m_folders;
    BackupPolicy m_policy;
    QString m_settingsFile;
};
