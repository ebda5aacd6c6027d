// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmChangePassword.h"

#include "OptionsRules.h"
#include "base/Seam.h"
#include "widgets/NamedWidget.h"
#include "widgets/OkCancelButtons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Every letter typed or pasted comes out in upper case, the same upper case
// the password prompt compares with.
class UpperCaseValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        // Rewrites the text in place, which a validator is allowed to do, and returns Acceptable
        // for whatever comes in, so no key press or paste is refused.
        input = input.toUpper();
        return Acceptable;
    }
};

// The box belongs to parent and the validator to the box, so neither needs deleting by hand.
QLineEdit *passwordBox(const char *name, QWidget *parent)
{
    auto *box = named(new QLineEdit(parent), name);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    box->setValidator(new UpperCaseValidator(box));
    return box;
}

} // namespace

TfrmChangePassword::TfrmChangePassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(QStringLiteral("Change Password"));
    // CustomizeWindowHint drops the default title bar buttons; the dialog ends through OK, Cancel
    // or the Escape key.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    ebxPass1 = passwordBox("ebxPass1", this);
    ebxPass2 = passwordBox("ebxPass2", this);
    auto *form = new QGridLayout;
    const auto row = [&](int at, const QString &caption, QLineEdit *box) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        form->addWidget(label, at, 0);
        form->addWidget(box, at, 1);
    };
    row(0, QStringLiteral("Enter new password:"), ebxPass1);
    row(1, QStringLiteral("Verify new password:"), ebxPass2);
    form->setColumnMinimumWidth(1, 160);

    const OkCancelButtons buttons = OkCancelButtons::create(this);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, &TfrmChangePassword::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ebxPass1->setFocus();
}

// Upper-cases once more, so the result has that form without depending on the validator.
QString TfrmChangePassword::password() const { return ebxPass1->text().toUpper(); }

void TfrmChangePassword::btnOKClick()
{
    // Tested before the empty case, so past this point the two texts are equal. On a mismatch both
    // boxes keep their text and the dialog stays open.
    if (ebxPass1->text() != ebxPass2->text()) {
        Seam::showError(OptionsRules::PasswordMismatchMessage);
        ebxPass1->setFocus();
        return;
    }
    // Since both texts are equal, looking at the first box is enough. The question is asked only
    // for an empty password; answering no leaves the dialog open for another try.
    if (!ebxPass1->text().isEmpty() || Seam::warnYesNo(OptionsRules::EmptyPasswordQuestion))
        accept();
}
