// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmDVDRefreshUpdated.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

// Asks a yes-or-no question about a set of titles and can unfold their list by changing its own
// height. The constructor creates all controls at fixed positions, with the details panel just
// below the collapsed edge, out of view until sbtnDetailsClick enlarges the dialog. The answer is
// the dialog's result code, and refreshImages gives the state of the check box alongside it.
constexpr int DialogWidth = 330;

template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TfrmDVDRefreshUpdated::TfrmDVDRefreshUpdated(const QStringList &titles, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDVDRefreshUpdated"));
    setWindowTitle(QStringLiteral("Refresh Updated DVD Profiles"));
    setFixedSize(DialogWidth, CollapsedHeight);

    m_lblHowMany = named(new QLabel(this), "lblHowMany");
    m_lblHowMany->setText(QStringLiteral("There are ") + QString::number(titles.size())
                          + QStringLiteral(" DVD profile(s) that have changed."));
    m_lblHowMany->setGeometry(12, 10, DialogWidth - 24, 18);
    auto *question = named(new QLabel(QStringLiteral("Refresh them now?"), this), "lblRefreshNow");
    question->setGeometry(12, 30, DialogWidth - 24, 18);
    m_cbxRefreshImages = named(new QCheckBox(QStringLiteral("Refresh existing cover images "), this), "cbxRefreshImages");
    m_cbxRefreshImages->setChecked(false);
    m_cbxRefreshImages->setGeometry(12, 56, DialogWidth - 24, 20);

    m_btnYes = named(new QPushButton(QStringLiteral("&Yes"), this), "btnYes");
    m_btnYes->setGeometry(12, 94, 90, 28);
    // Enter means Yes; the other two buttons give up auto-default so that focus on them does not
    // take the default role away.
    m_btnYes->setDefault(true);
    m_btnNo = named(new QPushButton(QStringLiteral("&No"), this), "btnNo");
    m_btnNo->setGeometry(110, 94, 90, 28);
    m_btnNo->setAutoDefault(false);
    m_sbtnDetails = named(new QPushButton(QStringLiteral("&Details"), this), "sbtnDetails");
    m_sbtnDetails->setCheckable(true);
    m_sbtnDetails->setAutoDefault(false);
    m_sbtnDetails->setGeometry(DialogWidth - 102, 94, 90, 28);

    m_pnlDetails = named(new QWidget(this), "pnlDetails");
    // Starts at y 136, the collapsed height, and is 298 - 136 = 162 high; the list inside gets 162
    // - 12 = 150, which leaves a margin at the bottom.
    m_pnlDetails->setGeometry(0, CollapsedHeight, DialogWidth, ExpandedHeight - CollapsedHeight);
    m_lbxDetails = named(new QListWidget(m_pnlDetails), "lbxDetails");
    m_lbxDetails->setGeometry(12, 0, DialogWidth - 24, ExpandedHeight - CollapsedHeight - 12);
    m_lbxDetails->addItems(titles);

    connect(m_btnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnNo, &QPushButton::clicked, this, &QDialog::reject);
    // toggled carries the new checked state, so the height follows the button itself and not a
    // count of clicks.
    connect(m_sbtnDetails, &QPushButton::toggled, this, &TfrmDVDRefreshUpdated::sbtnDetailsClick);

    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_btnYes->setFocus();
}

// Can still be read after exec() returns, since closing this dialog only hides it.
bool TfrmDVDRefreshUpdated::refreshImages() const { return m_cbxRefreshImages->isChecked(); }

void TfrmDVDRefreshUpdated::sbtnDetailsClick(bool pressed)
{
    setFixedHeight(pressed ? ExpandedHeight : CollapsedHeight);
}
