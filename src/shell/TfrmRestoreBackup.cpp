// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmRestoreBackup.h"

#include "widgets/OkCancelButtons.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Shows the given backups as rows and lets the user pick one. Rows are added in the order of
// m_entries and never sorted, so a row's number is also its index in the vector, which chosen()
// relies on. The caller runs the dialog first and then asks chosen().
TfrmRestoreBackup::TfrmRestoreBackup(std::vector<BackupEntry> entries, QWidget *parent)
    : QDialog(parent), m_entries(std::move(entries))
{
    setObjectName(QStringLiteral("frmRestoreBackup"));
    setWindowTitle(QStringLiteral("Restore Catalogue from Backup"));
    resize(480, 300);

    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(QStringLiteral("Choose the backup to put in place of the catalogue:"), this);
    prompt->setObjectName(QStringLiteral("lblChooseBackup"));
    layout->addWidget(prompt);

    m_lvBackups = new QTreeWidget(this);
    m_lvBackups->setObjectName(QStringLiteral("lvBackups"));
    m_lvBackups->setRootIsDecorated(false);
    m_lvBackups->setHeaderLabels({QStringLiteral("Date"), QStringLiteral("Reason"), QStringLiteral("Titles")});
    const QLocale locale = QLocale::system();
    for (const BackupEntry &e : m_entries) {
        auto *item = new QTreeWidgetItem(m_lvBackups);
        item->setText(0, locale.toString(e.taken, QLocale::ShortFormat));
        item->setText(1, e.trigger);
        // A negative count means the number is not known and shows as "?"; 0 is shown as a number.
        item->setText(2, e.titles < 0 ? QStringLiteral("?") : locale.toString(e.titles));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Reason takes the spare width; stretching of the last column is turned off so Titles does not
    // compete for it.
    m_lvBackups->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_lvBackups->header()->setStretchLastSection(false);
    m_lvBackups->resizeColumnToContents(0);
    layout->addWidget(m_lvBackups);

    const OkCancelButtons buttons = OkCancelButtons::create(this);
    m_btnOK = buttons.ok;
    layout->addLayout(buttons.row);

    connect(m_lvBackups, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { m_btnOK->setEnabled(current != nullptr); });
    connect(m_lvBackups, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (m_lvBackups->topLevelItemCount() > 0)
        m_lvBackups->setCurrentItem(m_lvBackups->topLevelItem(0));
    // Covers an empty list, where no current item is ever set and the signal above never comes.
    m_btnOK->setEnabled(m_lvBackups->currentItem() != nullptr);
}

std::optional<BackupEntry> TfrmRestoreBackup::chosen() const
{
    // With no current item the lookup gives -1, so an empty list yields no backup even if the
    // dialog was accepted.
    const int row = m_lvBackups->indexOfTopLevelItem(m_lvBackups->currentItem());
    if (result() != QDialog::Accepted || row < 0)
        return std::nullopt;
    return m_entries[std::size_t(row)];
}
