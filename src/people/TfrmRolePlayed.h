// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Enter Role Played": the title, the actor's name and the role box. The
// caller fills them before showing it and reads the role after OK.
class TfrmRolePlayed : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRolePlayed(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setActorName(const QString &name);
    void setRole(const QString &role);
    QString role() const;

protected:
    bool event(QEvent *event) override;

private:
    QLabel *m_lblTitle;
    QLabel *m_lblActorName;
    QLineEdit *m_ebxRolePlayed;
    QPushButton *m_bbtnOK;
    QPushButton *m_bbtnCancel;
};
