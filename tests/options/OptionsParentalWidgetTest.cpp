// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "LoopbackHttpServer.h"
#include "OptionsFixture.h"
#include "ServiceFixtures.h"
#include "browser/ParentalSessionSwitch.h"
#include "online/TfrmTransport.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// Drives the parental sheet of the Options dialog through its real widgets and checks where a
// choice lands: the settings file, the window's own settings and the running session, which can
// differ from one another. A test stores parental values first, then opens the window and the
// dialog over them. Password dialogs are answered by steps queued in a ModalScript and message
// boxes by answers queued on the seam's prompter, so both must be queued before the click that
// raises them. The last fixture adds a loopback service, so that a refresh of the online list runs
// from the question to the stored rows.
const QString Secret = QStringLiteral("SECRET");
const QString RefreshQuestion = QStringLiteral(
    "To apply adult rules to online listing, the listing must be refreshed from QMS.\rRefresh the listing now?");

// Keeps one ModalScript for the length of a test, so that a dialog nobody expected is reported at
// the end even when it came up between two steps.
class OptionsParentalTest : public OptionsTest
{
protected:
    // Null until dialogs() is first called. A test that opens no modal dialog of its own can leave
    // it so, and TearDown then has nothing to check.
    std::unique_ptr<ModalScript> script;

    void TearDown() override
    {
        // Checked before the base class destroys the dialog and the window. A step still pending
        // means that an expected dialog did not come up, which the test body alone might miss.
        if (script) {
            EXPECT_TRUE(script->unexpected().isEmpty()) << script->unexpected().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(script->pending(), 0);
        }
        OptionsTest::TearDown();
    }

    // Creates the script on first use. A test may also call it without queuing a step, just to
    // have later dialogs watched.
    ModalScript &dialogs()
    {
        if (!script)
            script = std::make_unique<ModalScript>();
        return *script;
    }

    // The title a rating of 6 makes adult, beside one that nothing hides.
    void addAdultAndFamilyTitles()
    {
        // storeParental sets the adult level to 4 unless told otherwise, so a rating of 2 stays
        // visible and a rating of 6 is hidden.
        CollectionRow family = CatalogueFixture::title(QStringLiteral("0000000001"), QStringLiteral("Family Film"));
        family.setInteger(Col::MPAA_ID, 2);
        CollectionRow adult = CatalogueFixture::title(QStringLiteral("0000000002"), QStringLiteral("Late Show"));
        adult.setInteger(Col::MPAA_ID, 6);
        // storeParental also turns the genre rule on by default. With the genres zeroed, the
        // rating is what separates the two titles.
        for (CollectionRow *row : {&family, &adult})
            for (Col::Index g : {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3})
                row->setInteger(g, 0);
        db.dataMod().insertCollection(family);
        db.dataMod().insertCollection(adult);
    }

    // Counts the rows of the collection query itself, so it follows the session's hiding: 1 with
    // adult titles hidden, 2 without.
    int shownTitles() { return db.dataMod().qryCollection().rowCount(); }

    // Reads through a newly opened store, so it gives what is in the file and not what the window
    // holds in memory. Tests compare the two to tell "in force" from "stored".
    AppSettings stored() { return readAllSettings(*store()).settings; }

    // Types the new password twice (as typed, lower case included) and confirms.
    void changePassword(const QString &first, const QString &second,
                        std::function<void(TfrmChangePassword *)> after = {})
    {
        // Queued before the click below, because the dialog is modal and the click does not return
        // until it has closed. The optional callback runs after OK was pressed, so it can see
        // whether the dialog stayed open, and it must then close it or the test hangs.
        dialogs().expect<TfrmChangePassword>([first, second, after](TfrmChangePassword *d) {
            QTest::keyClicks(d->ebxPass1, first);
            QTest::keyClicks(d->ebxPass2, second);
            click(d->btnOK);
            if (after)
                after(d);
        });
        click(options->btnPCChangePassword);
    }
};

TEST_F(OptionsParentalTest, WithNoPasswordTheSheetOpensWithoutAPrompt)
{
    storeParental(QString(), false, false);
    openOptions();
    EXPECT_FALSE(options->parentalSheetOpened());
    openParentalSheet();
    // The prompter records message boxes. A password dialog would have been caught by the script
    // inside openParentalSheet.
    EXPECT_TRUE(seam.prompter().shown().empty());
}

