// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Change Password": the new parental-control password typed twice, in upper
// case. Accepted with two equal texts, or with two empty ones once the owner
// has agreed to remove parental control. It returns the password; the caller
// puts it in force.
class TfrmChangePassword : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChangePassword(QWidget *parent = nullptr);

    // Upper case; empty when parental control is to be removed.
    QString password() const;

    QLineEdit *ebxPass1 = nullptr;
    QLineEdit *ebxPass2 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

public Q_SLOTS:
    void btnOKClick();
};
