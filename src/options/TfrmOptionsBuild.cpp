// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TfrmOptions: the sheets and their controls, and the one place where the
// controls are connected to the handlers.
#include "TfrmOptions.h"

#include "TNumberBox.h"
#include "TRadioGroup.h"
#include "database/Vocabulary.h"
#include "widgets/NamedWidget.h"
#include "widgets/OkCancelButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Each sheet starts as a named page with an empty vertical layout. Passing the page to the
// layout's constructor installs it there, so the pointer need not be kept: column() gets it back
// from the page, and its cast relies on the type chosen here.
QWidget *sheet(const char *name, QWidget *parent)
{
    auto *page = named(new QWidget(parent), name);
    new QVBoxLayout(page);
    return page;
}

// The sheet's column. Nested layouts go in with addLayout, which gives their
// widgets (the labels of a form row among them) the sheet as parent.
QVBoxLayout *column(QWidget *page) { return static_cast<QVBoxLayout *>(page->layout()); }

// The stretch takes up the spare height, which keeps the controls at the top on sheets shorter
// than the tallest one. Call it last, since whatever is added afterwards would land below the
// stretch.
void finish(QWidget *page) { column(page)->addStretch(1); }

// Two or more radio buttons that exclude each other and nothing else.
QButtonGroup *exclusive(QObject *owner, std::initializer_list<QRadioButton *> buttons)
{
    // Ids follow the order of the list, starting at 0: three buttons get 0, 1 and 2. Without
    // explicit ids Qt would assign negative ones, and looking up a button by a stored number would
    // fail. The group belongs to owner; the buttons keep their own parents.
    auto *group = new QButtonGroup(owner);
    int id = 0;
    for (QRadioButton *b : buttons)
        group->addButton(b, id++);
    return group;
}

} // namespace

// Creates the controls and leaves them without stored values. Every control pointer is null until
// this has run, so it must come before FormCreate and connectControls.
void TfrmOptions::buildControls()
{
    pcOptions = named(new QTabWidget(this), "pcOptions");
    tsDefaults = buildDefaultsSheet();
    tsDisplay = buildDisplaySheet();
    tsParental = buildParentalSheet();
    tsOnline = buildOnlineSheet();
    tsLoaning = buildLoaningSheet();
    tsUtilities = buildUtilitiesSheet();
    // The tabs appear in the order they are added. The handlers compare page pointers and not tab
    // numbers, so the order can change without touching them. Adding the first tab already changes
    // the current index, which goes unnoticed because nothing is connected yet.
    pcOptions->addTab(tsDefaults, QStringLiteral("Defaults"));
    pcOptions->addTab(tsDisplay, QStringLiteral("Display"));
    pcOptions->addTab(tsParental, QStringLiteral("Parental Control"));
    pcOptions->addTab(tsOnline, QStringLiteral("Online"));
    pcOptions->addTab(tsLoaning, QStringLiteral("Loaning"));
    pcOptions->addTab(tsUtilities, QStringLiteral("Utilities"));

    // The button row comes as a layout, which has to be added below for the buttons to be placed
    // in the dialog.
    const OkCancelButtons buttons = OkCancelButtons::create(this);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pcOptions);
    layout->addLayout(buttons.row);
    // Holds the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget *TfrmOptions::buildDefaultsSheet()
{
    QWidget *page = sheet("tsDefaults", this);
    auto *region = new QHBoxLayout;
    // Left empty here; FormCreate adds the region names. The position in the list is the stored
    // region number, so the order of the names counts.
    cmbDefaultRegion = named(new QComboBox(page), "cmbDefaultRegion");
    auto *label = new QLabel(QStringLiteral("Region:"), page);
    label->setBuddy(cmbDefaultRegion);
    region->addWidget(label);
    region->addWidget(cmbDefaultRegion);
    region->addStretch(1);
    column(page)->addLayout(region);
    // The position of an item is the stored value: 0 for "First Middle Last", 1 for "Last, First
    // Middle". Reordering them would change the meaning of settings already stored. Two items in
    // two columns make (2 + 2 - 1) / 2 = 1 row, so they stand side by side.
    rgActorNameFormat = new TRadioGroup("rgActorNameFormat", QStringLiteral("Actor Name Format"),
                                        {QStringLiteral("First Middle Last"), QStringLiteral("Last, First Middle")}, 2,
                                        page);
    column(page)->addWidget(rgActorNameFormat);
    finish(page);
    return page;
}

