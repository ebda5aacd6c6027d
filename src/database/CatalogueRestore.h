// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "BackupSteps.h"
#include "CatalogueBackups.h"

#include <QString>
#include <optional>

class ProgramLock;
class TDataMod;

// Putting a backup (or any catalogue file) in the place of the catalogue.
namespace CatalogueRestore {

inline const QString LockedMessage =
    QStringLiteral("The catalogue cannot be restored while Movara is running.\rClose Movara and try again.");
inline const QString NotChangedLine = QStringLiteral("The catalogue was not changed.");

// The question asked before a restore.
QString question(const QDateTime &taken, int titles);

// Restores file as the catalogue of dataMod, in this order: the file must
// pass the full integrity check and hold the seven tables; a copy of it is
// written beside the catalogue and checked; the current catalogue is kept as
// a backup of its own (copied as it is when the store cannot read it); the
// catalogue is checkpointed and closed, its "-wal" and "-shm" files are
// removed, and the checked copy is renamed into its place. A crash at any
// point leaves the old catalogue or the new one, whole. dataMod may be open,
// partly open or closed; it is open over the restored catalogue afterwards.
//
// The caller holds lock. Throws MovaraError: before the swap with the reason
// and NotChangedLine (nothing changed, dataMod as it was); a failure to open
// the restored catalogue propagates as it is. Returns the backup that keeps
// the former catalogue (none when there was no catalogue file).
std::optional<BackupEntry> restore(const QString &file, TDataMod &dataMod, CatalogueBackups &backups,
                                   const ProgramLock &lock, const BackupSteps &steps = {});

}
