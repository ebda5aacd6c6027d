// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmLoanToCustom.h"

#include "base/Seam.h"
#include "database/Columns.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// Asks for a borrower and a due date, or for a new due date alone, with the mode fixed at
// construction. The mode sets the captions, whether the name can be edited and when the confirming
// button is enabled. Each edit of the name runs ebxLoanedToChange, which keeps a loan without a
// name from being confirmed. Nothing is stored here: the caller runs the dialog and, if it was
// accepted, reads borrower() and dueDate().
TfrmLoanToCustom::TfrmLoanToCustom(Mode mode, const QString &title, const QString &borrower, const QDate &due,
                                   QWidget *parent)
    : QDialog(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("frmLoanToCustom"));
    const bool change = mode == Mode::ChangeDueDate;
    setWindowTitle(change ? QStringLiteral("Change Due Date") : QStringLiteral("Loan Movie"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    lblMovieTitle = new QLabel(title, this);
    lblMovieTitle->setObjectName(QStringLiteral("lblMovieTitle"));
    // A label guesses the format by default; plain text shows a title containing markup characters
    // as it is written.
    lblMovieTitle->setTextFormat(Qt::PlainText);
    QFont bold = lblMovieTitle->font();
    bold.setBold(true);
    lblMovieTitle->setFont(bold);

    ebxLoanedTo = new QLineEdit(borrower, this);
    ebxLoanedTo->setObjectName(QStringLiteral("ebxLoanedTo"));
    // Limits the name to the width of the column it is stored in; a longer name passed in is cut
    // to that length.
    ebxLoanedTo->setMaxLength(Col::def(Col::LOANED_TO).width);
    // When only the date changes the name is shown but locked, and borrower() still returns it.
    ebxLoanedTo->setEnabled(!change);

    dtpLoanDue = new QDateEdit(this);
    dtpLoanDue->setObjectName(QStringLiteral("dtpLoanDue"));
    dtpLoanDue->setCalendarPopup(true);
    dtpLoanDue->setDisplayFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
    // A date edit cannot show an invalid date, so a missing due date starts at today.
    dtpLoanDue->setDate(due.isValid() ? due : Seam::now().date());

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Movie Title:"), this), 0, 0);
    form->addWidget(lblMovieTitle, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Loan To:"), this), 1, 0);
    form->addWidget(ebxLoanedTo, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Due:"), this), 2, 0);
    form->addWidget(dtpLoanDue, 2, 1, Qt::AlignLeft);
    form->setColumnMinimumWidth(1, 200);

    btnLoanMovie = new QPushButton(change ? QStringLiteral("Change Date") : QStringLiteral("Loan Movie"), this);
    btnLoanMovie->setObjectName(QStringLiteral("btnLoanMovie"));
    // Enter presses this button, but has no effect while the button is disabled for want of a
    // name.
    btnLoanMovie->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnLoanMovie);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnLoanMovie, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ebxLoanedTo, &QLineEdit::textChanged, this, &TfrmLoanToCustom::ebxLoanedToChange);
    // The name was set before the signal was connected, so the first state of the button has to be
    // worked out by hand. A new loan with no name starts with it disabled.
    ebxLoanedToChange();
    // The locked field could not take the focus when changing a date.
    if (!change)
        ebxLoanedTo->setFocus();
}

// Trimming serves the test alone: three blanks count as no name, while " Ann" passes and
// borrower() returns it with its blank.
void TfrmLoanToCustom::ebxLoanedToChange()
{
    // A loan needs a borrower: an empty name would read as "at home".
    btnLoanMovie->setEnabled(m_mode == Mode::ChangeDueDate || !ebxLoanedTo->text().trimmed().isEmpty());
}

QString TfrmLoanToCustom::borrower() const { return ebxLoanedTo->text(); }

QDate TfrmLoanToCustom::dueDate() const { return dtpLoanDue->date(); }