QWidget *TfrmOptions::buildDisplaySheet()
{
    QWidget *page = sheet("tsDisplay", this);
    cbxRememberScreenLayout =
        named(new QCheckBox(QStringLiteral("Remember screen layout"), page), "cbxRememberScreenLayout");
    cbxShowYearInList = named(new QCheckBox(QStringLiteral("Show production year in title list"), page),
                              "cbxShowYearInList");
    auto *quality = named(new QGroupBox(QStringLiteral("DVD Cover Image Quality"), page), "gbxDisplayImageQuality");
    auto *qualityColumn = new QVBoxLayout(quality);
    rbDisplayImageQualityLow =
        named(new QRadioButton(QStringLiteral("&Low (~20 K per DVD)"), quality), "rbDisplayImageQualityLow");
    rbDisplayImageQualityMedium =
        named(new QRadioButton(QStringLiteral("&Medium (~80 K per DVD)"), quality), "rbDisplayImageQualityMedium");
    rbDisplayImageQualityHigh =
        named(new QRadioButton(QStringLiteral("&High (~200 K per DVD)"), quality), "rbDisplayImageQualityHigh");
    qualityColumn->addWidget(rbDisplayImageQualityLow);
    qualityColumn->addWidget(rbDisplayImageQualityMedium);
    qualityColumn->addWidget(rbDisplayImageQualityHigh);
    // This order gives Low the id 0, Medium 1 and High 2, and FormCreate looks up the stored
    // quality by that id. On OK the number comes from OptionsRules::imageQualityFrom instead, so
    // the two must agree.
    m_imageQuality = exclusive(this, {rbDisplayImageQualityLow, rbDisplayImageQualityMedium, rbDisplayImageQualityHigh});
    column(page)->addWidget(cbxRememberScreenLayout);
    column(page)->addWidget(cbxShowYearInList);
    column(page)->addWidget(quality);
    finish(page);
    return page;
}

QWidget *TfrmOptions::buildParentalSheet()
{
    QWidget *page = sheet("tsParental", this);
    auto *definition = named(new QGroupBox(QStringLiteral("Adult Title Definition"), page), "gbxPCAdultDefinition");
    auto *definitionColumn = new QVBoxLayout(definition);
    // The position, 0 for "None" up to 4 for the last item, is what is stored as pcADMPAA, so new
    // ratings must not shift the existing ones. One column gives (5 + 1 - 1) / 1 = 5 rows.
    rgPCAdultDefinitionMPAA = new TRadioGroup(
        "rgPCAdultDefinitionMPAA", QStringLiteral("MPAA Rating"),
        {QStringLiteral("None"), QStringLiteral("Adult"), QStringLiteral("Adult or NC-17"),
         QStringLiteral("Adult or Not Rated"), QStringLiteral("Adult, NC-17, or Not Rated")},
        1, definition);
    cbxPCAdultTitleDefinitionGenre = named(new QCheckBox(QStringLiteral("Or has 'Adult' genre"), definition),
                                           "cbxPCAdultTitleDefinitionGenre");
    definitionColumn->addWidget(rgPCAdultDefinitionMPAA);
    definitionColumn->addWidget(cbxPCAdultTitleDefinitionGenre);

    // A plain container without margins, so the two choices and their boxes can be placed as one
    // block beside the definition.
    auto *access = named(new QWidget(page), "pnlPCAccess");
    auto *accessColumn = new QVBoxLayout(access);
    accessColumn->setContentsMargins(0, 0, 0, 0);
    rbPCHideAdult = named(new QRadioButton(QStringLiteral("&Forbid adult titles"), access), "rbPCHideAdult");
    rbPCShowAdult = named(new QRadioButton(QStringLiteral("&Allow adult titles"), access), "rbPCShowAdult");
    // The returned group is not needed here, as the buttons are read one by one; it lives on as a
    // child of the dialog.
    exclusive(this, {rbPCHideAdult, rbPCShowAdult});
    cbxPCHideInListing =
        named(new QCheckBox(QStringLiteral("Hide adult titles in online listing"), access), "cbxPCHideInListing");
    cbxPCHideInCollection = named(new QCheckBox(QStringLiteral("&Hide adult titles in collection at startup"), access),
                                  "cbxPCHideInCollection");
    accessColumn->addWidget(rbPCHideAdult);
    accessColumn->addWidget(rbPCShowAdult);
    // The indent shows that both boxes belong to the Allow choice above them; enableHidingBoxes
    // enables them only while it is checked.
    for (QCheckBox *box : {cbxPCHideInListing, cbxPCHideInCollection}) {
        auto *indented = new QHBoxLayout;
        indented->addSpacing(20);
        indented->addWidget(box);
        accessColumn->addLayout(indented);
    }

    // Both buttons act as soon as they are pressed and do not wait for OK: the first on the
    // password in memory, the second on the stored settings as well.
    btnPCChangePassword = named(new QPushButton(QStringLiteral("Change Parental Control &Password..."), page),
                                "btnPCChangePassword");
    btnPCRemovePassword =
        named(new QPushButton(QStringLiteral("&Remove Parental Control"), page), "btnPCRemovePassword");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPCChangePassword);
    buttons->addWidget(btnPCRemovePassword);

    auto *row = new QHBoxLayout;
    row->addWidget(definition);
    // The stretch factor of 1 gives spare width to this side, and the top alignment keeps the
    // choices from drifting to the middle beside the taller definition box.
    row->addWidget(access, 1, Qt::AlignTop);
    column(page)->addLayout(row);
    column(page)->addLayout(buttons);
    finish(page);
    return page;
}

