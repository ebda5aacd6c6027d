// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmPassword.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a modal password prompt that does no checking of its own. Either button just ends the
// dialog as accepted or rejected, and the caller then reads the text through password().
TfrmPassword::TfrmPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Enter Password"));
    setModal(true);

    auto *column = new QVBoxLayout(this);
    auto *prompt = new QLabel(QStringLiteral("Enter the password to continue:"), this);
    prompt->setObjectName(QStringLiteral("lblPassword"));
    column->addWidget(prompt);

    m_ebxPassword = new QLineEdit(this);
    m_ebxPassword->setObjectName(QStringLiteral("ebxPassword"));
    m_ebxPassword->setEchoMode(QLineEdit::Password);
    // One "*" for every character typed.
    m_ebxPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    column->addWidget(m_ebxPassword);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("bbtnOK"));
    // Pressing Enter in the edit triggers the default button, so it accepts the dialog.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("bbtnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ebxPassword->setFocus();
}

// Gives the text however the dialog ended, so the caller must look at the dialog result to tell
// Cancel from an entry. OK also accepts an empty text.
QString TfrmPassword::password() const { return m_ebxPassword->text(); }
