// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmOptions.h"

#include "OptionsRules.h"
#include "OptionsWrite.h"
#include "TNumberBox.h"
#include "TRadioGroup.h"
#include "TfrmChangePassword.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "browser/AskParentalPassword.h"
#include "database/Vocabulary.h"
#include "dialup/IDialUp.h"
#include "settings/AppSettings.h"
#include "settings/CredentialStore.h"
#include "settings/DialUpPassword.h"
#include "widgets/BusyCursor.h"
#include "widgets/IMainWindow.h"
#include "widgets/ScreenCentre.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

// The order matters: the controls must exist before FormCreate fills them, and they are connected
// only afterwards, so that filling them runs no handler. The size is taken last, when the lists
// have their contents, and centring needs that size.
TfrmOptions::TfrmOptions(IMainWindow &main, OptionsServices services, QWidget *parent)
    : QDialog(parent), m_main(main), m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    buildControls();
    FormCreate();
    connectControls();
    adjustSize();
    centreOnScreen(*this);
}

// Defined here, where CredentialStore.h is included, because the unique_ptr member needs the
// complete ICredentialStore to delete it and the header only declares that class.
TfrmOptions::~TfrmOptions() = default;

void TfrmOptions::FormCreate()
{
    const AppSettings &s = m_main.settings();
    m_parentalOpened = false;
    pcOptions->setCurrentWidget(tsDefaults);

    cmbDefaultRegion->addItems(Vocabulary::RegionNames());
    // A stored region outside the list selects nothing instead of a wrong name. With 3 names, a
    // stored 7 gives -1, and valuesFromControls then hands the 7 back unchanged.
    cmbDefaultRegion->setCurrentIndex(s.defaultRegion >= 0 && s.defaultRegion < cmbDefaultRegion->count()
                                          ? s.defaultRegion
                                          : -1);
    rgActorNameFormat->setItemIndex(s.defaultANF);
    // The spin box clamps what it is given to its own range, so a stored number above the maximum
    // is shown, and written on OK, as the maximum.
    seMaxRenters->setValue(s.maxRenters);
    seStandardLoanPeriod->setValue(s.loanDefaultPeriod);
    cbxIncreaseLoanPeriodOnWeekend->setChecked(s.loanIncreaseOnWeekend);
    cbxRememberScreenLayout->setChecked(s.rememberPosition);
    cbxShowYearInList->setChecked(s.showYearInTitleList);
    // The group returns null for a number that has no button. No quality is checked then, and OK
    // passes on the same two false values as it does for Low.
    if (QAbstractButton *quality = m_imageQuality->button(s.imageQuality))
        quality->setChecked(true);

    fillParentalSheet();
    fillDialUp();

    ebxOnlineMailServer->setText(s.mailServer);
    ebxOnlineMailUserID->setText(s.mailUserID);
    ebxOnlineContributionName->setText(s.contributorName);
    ebxOnlineContributionLink->setText(s.contributorLink);
    // Decides whether OK writes the user name and password. Until the user edits a box or picks an
    // entry, the stored choice stands.
    m_useDefaults = s.dunUseDefaults;
}

void TfrmOptions::fillParentalSheet()
{
    const AppSettings &s = m_main.settings();
    // Two stored flags stand for three controls. Both set means Forbid, with the two boxes shown
    // unticked; otherwise Allow is checked and each box shows its own flag. With pcHIC true and
    // pcHIOL false, Allow and the collection box are checked.
    const bool forbid = s.pcHIC && s.pcHIOL;
    rbPCHideAdult->setChecked(forbid);
    rbPCShowAdult->setChecked(!forbid);
    cbxPCHideInCollection->setChecked(!forbid && s.pcHIC);
    cbxPCHideInListing->setChecked(!forbid && s.pcHIOL);
    enableHidingBoxes();
    rgPCAdultDefinitionMPAA->setItemIndex(s.pcADMPAA);
    cbxPCAdultTitleDefinitionGenre->setChecked(s.pcADGenre);
}

