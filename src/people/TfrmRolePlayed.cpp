// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmRolePlayed.h"

#include "widgets/ScreenCentre.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a fixed-size form with two labels above one text box and gives the box's text back to the
// caller. The constructor creates the widgets and wires the two buttons to QDialog's accept and
// reject; the setters and role() then just pass text to and from those widgets, which hold all the
// state. role() returns the box's text whichever button closed the dialog, so the caller has to
// check the dialog result first. A show event centres the window and puts the focus in the box.
TfrmRolePlayed::TfrmRolePlayed(QWidget *parent)
    : QDialog(parent), m_lblTitle(new QLabel(this)), m_lblActorName(new QLabel(this)),
      m_ebxRolePlayed(new QLineEdit(this)), m_bbtnOK(new QPushButton(QStringLiteral("OK"), this)),
      m_bbtnCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmRolePlayed"));
    setWindowTitle(QStringLiteral("Enter Role Played"));
    // This replaces the whole set of flags: with CustomizeWindowHint the default title bar buttons
    // go, and just the title is asked back.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // As plain text, a title that happens to contain markup such as "<b>" is shown literally
    // instead of being rendered.
    m_lblTitle->setTextFormat(Qt::PlainText);
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    m_lblTitle->setFont(bold);
    m_lblActorName->setObjectName(QStringLiteral("lblActorName"));
    m_lblActorName->setTextFormat(Qt::PlainText);
    m_ebxRolePlayed->setObjectName(QStringLiteral("ebxRolePlayed"));
    m_ebxRolePlayed->setMinimumWidth(260);
    m_bbtnOK->setObjectName(QStringLiteral("bbtnOK"));
    m_bbtnOK->setDefault(true);
    m_bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Title:"), this), 0, 0);
    form->addWidget(m_lblTitle, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Actor:"), this), 1, 0);
    form->addWidget(m_lblActorName, 1, 1);
    auto *prompt = new QLabel(QStringLiteral("Enter role played:"), this);
    prompt->setBuddy(m_ebxRolePlayed);
    form->addWidget(prompt, 2, 0, 1, 2);
    form->addWidget(m_ebxRolePlayed, 3, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_bbtnOK);
    buttons->addWidget(m_bbtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The window follows the layout's size hint, so a long title widens it and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_bbtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmRolePlayed::setTitle(const QString &title) { m_lblTitle->setText(title); }
void TfrmRolePlayed::setActorName(const QString &name) { m_lblActorName->setText(name); }
void TfrmRolePlayed::setRole(const QString &role) { m_ebxRolePlayed->setText(role); }
QString TfrmRolePlayed::role() const { return m_ebxRolePlayed->text(); }

bool TfrmRolePlayed::event(QEvent *event)
{
    // The base class handles the event first, and its result is returned unchanged.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show) {
        centreOnScreen(*this);
        m_ebxRolePlayed->setFocus();
    }
    return handled;
}