QWidget *TfrmOptions::buildOnlineSheet()
{
    QWidget *page = sheet("tsOnline", this);
    rbOnlineConnectNever = named(new QRadioButton(QStringLiteral("I will establish the Internet Connection"), page),
                                 "rbOnlineConnectNever");
    rbOnlineConnectAuto =
        named(new QRadioButton(QStringLiteral("Use Dial-Up Networking:"), page), "rbOnlineConnectAuto");
    // Grouped on their own, so that they do not affect the "Establish Connection" choice further
    // down, which has its own group.
    exclusive(this, {rbOnlineConnectNever, rbOnlineConnectAuto});

    // Everything that matters only for dial-up is a child of this widget, so enableConnectionGroup
    // can switch it all on or off with a single call. A new dial-up control belongs in here too,
    // or it would stay enabled when the user connects by other means.
    gbxOnlineConnection = named(new QWidget(page), "gbxOnlineConnection");
    auto *connection = new QHBoxLayout(gbxOnlineConnection);
    connection->setContentsMargins(20, 0, 0, 0);
    auto *form = new QFormLayout;
    cbOnlineDUNEntries = named(new QComboBox(gbxOnlineConnection), "cbOnlineDUNEntries");
    // Reserves room for about 20 characters, so the box stays usable when the phone book is empty
    // or its names are short.
    cbOnlineDUNEntries->setMinimumContentsLength(20);
    ebxOnlineDUNUserName = named(new QLineEdit(gbxOnlineConnection), "ebxOnlineDUNUserName");
    ebxOnlineDUNPassword = named(new QLineEdit(gbxOnlineConnection), "ebxOnlineDUNPassword");
    ebxOnlineDUNPassword->setEchoMode(QLineEdit::Password);
    ebxOnlineDUNPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    form->addRow(QStringLiteral("Connection:"), cbOnlineDUNEntries);
    form->addRow(QStringLiteral("Username:"), ebxOnlineDUNUserName);
    form->addRow(QStringLiteral("Password:"), ebxOnlineDUNPassword);
    // The order is relied on elsewhere: fillDialUp selects position 0 for a stored connectWhen of
    // 1, and valuesFromControls tests for position 0 to tell the two apart.
    rgOnlineConnectWhen = new TRadioGroup("rgOnlineConnectWhen", QStringLiteral("Establish Connection"),
                                          {QStringLiteral("At &startup"), QStringLiteral("When first &needed")}, 1,
                                          gbxOnlineConnection);
    connection->addLayout(form, 1);
    connection->addWidget(rgOnlineConnectWhen, 0, Qt::AlignTop);

    // Placed on the page and not inside gbxOnlineConnection, so these fields can be edited
    // whichever way the connection is made. Their texts are passed on as typed, without a check
    // here.
    auto *contribution =
        named(new QGroupBox(QStringLiteral("DVD Profile Contribution"), page), "gbxOnlineContribution");
    auto *contributionForm = new QFormLayout(contribution);
    ebxOnlineMailServer = named(new QLineEdit(contribution), "ebxOnlineMailServer");
    ebxOnlineMailUserID = named(new QLineEdit(contribution), "ebxOnlineMailUserID");
    ebxOnlineContributionName = named(new QLineEdit(contribution), "ebxOnlineContributionName");
    ebxOnlineContributionLink = named(new QLineEdit(contribution), "ebxOnlineContributionLink");
    contributionForm->addRow(QStringLiteral("Mail Server:"), ebxOnlineMailServer);
    contributionForm->addRow(QStringLiteral("User ID:"), ebxOnlineMailUserID);
    contributionForm->addRow(QStringLiteral("Name:"), ebxOnlineContributionName);
    contributionForm->addRow(QStringLiteral("Hyperlink:"), ebxOnlineContributionLink);

    column(page)->addWidget(rbOnlineConnectNever);
    column(page)->addWidget(rbOnlineConnectAuto);
    column(page)->addWidget(gbxOnlineConnection);
    column(page)->addWidget(contribution);
    finish(page);
    return page;
}

