// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OptionsFixture.h"
#include "base/MovaraError.h"
#include "database/TCollectionQuery.h"
#include "database/Vocabulary.h"
#include "settings/DialUpPassword.h"
#include "shell/MainMenu.h"

#include <QAction>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>

namespace {

// The dialog without dial-up entries (no remote-access service on the test's
// own system bus) and without a credential store (no session bus).
class OptionsWidgetTest : public OptionsTest
{
protected:
    // Runs before each test body, so a test that needs other parental values calls storeParental
    // again before it opens the dialog.
    void SetUp() override { storeParental(QString(), false, false); }

    // Values unlike the defaults, in the store and so in the main window.
    void storeEverything()
    {
        const auto s = store();
        s->writeInteger(SN::MaxRenters, 7);
        s->writeInteger(SN::LoanDefaultPeriod, 12);
        s->writeBoolean(SN::LoanIncreaseOnWeekend, false);
        s->writeInteger(SN::DefaultRegion, 4);
        s->writeInteger(SN::DefaultANF, 1);
        s->writeBoolean(SN::RememberPosition, true);
        s->writeBoolean(SN::ShowYearInTitleList, true);
        s->writeInteger(SN::ImageQuality, 1);
        // 0 means no dialling, so the dialog opens on rbOnlineConnectNever with its connection
        // group disabled even though the lines below store dial-up values.
        s->writeInteger(SN::ConnectWhen, 0);
        s->writeString(SN::DUNEntry, QStringLiteral("Work line"));
        s->writeBoolean(SN::DUNUseDefaults, false);
        s->writeString(SN::DUNUser, QStringLiteral("bob"));
        s->writeString(SN::MailServer, QStringLiteral("mail.example"));
        s->writeString(SN::MailUserID, QStringLiteral("collector"));
        s->writeString(SN::ContributorName, QStringLiteral("Pat Collector"));
        s->writeString(SN::ContributorLink, QStringLiteral("http://pat.example/"));
    }

    // Replaces the text by key events, as a user would. QLineEdit emits textEdited for typing but
    // not for setText, so handlers tied to editing run only this way. The clear comes first
    // because typed keys are inserted into whatever text is there.
    void typeInto(QLineEdit *box, const QString &text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }

    // Delivers a focus-out event directly instead of moving the real focus, so the outcome does
    // not depend on which window is active. sendEvent is synchronous and does not take ownership:
    // the handler has finished on return, and the event can live on the stack.
    static void loseFocus(QWidget *widget)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(widget, &out);
    }
};

// Pairs an object name with a text the user reads. In the first table the text is the button's
// own; in the second it belongs to the label that names the control.
struct Caption
{
    const char *name;
    const char *text;
};

