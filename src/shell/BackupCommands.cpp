// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "BackupCommands.h"

#include "TfrmMain.h"
#include "TfrmRestoreBackup.h"
#include "base/MovaraError.h"
#include "base/ProgramLock.h"
#include "base/Seam.h"
#include "browser/TFilterPanel.h"
#include "database/CatalogueRestore.h"
#include "database/TDataMod.h"
#include "profile/TProfileView.h"
#include "settings/BackupSettings.h"
#include "widgets/BusyCursor.h"

#include <QLocale>
#include <memory>

// Takes a backup of the catalogue ahead of a bulk change and restores the catalogue from a backup
// the user picks. Both paths build a new CatalogueBackups from the window's present folders and
// settings. A restore passes the edit check, the choice, the confirmation and the program lock
// before anything changes. It then detaches the data module from the window, replaces the
// catalogue, attaches the module again and refills the filters.
BackupCommands::BackupCommands(TfrmMain &window) : QObject(&window), m_window(window) {}

CatalogueBackups BackupCommands::backups() const
{
    return CatalogueBackups(m_window.folders(), readBackupPolicy(m_window.settingsStore()),
                            m_window.settingsStore().location());
}

void BackupCommands::BackUpBefore(const QString &trigger)
{
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod)
        return;
    const BusyCursor busy;
    backups().take(*dataMod, trigger, {}, CatalogueBackups::Rotation::Later);
}

QString BackupCommands::restoredMessage(const BackupEntry &entry)
{
    return QStringLiteral("The catalogue was restored from the backup of %1.")
        .arg(QLocale::system().toString(entry.taken, QLocale::ShortFormat));
}

void BackupCommands::mnuFileRestoreBackupClick()
{
    TDataMod *dataMod = m_window.dataModule();
    if (!dataMod)
        return;
    // An open edit or transaction belongs to the catalogue about to be replaced, so the restore
    // stops before the backups are even listed.
    if (m_window.profileView().ProfileEditing || dataMod->inTransaction()) {
        Seam::showError(EditingMessage);
        return;
    }
    CatalogueBackups all = backups();
    const std::vector<BackupEntry> entries = all.list();
    if (entries.empty()) {
        Seam::showInformation(NoBackupsMessage);
        return;
    }
    std::optional<BackupEntry> chosen;
    {
        // The block destroys the dialog before the confirmation appears. After Cancel, chosen
        // stays empty and the method ends below.
        TfrmRestoreBackup dialog(entries, &m_window);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.chosen();
    }
    if (!chosen || !Seam::confirm(CatalogueRestore::question(chosen->taken, chosen->titles)))
        return;

    // Declared outside the if, so that a lock taken here is held until the method returns. A lock
    // attached earlier is used as it is and stays with its owner.
    std::unique_ptr<ProgramLock> own;
    const ProgramLock *lock = m_lock;
    if (!lock) {
        own = std::make_unique<ProgramLock>(m_window.folders().application);
        if (!own->tryLock()) {
            Seam::showError(CatalogueRestore::LockedMessage);
            return;
        }
        lock = own.get();
    }
    {
        const BusyCursor busy;
        // Nothing in the window reaches the module while its file is replaced.
        m_window.attachDataModule(nullptr);
        try {
            CatalogueRestore::restore(chosen->catalogue, *dataMod, all, *lock);
        } catch (...) {
            // The window gets its module back after a failure too, but its filters and lists are
            // rebuilt only if the module reports Stage::Complete.
            m_window.attachDataModule(dataMod);
            if (dataMod->stage() == TDataMod::Stage::Complete)
                reopenWindow();
            throw;
        }
        m_window.attachDataModule(dataMod);
        reopenWindow();
    }
    Seam::showInformation(restoredMessage(*chosen));
}

void BackupCommands::reopenWindow()
{
    TFilterPanel &filters = m_window.filterPanel();
    m_window.showGeneralFilterPage();
    filters.FillStudios();
    filters.bbtnClearAllFiltersClick();
}