// A cancelled prompt must not count as an unlocked sheet, nor as a wrong password: no message is
// shown, and choosing the sheet again brings up a second prompt.
TEST_F(OptionsParentalTest, CancellingThePromptGoesBackToDefaultsAndTheNextChoiceAsksAgain)
{
    storeParental(Secret);
    openOptions();
    answerPassword(dialogs(), QString(), false);
    options->pcOptions->setCurrentWidget(options->tsParental);
    EXPECT_EQ(options->pcOptions->currentWidget(), options->tsDefaults);
    EXPECT_FALSE(options->parentalSheetOpened());
    EXPECT_TRUE(seam.prompter().shown().empty());

    // The stored password is SECRET, so this also shows that lower case is accepted.
    answerPassword(dialogs(), QStringLiteral("secret"));
    options->pcOptions->setCurrentWidget(options->tsParental);
    EXPECT_EQ(options->pcOptions->currentWidget(), options->tsParental);
    EXPECT_TRUE(options->parentalSheetOpened());
}

// Unlike a cancel, a wrong password costs a pause and a message before the dialog falls back to
// the Defaults sheet. The pause is read from the seam's clock.
TEST_F(OptionsParentalTest, AWrongPasswordPausesSaysSoAndGoesBackToDefaults)
{
    storeParental(Secret);
    openOptions();
    answerPassword(dialogs(), QStringLiteral("guess"));
    options->pcOptions->setCurrentWidget(options->tsParental);
    EXPECT_EQ(options->pcOptions->currentWidget(), options->tsDefaults);
    EXPECT_EQ(seam.clock().pauses(), std::vector<int>{3000});
    EXPECT_EQ(seam.prompter().texts(), QStringList{QStringLiteral("Incorrect password entered.")});
}

TEST_F(OptionsParentalTest, APasswordTypedInLowerCaseIsAcceptedAndTheSheetStaysOpenForThatOpening)
{
    storeParental(Secret);
    openOptions();
    openParentalSheet(QStringLiteral("sEcReT"));
    options->pcOptions->setCurrentWidget(options->tsOnline);
    options->pcOptions->setCurrentWidget(options->tsParental);  // asks nothing (the script would say)
    EXPECT_EQ(options->pcOptions->currentWidget(), options->tsParental);

    // A new opening asks again.
    options.reset();
    // The window is kept and just the dialog is built anew, so this shows that the unlocked state
    // belongs to the dialog and ends with it.
    openOptions();
    answerPassword(dialogs(), QString(), false);
    options->pcOptions->setCurrentWidget(options->tsParental);
    EXPECT_EQ(options->pcOptions->currentWidget(), options->tsDefaults);
}

// The two stored flags, and whether the sheet should show them as Forbid.
struct FillCase
{
    bool hic;
    bool hiol;
    bool forbid;
};

class ParentalFillTest : public OptionsParentalTest, public ::testing::WithParamInterface<FillCase>
{
};

// Two flags map onto one radio choice and two boxes. With hic set and hiol clear the sheet shows
// Allow with the collection box ticked; with both set it shows Forbid, and the boxes are clear and
// disabled although the flags are on.
TEST_P(ParentalFillTest, ForbidWhenBothFlagsAreSetElseAllowWithTheFlagsInTheBoxes)
{
    // Level 3 and no genre rule differ from the helper's defaults of 4 and true, so the last two
    // checks show that the definition is filled from the file.
    storeParental(QString(), GetParam().hic, GetParam().hiol, 3, false);
    openOptions();
    EXPECT_EQ(options->rbPCHideAdult->isChecked(), GetParam().forbid);
    EXPECT_EQ(options->rbPCShowAdult->isChecked(), !GetParam().forbid);
    EXPECT_EQ(options->cbxPCHideInCollection->isChecked(), !GetParam().forbid && GetParam().hic);
    EXPECT_EQ(options->cbxPCHideInListing->isChecked(), !GetParam().forbid && GetParam().hiol);
    EXPECT_EQ(options->cbxPCHideInCollection->isEnabled(), !GetParam().forbid);
    EXPECT_EQ(options->cbxPCHideInListing->isEnabled(), !GetParam().forbid);
    EXPECT_EQ(options->rgPCAdultDefinitionMPAA->itemIndex(), 3);
    EXPECT_FALSE(options->cbxPCAdultTitleDefinitionGenre->isChecked());
}