TEST_F(OptionsWidgetTest, TheDialogHasItsSixSheetsEveryControlAndOpensOnDefaults)
{
    openOptions();
    EXPECT_EQ(options->windowTitle(), QStringLiteral("Options"));
    EXPECT_FALSE(options->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(options->windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(options->objectName(), QStringLiteral("frmOptions"));
    // Ends the test here if the named tab widget is not the one the member points to, since the
    // lines below go through options->pcOptions.
    ASSERT_EQ(find<QTabWidget>("pcOptions"), options->pcOptions);
    QStringList sheets;
    for (int i = 0; i < options->pcOptions->count(); ++i)
        sheets << options->pcOptions->tabText(i);
    EXPECT_EQ(sheets, (QStringList{"Defaults", "Display", "Parental Control", "Online", "Loaning", "Utilities"}));
    // Index 2 is the third tab, "Parental Control" in the list above, so the caption and the page
    // behind it are checked to belong together.
    EXPECT_EQ(options->pcOptions->widget(2), find<QWidget>("tsParental"));
    EXPECT_EQ(options->pcOptions->currentWidget(), options->tsDefaults);
    EXPECT_TRUE(find<QPushButton>("btnOK")->isDefault());
    EXPECT_EQ(options->btnOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(find<QPushButton>("btnCancel")->text(), QStringLiteral("Cancel"));

    const Caption captions[] = {
        {"cbxRememberScreenLayout", "Remember screen layout"},
        {"cbxShowYearInList", "Show production year in title list"},
        {"rbDisplayImageQualityLow", "&Low (~20 K per DVD)"},
        {"rbDisplayImageQualityMedium", "&Medium (~80 K per DVD)"},
        {"rbDisplayImageQualityHigh", "&High (~200 K per DVD)"},
        {"cbxPCAdultTitleDefinitionGenre", "Or has 'Adult' genre"},
        {"rbPCHideAdult", "&Forbid adult titles"},
        {"rbPCShowAdult", "&Allow adult titles"},
        {"cbxPCHideInListing", "Hide adult titles in online listing"},
        {"cbxPCHideInCollection", "&Hide adult titles in collection at startup"},
        {"btnPCChangePassword", "Change Parental Control &Password..."},
        {"btnPCRemovePassword", "&Remove Parental Control"},
        {"rbOnlineConnectNever", "I will establish the Internet Connection"},
        {"rbOnlineConnectAuto", "Use Dial-Up Networking:"},
        {"cbxIncreaseLoanPeriodOnWeekend", "Push default due date to avoid weekend"},
        {"btnResetPCPassword", "&Reset Parental Control Password"},
    };
    for (const Caption &c : captions) {
        // The null check lets the loop go on to the remaining captions when a name yields no
        // button.
        if (auto *button = find<QAbstractButton>(c.name)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(c.text)) << c.name;
        }
    }

    const Caption labels[] = {
        {"cmbDefaultRegion", "Region:"},
        {"cbOnlineDUNEntries", "Connection:"},
        {"ebxOnlineDUNUserName", "Username:"},
        {"ebxOnlineDUNPassword", "Password:"},
        {"ebxOnlineMailServer", "Mail Server:"},
        {"ebxOnlineMailUserID", "User ID:"},
        {"ebxOnlineContributionName", "Name:"},
        {"ebxOnlineContributionLink", "Hyperlink:"},
        {"seMaxRenters", "Number of renters to keep in frequent renters list:"},
        {"seStandardLoanPeriod", "Standard loan period (days):"},
    };
    // Searches by the label's text and compares the name of the control found, so a label attached
    // to the wrong field fails even if both exist.
    for (const Caption &c : labels)
        EXPECT_EQ(controlLabelled(options.get(), QString::fromUtf8(c.text)), QString::fromLatin1(c.name)) << c.text;
    QStringList groups;
    for (const QGroupBox *group : options->findChildren<QGroupBox *>())
        groups << group->title();
    // Asks only whether these titles occur; the collected list may hold other group boxes too, in
    // whatever order findChildren returns them.
    for (const char *title : {"DVD Cover Image Quality", "Adult Title Definition", "DVD Profile Contribution"})
        EXPECT_TRUE(groups.contains(QLatin1String(title))) << title;

    // Lists the captions in index order. The order matters because the index is what gets saved:
    // button(1) of rgActorNameFormat, "Last, First Middle", is stored as DefaultANF 1.
    const auto items = [](TRadioGroup *group) {
        QStringList texts;
        for (int i = 0; i < group->count(); ++i)
            texts << group->button(i)->text();
        return texts;
    };
    EXPECT_EQ(find<TRadioGroup>("rgActorNameFormat")->title(), QStringLiteral("Actor Name Format"));
    EXPECT_EQ(items(options->rgActorNameFormat), (QStringList{"First Middle Last", "Last, First Middle"}));
    EXPECT_EQ(find<TRadioGroup>("rgPCAdultDefinitionMPAA")->title(), QStringLiteral("MPAA Rating"));
    EXPECT_EQ(items(options->rgPCAdultDefinitionMPAA),
              (QStringList{"None", "Adult", "Adult or NC-17", "Adult or Not Rated", "Adult, NC-17, or Not Rated"}));
    EXPECT_EQ(find<TRadioGroup>("rgOnlineConnectWhen")->title(), QStringLiteral("Establish Connection"));
    EXPECT_EQ(items(options->rgOnlineConnectWhen), (QStringList{"At &startup", "When first &needed"}));

    QStringList regions;
    for (int i = 0; i < find<QComboBox>("cmbDefaultRegion")->count(); ++i)
        regions << options->cmbDefaultRegion->itemText(i);
    // The order must match as well as the names, because the combo's index is the stored region:
    // choosing index 6 stores DefaultRegion 6.
    EXPECT_EQ(regions, Vocabulary::RegionNames());
    EXPECT_EQ(find<QLineEdit>("ebxOnlineDUNPassword")->echoMode(), QLineEdit::Password);
    for (const char *name : {"cbOnlineDUNEntries", "ebxOnlineDUNUserName", "ebxOnlineMailServer", "ebxOnlineMailUserID",
                             "ebxOnlineContributionName", "ebxOnlineContributionLink"})
        find<QWidget>(name);
    for (const char *name : {"seMaxRenters", "seStandardLoanPeriod"}) {
        auto *box = find<TNumberBox>(name);
        ASSERT_NE(box, nullptr);
        // These limits are the ones typed values are brought back to further down: 25 becomes 20
        // and -3 becomes 0.
        EXPECT_EQ(box->minimum(), 0) << name;
        EXPECT_EQ(box->maximum(), 20) << name;
    }
}

// Order carries this test. The store is filled, the window reads it, and then two values are
// changed in the window alone. Showing 11 instead of the stored 7 proves that the dialog takes its
// values from the window's settings and does not read the store again.
TEST_F(OptionsWidgetTest, TheControlsShowTheMainWindowsValuesInMemory)
{
    storeEverything();
    openWindow();
    w->settings().maxRenters = 11;  // in memory only: the dialog shows this one
    w->settings().mailServer = QStringLiteral("memory.example");
    openOptions();
    EXPECT_EQ(options->cmbDefaultRegion->currentIndex(), 4);
    EXPECT_EQ(options->rgActorNameFormat->itemIndex(), 1);
    EXPECT_EQ(options->seMaxRenters->value(), 11);
    EXPECT_EQ(options->seStandardLoanPeriod->value(), 12);
    EXPECT_FALSE(options->cbxIncreaseLoanPeriodOnWeekend->isChecked());
    EXPECT_TRUE(options->cbxRememberScreenLayout->isChecked());
    EXPECT_TRUE(options->cbxShowYearInList->isChecked());
    EXPECT_TRUE(options->rbDisplayImageQualityMedium->isChecked());
    EXPECT_TRUE(options->rbOnlineConnectNever->isChecked());
    EXPECT_FALSE(options->gbxOnlineConnection->isEnabled());
    EXPECT_EQ(options->ebxOnlineMailServer->text(), QStringLiteral("memory.example"));
    EXPECT_EQ(options->ebxOnlineMailUserID->text(), QStringLiteral("collector"));
    EXPECT_EQ(options->ebxOnlineContributionName->text(), QStringLiteral("Pat Collector"));
    EXPECT_EQ(options->ebxOnlineContributionLink->text(), QStringLiteral("http://pat.example/"));
    EXPECT_FALSE(options->useDefaults());
    // "Work line" is stored as the entry, but with no phone book to list the combo stays empty;
    // the stored name is not added to it.
    EXPECT_EQ(options->cbOnlineDUNEntries->count(), 0);
}

// Compares the whole settings map from before opening with the one after OK, so a value that does
// not survive the trip through its control fails, and so does a key that the save adds or drops.
TEST_F(OptionsWidgetTest, ConfirmingWithoutChangesWritesEveryValueBackUnchanged)
{
    storeEverything();
    // Replaces the values from SetUp, so the parental settings also make the round trip with
    // something other than the fixture's usual values.
    storeParental(QStringLiteral("SECRET"), true, false, 2, false);
    const QMap<QString, QString> before = snapshot();
    openOptions();
    ok();
    EXPECT_TRUE(accepted());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(seam.prompter().shown().empty());
    // Stored as "SECRET" and matched as "secret": the comparison does not depend on case, and the
    // window still holds a usable password after it has read its settings again.
    EXPECT_TRUE(w->settings().pcPassword.matches(QStringLiteral("secret")));
}

// Cancel is judged on two sides. The store must equal its snapshot, and the window's settings must
// still hold 7 and mail.example after the controls were changed to 3 and other.example.
TEST_F(OptionsWidgetTest, CancelWritesNothingAndLeavesTheValuesInMemory)
{
    storeEverything();
    const QMap<QString, QString> before = snapshot();
    openOptions();
    options->seMaxRenters->setValue(3);
    options->cbxRememberScreenLayout->setChecked(false);
    click(options->rbOnlineConnectAuto);
    typeInto(options->ebxOnlineMailServer, QStringLiteral("other.example"));
    click(options->btnCancel);
    EXPECT_FALSE(options->isVisible());
    EXPECT_EQ(options->result(), QDialog::Rejected);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(w->settings().maxRenters, 7);
    EXPECT_EQ(w->settings().mailServer, QStringLiteral("mail.example"));
}

// Checks each value twice, in a fresh read of the store and in the window's own settings, so that
// both the write and the reload after OK are covered.
TEST_F(OptionsWidgetTest, ChangedValuesAreStoredAndReadAgainButTheActorNameFormatWaitsForTheNextStart)
{
    openOptions();
    options->cmbDefaultRegion->setCurrentIndex(6);
    click(options->rgActorNameFormat->button(1));
    // 20 here and 0 on the next line are the two ends of the allowed range, and both must be
    // stored as they are.
    options->seMaxRenters->setValue(20);
    options->seStandardLoanPeriod->setValue(0);
    click(options->cbxIncreaseLoanPeriodOnWeekend);
    click(options->cbxRememberScreenLayout);
    click(options->cbxShowYearInList);
    click(options->rbDisplayImageQualityHigh);
    typeInto(options->ebxOnlineMailServer, QStringLiteral("smtp.example"));
    typeInto(options->ebxOnlineMailUserID, QStringLiteral("me"));
    typeInto(options->ebxOnlineContributionName, QStringLiteral("Sam"));
    typeInto(options->ebxOnlineContributionLink, QStringLiteral("http://sam.example/"));
    ok();
    ASSERT_TRUE(accepted());

    const AppSettings stored = readAllSettings(*store()).settings;
    // The cast gives both pointers the type const AppSettings *, without which the braced list
    // would have no single element type to deduce.
    for (const AppSettings *s : {&stored, const_cast<const AppSettings *>(&w->settings())}) {
        EXPECT_EQ(s->defaultRegion, 6);
        EXPECT_EQ(s->defaultANF, 1);
        EXPECT_EQ(s->maxRenters, 20);
        EXPECT_EQ(s->loanDefaultPeriod, 0);
        EXPECT_FALSE(s->loanIncreaseOnWeekend);
        EXPECT_TRUE(s->rememberPosition);
        EXPECT_TRUE(s->showYearInTitleList);
        EXPECT_EQ(s->imageQuality, 2);
        // Nothing above touched the connection choice, so it is saved as 0, no dialling.
        EXPECT_EQ(s->connectWhen, 0);
        EXPECT_EQ(s->mailServer, QStringLiteral("smtp.example"));
        EXPECT_EQ(s->mailUserID, QStringLiteral("me"));
        EXPECT_EQ(s->contributorName, QStringLiteral("Sam"));
        EXPECT_EQ(s->contributorLink, QStringLiteral("http://sam.example/"));
    }
    // The settings already say 1 while the running window still uses 0: the name format is not
    // applied to the open window. The year flag on the next line does reach the data module at
    // once.
    EXPECT_EQ(w->actorNameFormat(), 0);
    EXPECT_TRUE(db.dataMod().showYearInTitleList());
}

// Gamma is added after the window has run its query, so a count of 3 shows that OK ran it again.
// The current title is checked by UPC, which holds whatever row Beta ends up in.
TEST_F(OptionsWidgetTest, OkRerunsTheCollectionQueryKeepingTheCurrentTitle)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Alpha"));
    db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Beta"));
    openWindow();
    TCollectionQuery &query = db.dataMod().qryCollection();
    query.moveTo(1);
    // Confirms the starting point; if Beta were not current here, the last check would prove
    // nothing about keeping the title.
    ASSERT_EQ(query.currentUpc(), QStringLiteral("0000000002"));
    db.addTitle(QStringLiteral("0000000003"), QStringLiteral("Gamma"));
    openOptions();
    ok();
    ASSERT_TRUE(accepted());
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblTotalDVDs"))->text(), QStringLiteral("3"));
    EXPECT_EQ(query.rowCount(), 3);
    EXPECT_EQ(query.currentUpc(), QStringLiteral("0000000002"));
}

// One stored quality, the button it should check, and what OK writes back. The values 0, 1 and 2
// stand for low, medium and high. A value outside them, such as 5 or -1, checks no button, and OK
// then writes 0.
struct QualityCase
{
    int stored;
    const char *chosen;  // nullptr: none
    int written;
};

class ImageQualityTest : public OptionsWidgetTest, public ::testing::WithParamInterface<QualityCase>
{
};

TEST_P(ImageQualityTest, TheStoredQualityChoosesItsButtonAndOkWritesTheChoice)
{
    store()->writeInteger(SN::ImageQuality, GetParam().stored);
    openOptions();
    // When chosen is null the && stops before the name is compared, so the expected state is false
    // for all three buttons and no null pointer reaches QLatin1String.
    for (QRadioButton *b : {options->rbDisplayImageQualityLow, options->rbDisplayImageQualityMedium,
                            options->rbDisplayImageQualityHigh})
        EXPECT_EQ(b->isChecked(), GetParam().chosen && b->objectName() == QLatin1String(GetParam().chosen))
            << b->objectName().toStdString();
    ok();
    // The fallback -1 is not among the expected results, so a key missing after OK fails instead
    // of passing as 0.
    EXPECT_EQ(store()->readInteger(SN::ImageQuality, -1), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Stored, ImageQualityTest,
                         ::testing::Values(QualityCase{0, "rbDisplayImageQualityLow", 0},
                                           QualityCase{1, "rbDisplayImageQualityMedium", 1},
                                           QualityCase{2, "rbDisplayImageQualityHigh", 2},
                                           QualityCase{5, nullptr, 0}, QualityCase{-1, nullptr, 0}));

// The keys as typed and the number they must end up as. The same number is expected from
// typedValue, from the corrected box and from the store.
struct TypedCase
{
    const char *typed;
    int value;
};

class NumberBoxTest : public OptionsWidgetTest, public ::testing::WithParamInterface<TypedCase>
{
};

// Follows a typed value through three stages. typedValue gives the corrected number while the raw
// text still stands, losing the focus puts that number into the box, and OK stores it.
TEST_P(NumberBoxTest, ATypedValueComesBackIntoRangeWhenTheBoxLosesTheFocus)
{
    openOptions();
    for (TNumberBox *box : {options->seMaxRenters, options->seStandardLoanPeriod}) {
        // Selecting and deleting empties the box before typing. For the case with no keys, this is
        // what makes the box truly empty instead of leaving its default value there.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromUtf8(GetParam().typed));
        EXPECT_EQ(box->typedValue(), GetParam().value);
        loseFocus(box);
        EXPECT_EQ(box->value(), GetParam().value) << box->objectName().toStdString();
        EXPECT_EQ(box->text(), QString::number(GetParam().value));
    }
    ok();
    EXPECT_EQ(store()->readInteger(SN::MaxRenters, -1), GetParam().value);
    EXPECT_EQ(store()->readInteger(SN::LoanDefaultPeriod, -1), GetParam().value);
}

// Values above the range become 20, while negative ones, letters and an empty box become 0. The 25
// case also shows that the box accepts digits past the limit while typing: if it refused the 5,
// the text would be 2 and the result 2, not 20.
INSTANTIATE_TEST_SUITE_P(Typed, NumberBoxTest,
                         ::testing::Values(TypedCase{"9", 9}, TypedCase{"20", 20}, TypedCase{"25", 20},
                                           TypedCase{"400", 20}, TypedCase{"-3", 0}, TypedCase{"abc", 0},
                                           TypedCase{"", 0}));

// Covers the path on which no focus-out event corrects the box first. OK itself has to take up the
// typed text: 35 is stored as 20 and "x" as 0.
TEST_F(OptionsWidgetTest, AValueTypedAndConfirmedWithoutLeavingTheBoxIsBroughtIntoRangeToo)
{
    openOptions();
    options->seMaxRenters->selectAll();
    QTest::keyClicks(options->seMaxRenters, QStringLiteral("35"));
    options->seStandardLoanPeriod->selectAll();
    QTest::keyClicks(options->seStandardLoanPeriod, QStringLiteral("x"));
    // QAbstractButton::click does not move the focus as a mouse press can, so the number box gets
    // no focus-out event before the save.
    options->btnOK->click();
    EXPECT_EQ(store()->readInteger(SN::MaxRenters, -1), 20);
    EXPECT_EQ(store()->readInteger(SN::LoanDefaultPeriod, -1), 0);
}

TEST_F(OptionsWidgetTest, TheConnectionGroupIsEnabledExactlyWhileDialUpIsChosen)
{
    openOptions();
    EXPECT_TRUE(options->rbOnlineConnectNever->isChecked());
    EXPECT_FALSE(options->gbxOnlineConnection->isEnabled());
    click(options->rbOnlineConnectAuto);
    EXPECT_TRUE(options->gbxOnlineConnection->isEnabled());
    // A Qt widget reports itself disabled while an ancestor is, so these checks follow the group's
    // state but also catch a control that is disabled on its own. The list type is spelled out
    // because the four pointers have different classes.
    for (QWidget *c : std::initializer_list<QWidget *>{options->cbOnlineDUNEntries, options->ebxOnlineDUNUserName,
                                                       options->ebxOnlineDUNPassword, options->rgOnlineConnectWhen})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    click(options->rbOnlineConnectNever);
    for (QWidget *c : std::initializer_list<QWidget *>{options->cbOnlineDUNEntries, options->ebxOnlineDUNUserName,
                                                       options->ebxOnlineDUNPassword, options->rgOnlineConnectWhen})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
}

// Switching to dialling, typing a user name and switching back must leave no trace: what counts is
// the choice at the moment of OK, and with "never" chosen the dial-up values are not written.
TEST_F(OptionsWidgetTest, WithoutDiallingTheStoredDialUpValuesStayUntouched)
{
    storeEverything();
    // The marker stands in the settings for a password kept in the credential store. If it is
    // still there after OK, the save left the password alone.
    store()->writeString(SN::DUNPass, DialUpPassword::Marker);
    openOptions();
    click(options->rbOnlineConnectAuto);
    QTest::keyClicks(options->ebxOnlineDUNUserName, QStringLiteral("typed"));
    click(options->rbOnlineConnectNever);
    ok();
    ASSERT_TRUE(accepted());
    const auto s = store();
    EXPECT_EQ(s->readInteger(SN::ConnectWhen, -1), 0);
    EXPECT_EQ(s->readString(SN::DUNEntry), QStringLiteral("Work line"));
    // The fallback is true, so this fails if the save removed the key as well as if it changed the
    // value.
    EXPECT_FALSE(s->readBoolean(SN::DUNUseDefaults, true));
    EXPECT_EQ(s->readString(SN::DUNUser), QStringLiteral("bob"));
    EXPECT_EQ(s->readString(SN::DUNPass), DialUpPassword::Marker);
    EXPECT_TRUE(seam.prompter().shown().empty());
}

// One stored value with the radio button, the index in the "when" group and the written value it
// leads to.
struct ConnectCase
{
    int stored;
    bool dialUp;
    int whenIndex;
    int written;
};

class ConnectWhenTest : public OptionsWidgetTest, public ::testing::WithParamInterface<ConnectCase>
{
};

TEST_P(ConnectWhenTest, TheStoredChoiceIsShownAndWrittenBack)
{
    const auto s = store();
    s->writeInteger(SN::ConnectWhen, GetParam().stored);
    // Names an entry that the empty phone book cannot offer, so the combo selects nothing, and the
    // stored name shows afterwards whether the save wrote the entry.
    s->writeString(SN::DUNEntry, QStringLiteral("Gone"));
    openOptions();
    EXPECT_EQ(options->rbOnlineConnectAuto->isChecked(), GetParam().dialUp);
    EXPECT_EQ(options->rbOnlineConnectNever->isChecked(), !GetParam().dialUp);
    EXPECT_EQ(options->gbxOnlineConnection->isEnabled(), GetParam().dialUp);
    EXPECT_EQ(options->rgOnlineConnectWhen->itemIndex(), GetParam().whenIndex);
    EXPECT_EQ(options->cbOnlineDUNEntries->currentIndex(), -1);
    ok();
    ASSERT_TRUE(accepted());
    EXPECT_EQ(store()->readInteger(SN::ConnectWhen, -1), GetParam().written);
    // With no phone-book entries, dialling stores an empty entry.
    EXPECT_EQ(store()->readString(SN::DUNEntry), GetParam().dialUp ? QString() : QStringLiteral("Gone"));
    // The key was not stored before, so its presence tells whether the save wrote the dial-up
    // settings at all.
    EXPECT_EQ(store()->contains(SN::DUNUseDefaults), GetParam().dialUp);
}

// When dialling, the written value is the index plus one: index 0 gives 1 and index 1 gives 2. An
// unknown 5 is shown as dialling when first needed and saved as 2. For 0 the group still shows
// index 1, but the choice not to dial decides and 0 is written.
INSTANTIATE_TEST_SUITE_P(Stored, ConnectWhenTest,
                         ::testing::Values(ConnectCase{0, false, 1, 0}, ConnectCase{1, true, 0, 1},
                                           ConnectCase{2, true, 1, 2}, ConnectCase{5, true, 1, 2}));

// Reaches the value by clicks instead of from the store: button 0, "At startup", is saved as 1,
// and the window holds the same value after OK.
TEST_F(OptionsWidgetTest, ChoosingAtStartupOrWhenNeededWritesOneOrTwo)
{
    openOptions();
    click(options->rbOnlineConnectAuto);
    click(options->rgOnlineConnectWhen->button(0));
    ok();
    EXPECT_EQ(store()->readInteger(SN::ConnectWhen, -1), 1);
    EXPECT_EQ(w->settings().connectWhen, 1);
}

// A desktop keyring whose prompt the user cancels.
class RefusingCredentials final : public ICredentialStore
{
public:
    // Shared with the test, which compares the prompt with the very text that was thrown.
    static inline const QString Refusal = QStringLiteral("The keyring prompt was dismissed.");
    // Reading finds nothing instead of throwing, so opening the dialog brings no message and the
    // refusal first appears when the password is saved.
    std::optional<QString> read(const QString &) override { return std::nullopt; }
    void write(const QString &, const QString &) override { throw MovaraError(Refusal); }
    void remove(const QString &) override { throw MovaraError(Refusal); }
};

TEST_F(OptionsWidgetTest, WhenTheCredentialStoreRefusesTheDialUpPasswordNothingIsWrittenAndTheDialogStays)
{
    storeEverything();
    const QMap<QString, QString> before = snapshot();
    // Set before openOptions, so that the dialog opened next works with the refusing store.
    credentialStore = [] { return std::make_unique<RefusingCredentials>(); };
    openOptions();
    options->seMaxRenters->setValue(3);
    options->ebxOnlineContributionName->setText(QStringLiteral("Someone Else"));
    click(options->rbOnlineConnectAuto);
    click(options->rgOnlineConnectWhen->button(0));
    options->ebxOnlineDUNUserName->setFocus();
    typeInto(options->ebxOnlineDUNUserName, QStringLiteral("alice"));
    options->ebxOnlineDUNPassword->setFocus();
    typeInto(options->ebxOnlineDUNPassword, QStringLiteral("s3cret"));
    // With the entry's defaults in use the save would not touch the credential store, and the
    // refusal tested here would never be reached.
    ASSERT_FALSE(options->useDefaults());
    ok();
    EXPECT_EQ(seam.prompter().texts(), QStringList{RefusingCredentials::Refusal});
    EXPECT_TRUE(options->isVisible());
    // Even the renter count and contributor name, which have nothing to do with the password, must
    // be unwritten: a refused secret stops the whole save, not just the dial-up part.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(w->settings().maxRenters, 7) << "the window's values are not read again";
}

TEST_F(OptionsWidgetTest, AnUndefinedAdultDefinitionIsRefusedAndNothingIsWritten)
{
    storeEverything();
    const QMap<QString, QString> before = snapshot();
    openOptions();
    // The dialog opens on the Defaults sheet, while the controls clicked below lie on the parental
    // one.
    openParentalSheet();
    options->seMaxRenters->setValue(2);
    click(options->rgPCAdultDefinitionMPAA->button(0));
    // The genre box starts ticked, so this click clears it. Together with the rating "None" at
    // index 0, nothing is left that would define an adult title.
    click(options->cbxPCAdultTitleDefinitionGenre);
    ok();
    EXPECT_EQ(seam.prompter().texts(),
              QStringList{QStringLiteral("Adult definition is invalid.  You must specify a definition.")});
    // front() on an empty list is undefined, so the test must stop here if no message was shown.
    ASSERT_FALSE(seam.prompter().shown().empty());
    EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Error);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(snapshot(), before);

    // Either part alone is a definition.
    click(options->cbxPCAdultTitleDefinitionGenre);
    ok();
    EXPECT_TRUE(accepted());
    EXPECT_EQ(store()->readInteger(SN::PCADMPAA, -1), 0);
    EXPECT_TRUE(store()->readBoolean(SN::PCADGenre, false));
    // The 2 was entered before the refusal and is saved by the second OK, so a refused save keeps
    // the user's other edits in the dialog.
    EXPECT_EQ(store()->readInteger(SN::MaxRenters, -1), 2);
}

TEST_F(OptionsWidgetTest, TheMenuItemAndToolbarButtonOpenTheDialogModallyAndReleaseIt)
{
    openWindow();
    QAction *item = w->command(QStringLiteral("mnuToolsOptions"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), QStringLiteral("&Options..."));
    QWidget *button = w->mainMenu().toolBar()->findChild<QWidget *>(QStringLiteral("tbToolsOptions"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Options"));

    bool seen = false;
    ModalScript script;
    // The answer is queued before the menu item is triggered, because trigger returns only after
    // the modal dialog has closed. The click on OK inside the answer is what ends it.
    script.expect<TfrmOptions>([&](TfrmOptions *d) {
        seen = true;
        EXPECT_TRUE(d->isModal());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Options"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone once the dialog shows";
        d->seMaxRenters->setValue(13);
        click(d->btnOK);
    });
    item->trigger();
    // Without this flag, a dialog that never opened would skip the checks inside the answer
    // unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QLatin1Char('\n')).toStdString();
    // A dialog left behind as a child of the window would still be found here.
    EXPECT_EQ(w->findChild<TfrmOptions *>(), nullptr);
    EXPECT_EQ(store()->readInteger(SN::MaxRenters, -1), 13);
    EXPECT_EQ(w->settings().maxRenters, 13);
}

TEST_F(OptionsWidgetTest, AStoredDialUpPasswordThatCannotBeReadIsSaidAndKept)
{
    // No session bus, so no credential store answers.
    const auto s = store();
    // With dialling chosen, the dialog tries to fetch the stored password as it opens. With 0
    // stored, as in the earlier test, the same marker brings no message.
    s->writeInteger(SN::ConnectWhen, 2);
    s->writeBoolean(SN::DUNUseDefaults, false);
    s->writeString(SN::DUNEntry, QStringLiteral("Work line"));
    s->writeString(SN::DUNUser, QStringLiteral("bob"));
    s->writeString(SN::DUNPass, DialUpPassword::Marker);
    openOptions();
    // The message comes from opening, before any OK. The assertion also protects the front() call
    // below.
    ASSERT_EQ(seam.prompter().shown().size(), 1u);
    EXPECT_TRUE(seam.prompter().texts().front().startsWith(QStringLiteral("The credential store could not be read")));
    EXPECT_EQ(options->ebxOnlineDUNUserName->text(), QStringLiteral("bob"));
    EXPECT_TRUE(options->ebxOnlineDUNPassword->text().isEmpty());
    ok();
    EXPECT_TRUE(accepted());
    // The box is empty because the password could not be read, not because the user cleared it, so
    // OK must keep the marker. Taking the empty box at its word would drop a password that is
    // still in the credential store.
    EXPECT_EQ(store()->readString(SN::DUNPass), DialUpPassword::Marker);
    EXPECT_EQ(store()->readString(SN::DUNUser), QStringLiteral("bob"));
    EXPECT_FALSE(store()->readBoolean(SN::DUNUseDefaults, true));
}

} // namespace
