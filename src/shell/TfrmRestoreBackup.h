// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/CatalogueBackups.h"

#include <QDialog>
#include <optional>
#include <vector>

class QPushButton;
class QTreeWidget;

// "Restore Catalogue from Backup": the backups, newest first, with the date
// and time each was taken, what caused it and its titles. OK (or a double
// click) chooses the selected one; the caller asks before it restores.
class TfrmRestoreBackup : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRestoreBackup(std::vector<BackupEntry> entries, QWidget *parent = nullptr);

    // The backup chosen; none before OK.
    std::optional<BackupEntry> chosen() const;

private:
    std::vector<BackupEntry> m_entries;
    QTreeWidget *m_lvBackups;
    QPushButton *m_btnOK;
};
