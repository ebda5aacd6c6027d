// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDialog>

class CollectionRow;
class IOnlineHost;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The contribute dialog for the current profile: the user adds notes and
// chooses whether the cover scans go along; Contribute writes the
// contribution file, mails it and deletes it. Created for one use over the
// current row of the collection query, which must not move while it is open.
class TfrmContribute : public QDialog
{
    Q_OBJECT
public:
    TfrmContribute(IOnlineHost &host, const CollectionRow &row, QWidget *parent = nullptr);

    void FormCreate();

public Q_SLOTS:
    // On success the dialog closes; when writing or sending fails the error
    // is shown, a file already written stays in the export folder and the
    // dialog stays open for another try.
    void btnContributeClick();

private:
    IOnlineHost &m_host;
    QString m_upc;
    QString m_title;
    QLabel *m_lblTitle;
    QCheckBox *m_cbxIncludeCoverScans;
    QPlainTextEdit *m_mmoContributionNotes;
    QPushButton *m_btnContribute;
    QPushButton *m_btnCancel;
};
