// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmAddDVD.h"

#include "AddDvdRules.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "widgets/NamedWidget.h"
#include "widgets/ScreenCentre.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The dialog takes no input while the service works, and is usable again
// however the work ends.
class DisabledWhile
{
public:
    explicit DisabledWhile(QWidget &widget) : m_widget(widget) { m_widget.setEnabled(false); }
    ~DisabledWhile() { m_widget.setEnabled(true); }
    // A copy would enable the widget when it is destroyed, while the original still means to keep
    // it disabled.
    DisabledWhile(const DisabledWhile &) = delete;
    DisabledWhile &operator=(const DisabledWhile &) = delete;

private:
    QWidget &m_widget;
};

} // namespace

// dataMod is kept by reference and must outlive the dialog. The functions in service are called
// without a check, and calling an empty std::function throws, so the caller has to set all four.
TfrmAddDVD::TfrmAddDVD(TDataMod &dataMod, Service service, QWidget *parent)
    : QDialog(parent), m_dataMod(dataMod), m_service(std::move(service))
{
    setObjectName(QStringLiteral("frmAddDVD"));
    setWindowTitle(QStringLiteral("Add DVD to Collection"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    m_ebxNewUPC = named(new QLineEdit(this), "ebxNewUPC");
    m_ebxNewUPC->setMaxLength(AddDvdRules::TypedInUpcLength);
    m_bbtnSearch = named(new QPushButton(this), "bbtnSearch");
    m_bbtnSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_bbtnSearch->setEnabled(false);
    // Auto-default would let this button take over the Enter key when it gets the focus; with it
    // off here and on Cancel, OK stays the default.
    m_bbtnSearch->setAutoDefault(false);
    m_rbObtainFromInternet =
        named(new QRadioButton(QStringLiteral("Obtain information from QMS, if available"), this), "rbObtainFromInternet");
    // Radio buttons with the same parent exclude each other, so checking one of the two unchecks
    // the other.
    m_rbObtainFromInternet->setChecked(true);
    m_rbInputManually = named(new QRadioButton(QStringLiteral("Input DVD information"), this), "rbInputManually");
    m_bbtnCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "bbtnCancel");
    m_bbtnCancel->setAutoDefault(false);
    m_bbtnOK = named(new QPushButton(QStringLiteral("OK"), this), "bbtnOK");
    m_bbtnOK->setDefault(true);

    auto *upcRow = new QHBoxLayout;
    upcRow->addWidget(new QLabel(QStringLiteral("Enter DVD UPC:"), this));
    upcRow->addWidget(m_ebxNewUPC, 1);
    upcRow->addWidget(m_bbtnSearch);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_bbtnCancel);
    buttons->addWidget(m_bbtnOK);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(upcRow);
    layout->addWidget(m_rbObtainFromInternet);
    layout->addWidget(m_rbInputManually);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ebxNewUPC, &QLineEdit::textChanged, this, &TfrmAddDVD::ebxNewUPCChange);
    connect(m_bbtnOK, &QPushButton::clicked, this, &TfrmAddDVD::bbtnOKClick);
    connect(m_bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ebxNewUPC->setFocus();
}

void TfrmAddDVD::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Done on showing and not in the constructor, because by now the layout has settled the
    // dialog's size.
    centreOnScreen(*this);
}

// lookUpOnService disables this choice for a UPC it cannot find. That result holds for one UPC
// only, so any edit offers the service again, though the manual choice stays checked.
void TfrmAddDVD::ebxNewUPCChange() { m_rbObtainFromInternet->setEnabled(true); }

void TfrmAddDVD::bbtnOKClick()
{
    // checkUpc decides the next step and asks for ownership through the lambda, which gives the
    // name of the owned profile, or nothing if the UPC is not in the collection.
    const AddDvdRules::UpcCheck check =
        AddDvdRules::checkUpc(m_ebxNewUPC->text(), m_rbInputManually->isChecked(), [this](const QString &upc) {
            const std::optional<CollectionRow> owned = m_dataMod.findCollection(upc);
            return owned ? std::optional<QString>(owned->name()) : std::nullopt;
        });
    switch (check.next) {
    case AddDvdRules::Next::Refused:
        Seam::showError(check.message);
        return;
    case AddDvdRules::Next::VerifyTypedIn: {
        const std::optional<QString> answer =
            Seam::prompter().inputBox(AddDvdRules::VerifyCaption, AddDvdRules::VerifyPrompt, QString());
        // The second entry is compared with the text in the field, while check.upc is the form
        // that is handed on. A mismatch keeps the dialog open with the focus back in the field.
        if (!AddDvdRules::verificationMatches(answer, m_ebxNewUPC->text())) {
            Seam::showError(AddDvdRules::VerificationMismatch);
            m_ebxNewUPC->setFocus();
            return;
        }
        // Set before accept(), so upc() is ready when the caller sees the dialog closed.
        m_upc = check.upc;
        accept();
        return;
    }
    case AddDvdRules::Next::LookUpOnService:
        lookUpOnService(check.upc);
        return;
    }
}

// Runs in a fixed order: list refresh, search in the online list, retrieval, then personal data. A
// false result from the refresh or the retrieval returns with the dialog still open for another
// try.
void TfrmAddDVD::lookUpOnService(const QString &upc)
{
    {
        // The block limits the lock to the service call, so the dialog is enabled again before the
        // message below appears.
        const DisabledWhile disabled(*this);
        if (!m_service.offerListRefresh())
            return;
    }
    // Searched after the refresh offer, so that entries from a refreshed list are found.
    if (!m_dataMod.findOnlineList(upc)) {
        // Switches to manual input, so the next OK for this UPC takes the typed-in path.
        m_rbInputManually->setChecked(true);
        m_rbObtainFromInternet->setEnabled(false);
        Seam::showInformation(AddDvdRules::NotOnService);
        return;
    }
    {
        const DisabledWhile disabled(*this);
        if (!m_service.retrieveProfile(upc))
            return;
    }
    // The collection itself is asked whether the profile arrived; a true result from
    // retrieveProfile is not enough to personalize it.
    if (m_dataMod.findCollection(upc))
        m_service.personalize(upc);
    else
        Seam::showError(AddDvdRules::ImportFailed);
    m_service.showTitle(upc);
    // Rejects after a successful import too: accepting would tell the caller to enter upc(), which
    // this path does not set.
    reject();
}