QWidget *TfrmOptions::buildLoaningSheet()
{
    QWidget *page = sheet("tsLoaning", this);
    auto *form = new QFormLayout;
    // Keeps the number boxes at their natural width; some styles would otherwise stretch them
    // across the sheet.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // TNumberBox sets its own range in its constructor, so no limits are given here and both
    // values share the same ones.
    seMaxRenters = named(new TNumberBox(page), "seMaxRenters");
    seStandardLoanPeriod = named(new TNumberBox(page), "seStandardLoanPeriod");
    form->addRow(QStringLiteral("Number of renters to keep in frequent renters list:"), seMaxRenters);
    form->addRow(QStringLiteral("Standard loan period (days):"), seStandardLoanPeriod);
    cbxIncreaseLoanPeriodOnWeekend = named(new QCheckBox(QStringLiteral("Push default due date to avoid weekend"), page),
                                           "cbxIncreaseLoanPeriodOnWeekend");
    column(page)->addLayout(form);
    column(page)->addWidget(cbxIncreaseLoanPeriodOnWeekend);
    finish(page);
    return page;
}

QWidget *TfrmOptions::buildUtilitiesSheet()
{
    QWidget *page = sheet("tsUtilities", this);
    // Takes effect once its question is confirmed, without waiting for OK, and Cancel does not
    // undo it. Its shortcut letter is also used by "Remove Parental Control"; the two do not clash
    // because they are on different sheets and only one sheet is visible at a time.
    btnResetPCPassword = named(new QPushButton(QStringLiteral("&Reset Parental Control Password"), page),
                               "btnResetPCPassword");
    auto *row = new QHBoxLayout;
    row->addWidget(btnResetPCPassword);
    // Takes the spare width, so the button keeps its natural size at the left edge.
    row->addStretch(1);
    column(page)->addLayout(row);
    finish(page);
    return page;
}

// Must run once only, after the controls exist and have been filled: a second call would make each
// handler run twice per signal.
void TfrmOptions::connectControls()
{
    connect(btnOK, &QPushButton::clicked, this, &TfrmOptions::btnOKClick);
    // Goes straight to reject, so closing this way writes nothing further.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // This signal also comes when code changes the sheet, not just on a click on a tab;
    // pcOptionsChange has to cope with its own switch back to Defaults.
    connect(pcOptions, &QTabWidget::currentChanged, this, &TfrmOptions::pcOptionsChange);
    connect(btnPCChangePassword, &QPushButton::clicked, this, &TfrmOptions::btnPCChangePasswordClick);
    connect(btnPCRemovePassword, &QPushButton::clicked, this, &TfrmOptions::btnPCRemovePasswordClick);
    // The clicked signal is not emitted by setChecked. Code that sets these radio buttons itself,
    // such as fillParentalSheet and RemoveParentalControl, therefore calls enableHidingBoxes on
    // its own.
    connect(rbPCHideAdult, &QRadioButton::clicked, this, &TfrmOptions::rbPCHideAdultClick);
    connect(rbPCShowAdult, &QRadioButton::clicked, this, &TfrmOptions::rbPCShowAdultClick);
    connect(btnResetPCPassword, &QPushButton::clicked, this, &TfrmOptions::btnResetPCPasswordClick);
    // As with the parental choices, only a click arrives here; fillDialUp sets the enabled state
    // itself after checking the stored choice.
    connect(rbOnlineConnectNever, &QRadioButton::clicked, this, &TfrmOptions::rbOnlineConnectNeverClick);
    connect(rbOnlineConnectAuto, &QRadioButton::clicked, this, &TfrmOptions::rbOnlineConnectAutoClick);
    // A choice made by the user, also of the entry already shown.
    connect(cbOnlineDUNEntries, &QComboBox::activated, this, &TfrmOptions::cbOnlineDUNEntriesChange);
    // Edits by the user only, not the boxes being filled.
    connect(ebxOnlineDUNUserName, &QLineEdit::textEdited, this, &TfrmOptions::ebxOnlineDUNUserNameChange);
    // Has a handler of its own because a typed password, unlike a typed user name, also ends the
    // keeping of a stored password that could not be read.
    connect(ebxOnlineDUNPassword, &QLineEdit::textEdited, this, &TfrmOptions::ebxOnlineDUNPasswordChange);
}
