// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

// Asks whether to refresh the changed profiles; the details list shows their
// titles in refresh order. Accepted means Yes.
class TfrmDVDRefreshUpdated : public QDialog
{
    Q_OBJECT
public:
    static constexpr int CollapsedHeight = 136;
    static constexpr int ExpandedHeight = 298;

    TfrmDVDRefreshUpdated(const QStringList &titles, QWidget *parent = nullptr);

    bool refreshImages() const;

public Q_SLOTS:
    void sbtnDetailsClick(bool pressed);

private:
    QLabel *m_lblHowMany;
    QCheckBox *m_cbxRefreshImages;
    QPushButton *m_btnYes;
    QPushButton *m_btnNo;
    QPushButton *m_sbtnDetails;
    QWidget *m_pnlDetails;
    QListWidget *m_lbxDetails;
};