void TfrmOptions::fillDialUp()
{
    const AppSettings &s = m_main.settings();
    cbOnlineDUNEntries->addItems(m_services.remoteAccess->ListEntries());
    if (cbOnlineDUNEntries->count() > 0) {
        // Starts with the first entry, so the boxes are not blank when dial-up is off. The stored
        // entry replaces this choice below when dial-up is on.
        cbOnlineDUNEntries->setCurrentIndex(0);
        fillFromEntry(cbOnlineDUNEntries->itemText(0));
    }

    const bool dialUp = s.connectWhen != 0;
    rbOnlineConnectAuto->setChecked(dialUp);
    rbOnlineConnectNever->setChecked(!dialUp);
    // A stored 1 selects the first item, "At startup"; any other value, 0 included, selects "When
    // first needed".
    rgOnlineConnectWhen->setItemIndex(s.connectWhen == 1 ? 0 : 1);
    if (dialUp) {
        // MatchFixedString compares the whole text without regard to case. An entry no longer in
        // the phone book gives -1, which leaves the combo box with nothing chosen.
        const int found = cbOnlineDUNEntries->findText(s.dunEntry, Qt::MatchFixedString);
        cbOnlineDUNEntries->setCurrentIndex(found);
        // The boxes show what OK would store for the entry chosen.
        if (!s.dunUseDefaults) {
            // The password box is cleared before the read, so that a failed read leaves it empty
            // and not with the password of the first entry, filled in above.
            ebxOnlineDUNUserName->setText(s.dunUser);
            ebxOnlineDUNPassword->clear();
            try {
                ebxOnlineDUNPassword->setText(DialUpPassword::read(m_main.settingsStore(), credentials(), s.dunEntry,
                                                                   s.installation.legacyPasswordKey));
            } catch (const MovaraError &e) {
                // The stored password stays as it is unless a new one is typed.
                m_keepStoredDunPass = true;
                Seam::showError(e.text());
            }
        } else if (found >= 0) {
            fillFromEntry(cbOnlineDUNEntries->itemText(found));
        } else {
            // The stored entry was not found, so the values of the first entry must not stay in
            // the boxes.
            ebxOnlineDUNUserName->clear();
            ebxOnlineDUNPassword->clear();
        }
    }
    enableConnectionGroup(dialUp);
}

// Uses setText, which does not emit textEdited, so filling the boxes does not count as an edit and
// leaves m_useDefaults as it is.
bool TfrmOptions::fillFromEntry(const QString &entry)
{
    const std::optional<DialUpCredentials> saved = m_services.remoteAccess->GetEntryCredentials(entry);
    if (!saved)
        return false;
    ebxOnlineDUNUserName->setText(saved->user);
    ebxOnlineDUNPassword->setText(saved->password);
    return true;
}

void TfrmOptions::enableConnectionGroup(bool enabled) { gbxOnlineConnection->setEnabled(enabled); }

void TfrmOptions::enableHidingBoxes()
{
    const bool allow = rbPCShowAdult->isChecked();
    cbxPCHideInListing->setEnabled(allow);
    cbxPCHideInCollection->setEnabled(allow);
}

ICredentialStore &TfrmOptions::credentials()
{
    // Created on first use and then kept for the life of the dialog, so a session that neither
    // reads nor writes a dial-up password does not create a store.
    if (!m_credentials)
        m_credentials = m_services.credentialStore ? m_services.credentialStore() : makeKeychainCredentialStore();
    return *m_credentials;
}

void TfrmOptions::rbOnlineConnectNeverClick() { enableConnectionGroup(false); }

void TfrmOptions::rbOnlineConnectAutoClick() { enableConnectionGroup(true); }

void TfrmOptions::cbOnlineDUNEntriesChange()
{
    // Picking an entry goes back to that entry's own credentials and drops earlier edits. The mark
    // for an unreadable password goes too, because it concerned the entry shown before.
    m_useDefaults = true;
    m_keepStoredDunPass = false;
    if (!fillFromEntry(cbOnlineDUNEntries->currentText())) {
        ebxOnlineDUNUserName->clear();
        ebxOnlineDUNPassword->clear();
    }
}

