// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/CatalogueBackups.h"

#include <QObject>

class ProgramLock;
class TfrmMain;

// The catalogue's backups as the main window drives them: the backup before
// a command that changes many profiles, the one at the end of the run, and
// "Restore Catalogue from Backup..." of the "&File" menu. Owned by the main
// window (as a child object). Errors propagate to the application's error
// handler.
class BackupCommands : public QObject
{
    Q_OBJECT
public:
    explicit BackupCommands(TfrmMain &window);

    // The backups with the settings the window holds now.
    CatalogueBackups backups() const;
    // Under the hourglass, before the command starts; the rotation waits for
    // the end of the run. Throws MovaraError when the backup cannot be
    // taken: the command then does not run.
    void BackUpBefore(const QString &trigger);
    // The lock the program holds while it runs (start-up gives it); without
    // one, a restore takes the lock for its own length.
    void attachProgramLock(const ProgramLock *lock) { m_lock = lock; }

    inline static const QString NoBackupsMessage = QStringLiteral("There are no backups of the catalogue yet.");
    inline static const QString EditingMessage =
        QStringLiteral("Save or cancel the changes to this profile before restoring the catalogue.");
    static QString restoredMessage(const BackupEntry &entry);

public Q_SLOTS:
    void mnuFileRestoreBackupClick();

private:
    // The window follows the catalogue again: filters cleared, lists and
    // the collection query from the restored tables.
    void reopenWindow();

    TfrmMain &m_window;
    const ProgramLock *m_lock = nullptr;
};
