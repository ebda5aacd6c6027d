// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmAddEditName.h"

#include "NameRules.h"
#include "base/Seam.h"
#include "database/Columns.h"
#include "widgets/ScreenCentre.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The length limit applies to setText as well as typing, so a prefilled name longer than
// Width::PersonName is cut.
QLineEdit *nameBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(Width::PersonName);
    box->setMinimumWidth(180);
    return box;
}

} // namespace

// The members are created in declaration order (First, Last, Middle, OK, Cancel), and with no
// explicit tab order that is also the order in which Tab visits them.
TfrmAddEditName::TfrmAddEditName(const QString &caption, QWidget *parent)
    : QDialog(parent), m_ebxFirst(nameBox(this, "ebxFirst")), m_ebxLast(nameBox(this, "ebxLast")),
      m_ebxMiddle(nameBox(this, "ebxMiddle")), m_lblMiddle(new QLabel(QStringLiteral("Middle:"), this)),
      m_bbtnOK(new QPushButton(QStringLiteral("OK"), this)), m_bbtnCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmAddEditName"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_bbtnOK->setObjectName(QStringLiteral("bbtnOK"));
    m_bbtnOK->setDefault(true);
    m_bbtnCancel->setObjectName(QStringLiteral("bbtnCancel"));

    auto *form = new QGridLayout;
    // A caller that must reach the label later passes its own, and `text` is then ignored. The
    // middle row does so because useFirstAndLastOnly hides m_lblMiddle.
    const auto row = [&](int r, const QString &text, QLineEdit *box, QLabel *label = nullptr) {
        if (!label)
            label = new QLabel(text, this);
        label->setBuddy(box);
        form->addWidget(label, r, 0);
        form->addWidget(box, r, 1);
    };
    row(0, QStringLiteral("First:"), m_ebxFirst);
    row(1, QStringLiteral("Last:"), m_ebxLast);
    row(2, QString(), m_ebxMiddle, m_lblMiddle);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_bbtnOK);
    buttons->addWidget(m_bbtnCancel);
    buttons->addStretch(1);
    form->addLayout(buttons, 0, 2, 3, 1);
    form->setRowStretch(3, 1);
    setLayout(form);
    // Sized for all three rows; useFirstAndLastOnly keeps this width and replaces only the height.
    setFixedSize(sizeHint());

    connect(m_bbtnOK, &QPushButton::clicked, this, &TfrmAddEditName::bbtnOKClick);
    connect(m_bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes the middle name second, although its box is the last one on the form.
void TfrmAddEditName::setNames(const QString &first, const QString &middle, const QString &last)
{
    m_ebxFirst->setText(first);
    m_ebxMiddle->setText(middle);
    m_ebxLast->setText(last);
}

QString TfrmAddEditName::firstName() const { return m_ebxFirst->text(); }
QString TfrmAddEditName::middleName() const { return m_ebxMiddle->text(); }
QString TfrmAddEditName::lastName() const { return m_ebxLast->text(); }

void TfrmAddEditName::useFirstAndLastOnly()
{
    m_ebxMiddle->setEnabled(false);
    m_ebxMiddle->hide();
    m_lblMiddle->hide();
    setFixedSize(width(), TwoNameHeight);
}

// The base class runs first because QDialog places itself and sets the focus while it handles the
// show; centring and FormActivate then have the last word.
bool TfrmAddEditName::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show) {
        centreOnScreen(*this);
        FormActivate();
    } else if (event->type() == QEvent::WindowActivate) {
        // Showing a dialog gives its first box the focus as if tabbed into,
        // which selects the whole first name; the window system's activation
        // comes after that.
        FormActivate();
    }
    return handled;
}

// The focus reason is one on which a line edit does not select its text, and end(false) drops any
// selection, so typing continues after a prefilled first name instead of replacing it.
void TfrmAddEditName::FormActivate()
{
    m_ebxFirst->setFocus(Qt::ActiveWindowFocusReason);
    m_ebxFirst->end(false);
}

// Trimming is for the test only: "  " is refused and the dialog stays open, while " Lee " is
// accepted and lastName() returns it with its spaces.
void TfrmAddEditName::bbtnOKClick()
{
    if (m_ebxLast->text().trimmed().isEmpty()) {
        Seam::showError(NameRules::LastNameRequired);
        return;
    }
    accept();
}