// Leaves m_keepStoredDunPass alone: a new user name does not replace a stored password that could
// not be read.
void TfrmOptions::ebxOnlineDUNUserNameChange() { m_useDefaults = false; }

void TfrmOptions::ebxOnlineDUNPasswordChange()
{
    // A typed password replaces the stored one, so there is nothing left to keep.
    m_useDefaults = false;
    m_keepStoredDunPass = false;
}

void TfrmOptions::rbPCHideAdultClick() { enableHidingBoxes(); }

void TfrmOptions::rbPCShowAdultClick() { enableHidingBoxes(); }

void TfrmOptions::pcOptionsChange(int index)
{
    // The password is asked for until it has been given once; after that the sheet opens freely
    // while the dialog lives.
    if (pcOptions->widget(index) != tsParental || m_parentalOpened)
        return;
    // On refusal, switching back to the Defaults sheet emits currentChanged again and re-enters
    // this handler, which then returns at the first test because that sheet is not tsParental.
    if (AskParentalPassword(m_main.settings().pcPassword, this))
        m_parentalOpened = true;
    else
        pcOptions->setCurrentWidget(tsDefaults);
}

void TfrmOptions::btnPCChangePasswordClick()
{
    TfrmChangePassword frmChangePassword(this);
    if (frmChangePassword.exec() != QDialog::Accepted)
        return;
    const QString password = frmChangePassword.password();
    // An empty result was already confirmed inside the password dialog, so no second question is
    // asked here. A new password goes into the settings in memory; writeParentalSettings stores it
    // on OK.
    if (password.isEmpty())
        RemoveParentalControl();
    else
        m_main.settings().pcPassword = ParentalPassword::fromPlain(password);
}

void TfrmOptions::btnPCRemovePasswordClick()
{
    if (Seam::warnYesNo(OptionsRules::RemoveParentalControlQuestion))
        RemoveParentalControl();
}

// The controls are changed along with the settings; otherwise takeParentalValues would bring the
// old flags back on a later OK. The adult title definition is left as it is.
void TfrmOptions::RemoveParentalControl()
{
    AppSettings &s = m_main.settings();
    s.pcPassword = ParentalPassword();
    s.pcHIC = false;
    s.pcHIOL = false;
    rbPCShowAdult->setChecked(true);
    cbxPCHideInListing->setChecked(false);
    cbxPCHideInCollection->setChecked(false);
    enableHidingBoxes();
    writeParentalSettings(m_main.settingsStore(), s);
}

void TfrmOptions::btnResetPCPasswordClick()
{
    if (!Seam::confirm(OptionsRules::ResetPasswordQuestion))
        return;
    AppSettings &s = m_main.settings();
    // Upper-cased to match the form in which TfrmChangePassword delivers a password.
    s.pcPassword = ParentalPassword::fromPlain(s.installation.factoryParentalPassword.toUpper());
    const BusyCursor busy;
    // Writes the parental values held in memory, not the ones showing in the controls; those wait
    // for OK.
    writeParentalSettings(m_main.settingsStore(), s);
}

