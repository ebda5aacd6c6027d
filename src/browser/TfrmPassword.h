// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDialog>

class QLineEdit;

// "Enter Password": one masked edit, OK (default) and Cancel.
class TfrmPassword : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget *parent = nullptr);
    QString password() const;

private:
    QLineEdit *m_ebxPassword;
};