// The four combinations of two flags; Forbid is expected for just one of them.
INSTANTIATE_TEST_SUITE_P(Flags, ParentalFillTest,
                         ::testing::Values(FillCase{true, true, true}, FillCase{true, false, false},
                                           FillCase{false, true, false}, FillCase{false, false, false}));

// Goes through the mapping in the other direction, from widgets to flags, once for Allow and once
// for Forbid, with a reopened dialog in between to show that the first result is read back
// correctly.
TEST_F(OptionsParentalTest, ForbidSetsBothFlagsAndAllowTakesThemFromTheBoxes)
{
    storeParental(QString(), true, true);
    openOptions();
    openParentalSheet();
    click(options->rbPCShowAdult);
    EXPECT_TRUE(options->cbxPCHideInListing->isEnabled());
    EXPECT_TRUE(options->cbxPCHideInCollection->isEnabled());
    // The boxes start clear because the sheet was filled from Forbid, so this one click ticks the
    // listing box and leaves the collection box clear: HIOL on, HIC off.
    click(options->cbxPCHideInListing);
    click(options->rgPCAdultDefinitionMPAA->button(2));
    // The genre rule was stored as on, so the click turns it off. Level 2 keeps the adult
    // definition valid without it.
    click(options->cbxPCAdultTitleDefinitionGenre);
    // No step is queued; the script is created so that an unexpected modal dialog during OK is
    // reported.
    dialogs();
    seam.prompter().answerNo();  // the online-list question
    ok();
    ASSERT_TRUE(accepted());
    AppSettings s = stored();
    EXPECT_FALSE(s.pcHIC);
    EXPECT_TRUE(s.pcHIOL);
    EXPECT_EQ(s.pcADMPAA, 2);
    EXPECT_FALSE(s.pcADGenre);
    // OK has to update the window's copy as well as the file.
    EXPECT_EQ(w->settings().pcADMPAA, 2);

    options.reset();
    openOptions();
    openParentalSheet();
    EXPECT_TRUE(options->rbPCShowAdult->isChecked());
    click(options->rbPCHideAdult);
    EXPECT_FALSE(options->cbxPCHideInListing->isEnabled());
    EXPECT_FALSE(options->cbxPCHideInCollection->isEnabled());
    // Forbid hides the online listing again, so OK raises the refresh question a second time and
    // needs another answer.
    seam.prompter().answerNo();
    ok();
    ASSERT_TRUE(accepted());
    s = stored();
    EXPECT_TRUE(s.pcHIC);
    EXPECT_TRUE(s.pcHIOL);
    // Written with a matching check value: nothing was reset on reading.
    EXPECT_FALSE(readAllSettings(*store()).parentalReset);
}

// Follows a new password through three stages: refused on a mismatch, in force in the window once
// both boxes agree, and in the file after OK on the Options dialog.
TEST_F(OptionsParentalTest, AMismatchIsSaidAndTheNewPasswordIsInForceAtOnceButStoredOnlyOnOk)
{
    storeParental(Secret);
    openOptions();
    openParentalSheet(Secret);
    bool mismatchSeen = false;
    changePassword(QStringLiteral("new"), QStringLiteral("nex"), [&](TfrmChangePassword *d) {
        // Kept in a flag and checked after the dialog has closed, which also proves that the
        // callback ran.
        mismatchSeen = d->isVisible() && d->focusWidget() == d->ebxPass1;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Change Password"));
        EXPECT_EQ(controlLabelled(d, QStringLiteral("Enter new password:")), QStringLiteral("ebxPass1"));
        EXPECT_EQ(controlLabelled(d, QStringLiteral("Verify new password:")), QStringLiteral("ebxPass2"));
        EXPECT_EQ(d->ebxPass2->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(d->btnOK->isDefault());
        // Typed as "new"; the box itself turns the text into capitals.
        EXPECT_EQ(d->ebxPass1->text(), QStringLiteral("NEW"));
        EXPECT_EQ(seam.prompter().texts(), QStringList{QStringLiteral("Password verification does not match.")});
        EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Error);
        // The first box keeps its text after a mismatch, so retyping the second is enough for OK
        // to succeed.
        d->ebxPass2->clear();
        QTest::keyClicks(d->ebxPass2, QStringLiteral("new"));
        click(d->btnOK);
    });
    EXPECT_TRUE(mismatchSeen);
    EXPECT_TRUE(w->settings().pcPassword.matches(QStringLiteral("NEW")));
    EXPECT_TRUE(stored().pcPassword.matches(Secret)) << "not written before OK";

    // storeParental left the listing hidden and the sheet was opened, so OK asks about the online
    // list.
    seam.prompter().answerNo();
    ok();
    ASSERT_TRUE(accepted());
    EXPECT_TRUE(stored().pcPassword.matches(QStringLiteral("new")));
    EXPECT_FALSE(readAllSettings(*store()).parentalReset);
}

