// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// The dialog for a loan to a name that is not in the renters list, and (with
// other captions and the name fixed) for changing a due date. It returns the
// values; the caller stores them.
class TfrmLoanToCustom : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Loan, ChangeDueDate };

    TfrmLoanToCustom(Mode mode, const QString &title, const QString &borrower, const QDate &due,
                     QWidget *parent = nullptr);

    QString borrower() const;
    QDate dueDate() const;

    QLabel *lblMovieTitle = nullptr;
    QLineEdit *ebxLoanedTo = nullptr;
    QDateEdit *dtpLoanDue = nullptr;
    QPushButton *btnLoanMovie = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void ebxLoanedToChange();
    Mode m_mode;
};
