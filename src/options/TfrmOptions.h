// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class ICredentialStore;
class IDialUp;
class IMainWindow;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TNumberBox;
class TRadioGroup;
struct OptionsValues;

// What the dialog uses of the features above it, handed over by its opener.
struct OptionsServices
{
    // The phone-book entries and their saved credentials.
    IDialUp *remoteAccess = nullptr;
    // Fetches the online profile list again; false when that failed.
    std::function<bool()> refreshOnlineList;
    // The credential store of the dial-up password; the desktop's when empty.
    std::function<std::unique_ptr<ICredentialStore>()> credentialStore;
};

// "Options": the one place where the owner changes the stored settings. It
// shows the main window's values in memory and, on OK, writes them all back,
// has the main window read every setting again and reruns the collection
// query. The parental sheet's Remove and Reset write at once, and a changed
// password is in force at once; everything else is discarded by Cancel.
// Errors of the settings or credential store propagate as MovaraError to the
// application's error handler; the dialog then stays open.
class TfrmOptions : public QDialog
{
    Q_OBJECT
public:
    // Fills the controls (FormCreate). Reads the phone-book entries and, when
    // the stored dial-up values are shown, the stored dial-up password.
    TfrmOptions(IMainWindow &main, OptionsServices services, QWidget *parent = nullptr);
    ~TfrmOptions() override;

    bool parentalSheetOpened() const { return m_parentalOpened; }
    bool useDefaults() const { return m_useDefaults; }

    QTabWidget *pcOptions = nullptr;
    QWidget *tsDefaults = nullptr;
    QWidget *tsDisplay = nullptr;
    QWidget *tsParental = nullptr;
    QWidget *tsOnline = nullptr;
    QWidget *tsLoaning = nullptr;
    QWidget *tsUtilities = nullptr;

    QComboBox *cmbDefaultRegion = nullptr;
    TRadioGroup *rgActorNameFormat = nullptr;

    QCheckBox *cbxRememberScreenLayout = nullptr;
    QCheckBox *cbxShowYearInList = nullptr;
    QRadioButton *rbDisplayImageQualityLow = nullptr;
    QRadioButton *rbDisplayImageQualityMedium = nullptr;
    QRadioButton *rbDisplayImageQualityHigh = nullptr;

    TRadioGroup *rgPCAdultDefinitionMPAA = nullptr;
    QCheckBox *cbxPCAdultTitleDefinitionGenre = nullptr;
    QRadioButton *rbPCHideAdult = nullptr;
    QRadioButton *rbPCShowAdult = nullptr;
    QCheckBox *cbxPCHideInListing = nullptr;
    QCheckBox *cbxPCHideInCollection = nullptr;
    QPushButton *btnPCChangePassword = nullptr;
    QPushButton *btnPCRemovePassword = nullptr;

    QRadioButton *rbOnlineConnectNever = nullptr;
    QRadioButton *rbOnlineConnectAuto = nullptr;
    QWidget *gbxOnlineConnection = nullptr;
    QComboBox *cbOnlineDUNEntries = nullptr;
    QLineEdit *ebxOnlineDUNUserName = nullptr;
    QLineEdit *ebxOnlineDUNPassword = nullptr;
    TRadioGroup *rgOnlineConnectWhen = nullptr;
    QLineEdit *ebxOnlineMailServer = nullptr;
    QLineEdit *ebxOnlineMailUserID = nullptr;
    QLineEdit *ebxOnlineContributionName = nullptr;
    QLineEdit *ebxOnlineContributionLink = nullptr;

    TNumberBox *seMaxRenters = nullptr;
    TNumberBox *seStandardLoanPeriod = nullptr;
    QCheckBox *cbxIncreaseLoanPeriodOnWeekend = nullptr;

    QPushButton *btnResetPCPassword = nullptr;

    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

public Q_SLOTS:
    void btnOKClick();
    void pcOptionsChange(int index);
    void btnPCChangePasswordClick();
    void btnPCRemovePasswordClick();
    void rbPCHideAdultClick();
    void rbPCShowAdultClick();
    void btnResetPCPasswordClick();
    void rbOnlineConnectNeverClick();
    void rbOnlineConnectAutoClick();
    void cbOnlineDUNEntriesChange();
    void ebxOnlineDUNUserNameChange();
    void ebxOnlineDUNPasswordChange();

private:
    void buildControls();
    QWidget *buildDefaultsSheet();
    QWidget *buildDisplaySheet();
    QWidget *buildParentalSheet();
    QWidget *buildOnlineSheet();
    QWidget *buildLoaningSheet();
    QWidget *buildUtilitiesSheet();
    void connectControls();

    void FormCreate();
    void fillParentalSheet();
    void fillDialUp();
    // The chosen entry's saved user name and password; false (boxes as they
    // were) when they cannot be read.
    bool fillFromEntry(const QString &entry);
    void enableConnectionGroup(bool enabled);
    void enableHidingBoxes();
    OptionsValues valuesFromControls() const;
    void takeParentalValues();
    // Password empty, both hiding flags off, written at once.
    void RemoveParentalControl();
    ICredentialStore &credentials();

    IMainWindow &m_main;
    OptionsServices m_services;
    std::unique_ptr<ICredentialStore> m_credentials;
    QButtonGroup *m_imageQuality = nullptr;
    bool m_parentalOpened = false;
    bool m_useDefaults = true;
    bool m_keepStoredDunPass = false;
};