// Cancel does not take back a password already confirmed in its own dialog: the window goes on
// with OTHER while the file still holds the old one.
TEST_F(OptionsParentalTest, ANewPasswordStaysInForceForTheRunWhenTheDialogIsCancelled)
{
    storeParental(Secret);
    openOptions();
    openParentalSheet(Secret);
    changePassword(QStringLiteral("other"), QStringLiteral("other"));
    click(options->btnCancel);
    EXPECT_TRUE(w->settings().pcPassword.matches(QStringLiteral("OTHER")));
    EXPECT_TRUE(stored().pcPassword.matches(Secret));
}

// Checks the new password where it is next needed, at the menu command that switches session
// control off, and not just by comparing stored values.
TEST_F(OptionsParentalTest, ANewPasswordTypedInLowerCaseIsAskedForLaterInAnyCase)
{
    storeParental(Secret, true, true);
    addAdultAndFamilyTitles();
    openAndActivate();
    ASSERT_TRUE(w->parentalSession().sessionOn());
    openOptions();
    openParentalSheet(Secret);
    changePassword(QStringLiteral("lower"), QStringLiteral("lower"));
    seam.prompter().answerNo();
    ok();
    ASSERT_TRUE(accepted());

    // Typed in mixed case against a password entered in lower case. If it were refused, the
    // session would stay on and one title would remain hidden.
    answerPassword(dialogs(), QStringLiteral("LoWeR"));
    w->command(QStringLiteral("mnuToolsPCEnableDisable"))->trigger();
    EXPECT_FALSE(w->parentalSession().sessionOn());
    EXPECT_EQ(shownTitles(), 2);
}

TEST_F(OptionsParentalTest, AnEmptyNewPasswordAsksAndNoKeepsTheDialogOpen)
{
    storeParental(Secret);
    openOptions();
    openParentalSheet(Secret);
    bool stillOpen = false;
    seam.prompter().answerNo();
    changePassword(QString(), QString(), [&](TfrmChangePassword *d) {
        stillOpen = d->isVisible();
        // After No the password dialog is still open, so it has to be closed here for
        // changePassword to return.
        click(d->btnCancel);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(seam.prompter().texts(), QStringList{QStringLiteral("No password specified.  Remove parental control?")});
    EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Warning);
    EXPECT_EQ(seam.prompter().shown().front().buttons, MessageButtons::YesNo);
    EXPECT_TRUE(w->settings().pcPassword.matches(Secret));
    EXPECT_TRUE(stored().pcPassword.matches(Secret));
}

// An empty password answered with Yes acts as a removal: the file is written without waiting for
// OK, both flags are cleared, and the sheet switches to Allow with clear, enabled boxes.
TEST_F(OptionsParentalTest, AnEmptyNewPasswordConfirmedRemovesParentalControlAtOnce)
{
    storeParental(Secret, true, true);
    openOptions();
    openParentalSheet(Secret);
    seam.prompter().answerYes();
    changePassword(QString(), QString());
    EXPECT_TRUE(w->settings().pcPassword.isEmpty());
    EXPECT_TRUE(options->rbPCShowAdult->isChecked());
    EXPECT_FALSE(options->cbxPCHideInListing->isChecked());
    EXPECT_FALSE(options->cbxPCHideInCollection->isChecked());
    EXPECT_TRUE(options->cbxPCHideInListing->isEnabled());
    const SettingsReadResult read = readAllSettings(*store());
    // The parental values must still pass their check on reading. Otherwise the cleared flags
    // could come from a reset and not from the removal.
    EXPECT_FALSE(read.parentalReset);
    EXPECT_TRUE(read.settings.pcPassword.isEmpty());
    EXPECT_FALSE(read.settings.pcHIC);
    EXPECT_FALSE(read.settings.pcHIOL);
}

TEST_F(OptionsParentalTest, RemoveAsksFirstAndNoChangesNothing)
{
    storeParental(Secret);
    // Taken before the dialog opens and compared as a whole, so a change to any setting would
    // show, not just to the parental ones.
    const QMap<QString, QString> before = snapshot();
    openOptions();
    openParentalSheet(Secret);
    seam.prompter().answerNo();
    click(options->btnPCRemovePassword);
    EXPECT_EQ(seam.prompter().texts(), QStringList{QStringLiteral("Remove parental control?  Are you sure?")});
    EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Warning);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(options->rbPCHideAdult->isChecked());
    EXPECT_TRUE(w->settings().pcPassword.matches(Secret));
}

