// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmPersonalizeDVD.h"

#include "database/Vocabulary.h"
#include "widgets/NamedWidget.h"
#include "widgets/OkCancelButtons.h"
#include "widgets/ScreenCentre.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shows one title with its collection number and review in a modal dialog and lets both be edited.
// The constructor fills the widgets from its arguments, and the two accessors read straight from
// those widgets, so nothing is copied when OK is clicked. They return the current contents after
// Cancel as well, which means the caller has to look at the dialog's result before using them. The
// number comes back as raw text that may be empty or not a number.
TfrmPersonalizeDVD::TfrmPersonalizeDVD(const QString &title, int collectionNumber, int review, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPersonalizeDVD"));
    setWindowTitle(QStringLiteral("Personalize DVD"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    m_lblDVDTitle = named(new QLabel(title, this), "lblDVDTitle");
    // QLabel guesses the format by default, so a title that looks like HTML would be rendered
    // instead of shown as typed.
    m_lblDVDTitle->setTextFormat(Qt::PlainText);
    QFont bold = m_lblDVDTitle->font();
    bold.setBold(true);
    m_lblDVDTitle->setFont(bold);
    m_ebxCollectionNumber = named(new QLineEdit(QString::number(collectionNumber), this), "ebxCollectionNumber");
    m_cbReview = named(new QComboBox(this), "cbReview");
    m_cbReview->addItems(Vocabulary::ReviewLevelNames());
    // The items must be in place before this, because count() is the upper bound. Filling an empty
    // combo box selects its first item, so an out-of-range review needs the explicit -1 to show no
    // selection.
    m_cbReview->setCurrentIndex(review >= 0 && review < m_cbReview->count() ? review : -1);

    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Title:"), this), 0, 0);
    form->addWidget(m_lblDVDTitle, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Collection Number:"), this), 1, 0);
    form->addWidget(m_ebxCollectionNumber, 1, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(QStringLiteral("Review:"), this), 2, 0);
    form->addWidget(m_cbReview, 2, 1);
    form->setColumnMinimumWidth(1, 200);

    const OkCancelButtons buttons = OkCancelButtons::create(this);
    m_btnOK = buttons.ok;
    m_btnCancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
    // The dialog follows the size hint of its layout, so a long title widens it and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Centred at its final size, not at the default size of a new window.
    adjustSize();
    centreOnScreen(*this);

    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ebxCollectionNumber->setFocus();
    // With the old number selected, typing replaces it at once.
    m_ebxCollectionNumber->selectAll();
}

QString TfrmPersonalizeDVD::collectionNumberText() const { return m_ebxCollectionNumber->text(); }

int TfrmPersonalizeDVD::reviewPosition() const { return m_cbReview->currentIndex(); }