// Only collects: nothing is written and no setting in memory changes. The number boxes are read
// through typedValue, so a number still being typed counts.
OptionsValues TfrmOptions::valuesFromControls() const
{
    const AppSettings &s = m_main.settings();
    OptionsValues v;
    v.maxRenters = seMaxRenters->typedValue();
    v.loanDefaultPeriod = seStandardLoanPeriod->typedValue();
    v.loanIncreaseOnWeekend = cbxIncreaseLoanPeriodOnWeekend->isChecked();
    // Nothing chosen (a stored value outside the lists) keeps the stored value.
    v.defaultRegion = cmbDefaultRegion->currentIndex() >= 0 ? cmbDefaultRegion->currentIndex() : s.defaultRegion;
    v.defaultANF = rgActorNameFormat->itemIndex() >= 0 ? rgActorNameFormat->itemIndex() : s.defaultANF;
    v.rememberPosition = cbxRememberScreenLayout->isChecked();
    v.showYearInTitleList = cbxShowYearInList->isChecked();
    v.imageQuality =
        OptionsRules::imageQualityFrom(rbDisplayImageQualityMedium->isChecked(), rbDisplayImageQualityHigh->isChecked());

    v.connectWhen = OptionsRules::connectWhenFrom(rbOnlineConnectAuto->isChecked(), rgOnlineConnectWhen->itemIndex() == 0);
    // With no entry selected the name is empty, whatever text the combo box might show.
    v.dunEntry = cbOnlineDUNEntries->currentIndex() >= 0 ? cbOnlineDUNEntries->currentText() : QString();
    // The entry in force before this OK, passed along so that optionsWrites can tell whether the
    // entry has changed.
    v.storedDunEntry = s.dunEntry;
    v.dunUseDefaults = m_useDefaults;
    v.dunUser = ebxOnlineDUNUserName->text();
    v.dunPass = ebxOnlineDUNPassword->text();
    v.keepStoredDunPass = m_keepStoredDunPass;

    v.mailServer = ebxOnlineMailServer->text();
    v.mailUserID = ebxOnlineMailUserID->text();
    v.contributorName = ebxOnlineContributionName->text();
    v.contributorLink = ebxOnlineContributionLink->text();
    return v;
}

// The reverse of fillParentalSheet: Forbid sets both flags whatever the disabled boxes hold, and
// Allow takes each box as it is.
void TfrmOptions::takeParentalValues()
{
    AppSettings &s = m_main.settings();
    const bool forbid = rbPCHideAdult->isChecked();
    s.pcHIC = forbid || cbxPCHideInCollection->isChecked();
    s.pcHIOL = forbid || cbxPCHideInListing->isChecked();
    if (rgPCAdultDefinitionMPAA->itemIndex() >= 0)
        s.pcADMPAA = rgPCAdultDefinitionMPAA->itemIndex();
    s.pcADGenre = cbxPCAdultTitleDefinitionGenre->isChecked();
}

void TfrmOptions::btnOKClick()
{
    // Checked before anything is written. With no rating chosen the stored one is tested, the same
    // value that takeParentalValues will leave in place.
    const int mpaa = rgPCAdultDefinitionMPAA->itemIndex();
    if (!OptionsRules::adultDefinitionValid(mpaa >= 0 ? mpaa : m_main.settings().pcADMPAA,
                                            cbxPCAdultTitleDefinitionGenre->isChecked())) {
        Seam::showError(OptionsRules::AdultDefinitionInvalidMessage);
        return;
    }
    {
        // A new parental password is hashed on its first write, which takes a moment.
        const BusyCursor busy;
        // Goes first because it may throw: the parental values in memory are then not yet touched,
        // and the dialog stays open. The credential store is passed as a function, so it is
        // created only if a step needs it.
        applyOptionsWrites(m_main.settingsStore(), optionsWrites(valuesFromControls()),
                           [this]() -> ICredentialStore & { return credentials(); });
        takeParentalValues();
        writeParentalSettings(m_main.settingsStore(), m_main.settings());
    }
    // The general values went to the store without passing through the settings in memory, so they
    // take effect only with this read.
    m_main.readAllSettings();

    // Fetching again is offered only when hiding in the listing is on and the parental sheet was
    // opened in this session. The operands run in order, so the fetch starts only after a yes. If
    // it fails the dialog stays open, with the settings already written; a no goes on to the query
    // and closes.
    if (m_main.settings().pcHIOL && m_parentalOpened && Seam::confirm(OptionsRules::RefreshListingQuestion)
        && !m_services.refreshOnlineList())
        return;
    m_main.RunCollectionQuery(true);
    accept();
}