// Removal changes the stored settings but not the running session. The adult title stays hidden
// until the menu command switches control off, which then needs no password.
TEST_F(OptionsParentalTest, RemovingLeavesTheSessionHidingOnAndSwitchingItOffThenAsksNothing)
{
    storeParental(Secret, true, true);
    addAdultAndFamilyTitles();
    openAndActivate();
    ASSERT_EQ(shownTitles(), 1);
    openOptions();
    openParentalSheet(Secret);
    seam.prompter().answerYes();
    click(options->btnPCRemovePassword);
    // Written at once: a Cancel now would keep it.
    EXPECT_TRUE(stored().pcPassword.isEmpty());
    EXPECT_FALSE(stored().pcHIC);
    ok();  // PCHIOL is off: no question about the online list
    ASSERT_TRUE(accepted());
    // The one text is the removal question. The count is checked again at the end to show that the
    // menu command raised no message either.
    EXPECT_EQ(seam.prompter().texts().size(), 1);
    EXPECT_TRUE(w->parentalSession().sessionOn());
    EXPECT_TRUE(w->parentalSession().collectionHiding());
    EXPECT_EQ(shownTitles(), 1);

    dialogs();  // any password prompt would be unexpected
    w->command(QStringLiteral("mnuToolsPCEnableDisable"))->trigger();
    EXPECT_FALSE(w->parentalSession().sessionOn());
    EXPECT_EQ(shownTitles(), 2);
    EXPECT_EQ(seam.prompter().texts().size(), 1);
}

// Reset sits on the Utilities sheet and works without unlocking the parental one. It replaces the
// password with the one stored under FactoryPassword and leaves the hiding flags alone.
TEST_F(OptionsParentalTest, ResetNeedsNoPasswordAsksAndWritesTheFactoryPasswordAtOnce)
{
    // The two flags differ, so a reset that cleared, set or swapped them would be noticed below.
    storeParental(Secret, false, true);
    const QMap<QString, QString> before = snapshot();
    openOptions();
    options->pcOptions->setCurrentWidget(options->tsUtilities);
    seam.prompter().answerNo();
    click(options->btnResetPCPassword);
    EXPECT_EQ(seam.prompter().texts(), QStringList{QStringLiteral("Reset parental control password to system default?")});
    EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Confirmation);
    EXPECT_EQ(snapshot(), before);

    seam.prompter().answerYes();
    click(options->btnResetPCPassword);
    EXPECT_TRUE(w->settings().pcPassword.matches(Factory));
    const SettingsReadResult read = readAllSettings(*store());
    EXPECT_FALSE(read.parentalReset);
    EXPECT_TRUE(read.settings.pcPassword.matches(Factory.toLower()));
    EXPECT_FALSE(read.settings.pcHIC);
    EXPECT_TRUE(read.settings.pcHIOL);
    EXPECT_FALSE(options->parentalSheetOpened());
}

// One way of reaching OK, and whether the refresh question should follow. The name becomes the
// test's suffix.
struct QuestionCase
{
    const char *name;
    bool openSheet;
    bool forbid;   // else allow with both boxes clear
    bool asked;
};

class OnlineListQuestionTest : public OptionsParentalTest, public ::testing::WithParamInterface<QuestionCase>
{
};

// Both conditions are needed. With the listing hidden but the sheet unopened, OK closes without
// asking.
TEST_P(OnlineListQuestionTest, AskedOnlyWhenTheSheetWasOpenedAndTheOnlineListIsHidden)
{
    // No password is stored, so the sheet can be opened without a prompt. The same value goes into
    // both flags, which fills the sheet as Forbid or as Allow with clear boxes.
    storeParental(QString(), GetParam().forbid, GetParam().forbid);
    openOptions();
    if (GetParam().openSheet)
        openParentalSheet();
    if (GetParam().asked)
        seam.prompter().answerNo();
    ok();
    EXPECT_TRUE(accepted());
    const QStringList expected = GetParam().asked ? QStringList{RefreshQuestion} : QStringList{};
    EXPECT_EQ(seam.prompter().texts(), expected);
    // Guarded because the list of shown messages is empty in the other cases and has no front
    // element.
    if (GetParam().asked) {
        EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Confirmation);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OnlineListQuestionTest,
                         ::testing::Values(QuestionCase{"OpenedAndHidden", true, true, true},
                                           QuestionCase{"OpenedNotHidden", true, false, false},
                                           QuestionCase{"NotOpenedHidden", false, true, false}),
                         [](const ::testing::TestParamInfo<QuestionCase> &info) { return std::string(info.param.name); });

