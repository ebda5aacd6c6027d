// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The name dialog of actors and directors: first, last and middle name. The
// caller sets the caption, may prefill the boxes and reads them back after OK.
// OK is refused with "Last name is required." while the last name is blank.
class TfrmAddEditName : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAddEditName(const QString &caption, QWidget *parent = nullptr);

    void setNames(const QString &first, const QString &middle, const QString &last);
    QString firstName() const;
    QString middleName() const;
    QString lastName() const;

    // Directors have no middle name: its box is disabled and the window is
    // 112 pixels high, showing only the first and last name rows.
    static constexpr int TwoNameHeight = 112;
    void useFirstAndLastOnly();

public Q_SLOTS:
    void FormActivate();
    void bbtnOKClick();

protected:
    bool event(QEvent *event) override;

private:
    QLineEdit *m_ebxFirst;
    QLineEdit *m_ebxLast;
    QLineEdit *m_ebxMiddle;
    QLabel *m_lblMiddle;
    QPushButton *m_bbtnOK;
    QPushButton *m_bbtnCancel;
};