// Yes to the online-list question fetches the list from a loopback service.
class OnlineListRefreshTest : public OptionsParentalTest
{
protected:
    // The order of these members matters: each path or service is built from the one before it,
    // and destruction in reverse stops the server before its directory is removed.
    QTemporaryDir serviceDir;
    QString root = serviceDir.path() + QLatin1Char('/');
    Fixtures::ServiceTree service{root};
    std::unique_ptr<LoopbackHttpServer> server = std::make_unique<LoopbackHttpServer>(root);
    // The window is given a pointer to this. TearDown destroys the window first, so the pointer
    // does not outlive its target.
    TfrmTransport transport;

    void SetUp() override
    {
        // Nothing is hidden at first, so the rules the refresh applies can come only from the
        // click on Forbid below.
        storeParental(QString(), false, false);
        store()->writeString(InstallationKeys::ServiceBaseAddress, server->baseAddress());
        db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Alpha"));
        openWindow();
        w->attachTransport(&transport);
        // An old row that tells the outcomes apart: a successful refresh replaces it, a failed one
        // leaves it in place.
        db.dataMod().insertOnlineList(OnlineListRow{QStringLiteral("9999999999"), QStringLiteral("Old"), 0, {}, {}});
        // Added behind the window's back: only a rerun of the query counts it.
        db.addTitle(QStringLiteral("0000000002"), QStringLiteral("Beta"));
        openOptions();
        openParentalSheet();
        // Leaves the dialog ready for OK with the Yes already queued. The tests differ just in
        // what the service offers.
        click(options->rbPCHideAdult);
        seam.prompter().answerYes();
    }
    void TearDown() override
    {
        // The window goes first, while the server it may talk to is still there.
        OptionsParentalTest::TearDown();
        server.reset();
    }

    QString totalShown() { return w->findChild<QLabel *>(QStringLiteral("lblTotalDVDs"))->text(); }
};

// Of three entries one survives: 0000000102 falls to its rating of 6 against level 4, and
// 0000000103 to its adult genre. A count of 1 together with a found 0000000101 also shows that the
// old row is gone.
TEST_F(OnlineListRefreshTest, YesRefreshesTheListUnderTheNewRulesAndCloses)
{
    Fixtures::ProfileList list;
    list.entries.append({"0000000101", "Cartoon", "2001", 40000.5, 2, 0});
    list.entries.append({"0000000102", "Rated Adult", "2001", 40000.5, 6, 0});
    list.entries.append({"0000000103", "Adult Genre", "2001", 40000.5, 2, 1});
    service.writeProfileList(list);
    ok();
    ASSERT_TRUE(accepted());
    EXPECT_EQ(db.dataMod().onlineListCount(), 1);
    EXPECT_TRUE(db.dataMod().findOnlineList(QStringLiteral("0000000101")).has_value());
    // The label read 1 when the window was opened; 2 means that the collection query ran again and
    // found Beta.
    EXPECT_EQ(totalShown(), QStringLiteral("2"));
    EXPECT_FALSE(transport.isVisible());
}

// The settings are written before the refresh is tried, so a failure leaves them in force. The
// dialog stays open, the old online row remains, and the label still reads 1 because the query was
// not rerun.
TEST_F(OnlineListRefreshTest, AFailedRefreshKeepsTheDialogOpenWithTheSettingsWrittenAndNoRerun)
{
    ok();  // the service has no list
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(seam.prompter().texts(), (QStringList{RefreshQuestion, "The profile list could not be retrieved from QMS.\r"
                                                                    "The server 127.0.0.1 answered \"404 File not found\" when asked for \"dvds.dod\"."}));
    EXPECT_TRUE(stored().pcHIOL);
    EXPECT_TRUE(w->settings().pcHIOL);
    EXPECT_EQ(db.dataMod().onlineListCount(), 1);
    EXPECT_EQ(totalShown(), QStringLiteral("1"));
}

} // namespace
