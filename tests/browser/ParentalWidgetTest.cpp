// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "BrowserFixture.h"
#include "browser/AskParentalPassword.h"
#include "browser/CollectionQueryBuilder.h"
#include "browser/ParentalSessionSwitch.h"
#include "browser/TfrmPassword.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Drives the main window through parental control: whether a session starts with it on, how the
// menu item switches it, and which titles the list then shows. P1 is an ordinary title and P2 an
// adult one, so P2's presence in the list tells whether hiding works. Tests that meet the password
// dialog queue their answer with answerPassword() before they trigger the menu item. Messages and
// pauses are read back from the fixture's seam, and the last test builds its own window and data
// module to follow start-up.
class ParentalTest : public BrowserTest
{
protected:
    void SetUp() override
    {
        addTitle(QStringLiteral("P1"), QStringLiteral("Family Film"));
        CollectionRow adult = CatalogueFixture::title(QStringLiteral("P2"), QStringLiteral("Late Show"));
        adult.setInteger(Col::MPAA_ID, 6);
        // With the genres at 0, P2 is hidden for its MPAA value alone.
        // TheDefinitionIsReadAtEachRun depends on this: once pcADMPAA is 0, nothing else may hide
        // P2.
        for (Col::Index g : {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3})
            adult.setInteger(g, 0);
        db.dataMod().insertCollection(adult);
    }

    QAction *menuItem() { return w->command(QStringLiteral("mnuToolsPCEnableDisable")); }

    // Answers the next password dialog: types `text`, then OK or Cancel.
    // `seen` records what the dialog showed.
    struct Seen
    {
        // Stays false if no dialog was found, so the defaults of the other fields cannot pass for
        // something observed.
        bool shown = false;
        QString caption, prompt;
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        bool okIsDefault = false;
    };
    void answerPassword(const QString &text, bool ok, Seen *seen = nullptr)
    {
        // Must be queued before the menu item is triggered: trigger() returns only after the modal
        // dialog has closed, and the timer fires inside the dialog's event loop. By then this
        // function has returned, hence the captures by value. Seen is captured as a pointer, so
        // the caller's object has to live until the dialog is answered.
        QTimer::singleShot(0, [=] {
            auto *dialog = qobject_cast<TfrmPassword *>(QApplication::activeModalWidget());
            // Returns before the lookups below would go through a null pointer; the failure is
            // still recorded for the running test.
            if (!dialog) {
                ADD_FAILURE() << "no password dialog";
                return;
            }
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("ebxPassword"));
            auto *okButton = dialog->findChild<QPushButton *>(QStringLiteral("bbtnOK"));
            if (seen) {
                seen->shown = true;
                seen->caption = dialog->windowTitle();
                seen->prompt = dialog->findChild<QLabel *>(QStringLiteral("lblPassword"))->text();
                seen->echo = edit->echoMode();
                seen->okIsDefault = okButton->isDefault();
            }
            QTest::keyClicks(edit, text);
            QTest::mouseClick(ok ? okButton : dialog->findChild<QPushButton *>(QStringLiteral("bbtnCancel")),
                              Qt::LeftButton);
        });
    }
};

TEST_F(ParentalTest, WithAPasswordTheSessionStartsOnAndHidesAdultTitles)
{
    openAndActivate(QStringLiteral("SECRET"));
    EXPECT_TRUE(w->parentalSession().sessionOn());
    EXPECT_TRUE(w->parentalSession().collectionHiding());
    EXPECT_EQ(menuItem()->text(), QStringLiteral("Disable &Parental Control for Session..."));
    EXPECT_TRUE(menuItem()->isEnabled());
    EXPECT_EQ(shownUpcs(), list({"P1"}));
    // The total counts hidden titles as well: 2 in the collection, 1 of them listed.
    EXPECT_EQ(label("lblTotalDVDs"), QStringLiteral("2"));
    EXPECT_EQ(label("lblFilteredDVDs"), QStringLiteral("1"));
    // P2 has no genre and cannot show that genres are excluded too, so the query's text is checked
    // for it.
    EXPECT_TRUE(db.dataMod().collectionQueryLines().contains(QStringLiteral("(COLLECTION.GENRE_ID2 <>3) AND")));
}

TEST_F(ParentalTest, WithoutAPasswordTheSwitchAsksNothingEitherWay)
{
    openAndActivate();
    EXPECT_FALSE(w->parentalSession().sessionOn());
    EXPECT_EQ(menuItem()->text(), QStringLiteral("Enable &Parental Control for Session..."));
    EXPECT_EQ(shownUpcs(), list({"P1", "P2"}));
    menuItem()->trigger();
    EXPECT_TRUE(w->parentalSession().sessionOn());
    EXPECT_EQ(shownUpcs(), list({"P1"}));
    EXPECT_EQ(menuItem()->text(), QStringLiteral("Disable &Parental Control for Session..."));
    menuItem()->trigger();
    EXPECT_FALSE(w->parentalSession().sessionOn());
    EXPECT_EQ(shownUpcs(), list({"P1", "P2"}));
    // Neither switching on nor switching off may have produced a message.
    EXPECT_TRUE(seam.prompter().shown().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ParentalTest, APasswordTypedInLowerCaseSwitchesTheSessionOff)
{
    openAndActivate(QStringLiteral("SECRET"));
    // Made current so that the rerun which brings P2 back can be seen to keep the place in the
    // list.
    query().locate(QStringLiteral("P1"));
    Seen seen;
    answerPassword(QStringLiteral("secret"), true, &seen);
    menuItem()->trigger();
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, QStringLiteral("Enter Password"));
    EXPECT_EQ(seen.prompt, QStringLiteral("Enter the password to continue:"));
    EXPECT_EQ(seen.echo, QLineEdit::Password);
    EXPECT_TRUE(seen.okIsDefault);
    EXPECT_FALSE(w->parentalSession().sessionOn());
    EXPECT_EQ(menuItem()->text(), QStringLiteral("Enable &Parental Control for Session..."));
    EXPECT_EQ(shownUpcs(), list({"P1", "P2"}));
    EXPECT_EQ(query().currentUpc(), QStringLiteral("P1"));
    // The pause and the message belong to a refusal; a right password causes neither.
    EXPECT_TRUE(seam.clock().pauses().empty());
    EXPECT_TRUE(seam.prompter().shown().empty());
}

TEST_F(ParentalTest, AWrongPasswordPausesThreeSecondsAndRefuses)
{
    openAndActivate(QStringLiteral("SECRET"));
    answerPassword(QStringLiteral("guess"), true);
    menuItem()->trigger();
    // Pauses are recorded in milliseconds, and exactly one is expected.
    EXPECT_EQ(seam.clock().pauses(), std::vector<int>{3000});
    ASSERT_EQ(seam.prompter().shown().size(), 1u);
    EXPECT_EQ(seam.prompter().shown().front().text, QStringLiteral("Incorrect password entered."));
    EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Plain);
    // Qt keeps override cursors on a stack, so null means that each one set during the pause was
    // restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->parentalSession().sessionOn());
    EXPECT_EQ(shownUpcs(), list({"P1"}));
}

TEST_F(ParentalTest, CancelRefusesWithoutAWord)
{
    openAndActivate(QStringLiteral("SECRET"));
    // The right password is typed, so Cancel alone can be the reason for the refusal.
    answerPassword(QStringLiteral("SECRET"), false);
    menuItem()->trigger();
    EXPECT_TRUE(w->parentalSession().sessionOn());
    EXPECT_TRUE(seam.prompter().shown().empty());
    EXPECT_TRUE(seam.clock().pauses().empty());
}

TEST_F(ParentalTest, SessionOnWithoutHidingInTheCollection)
{
    open(QStringLiteral("SECRET"));
    // Set between open() and show(), so that the first activation already works with it. The
    // session is on all the same; pcHIC decides only whether the collection hides titles.
    w->settings().pcHIC = false;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_TRUE(w->parentalSession().sessionOn());
    EXPECT_FALSE(w->parentalSession().collectionHiding());
    EXPECT_EQ(shownUpcs(), list({"P1", "P2"}));
}

TEST_F(ParentalTest, AskWithoutAPasswordShowsNothing)
{
    openAndActivate();
    // No answer is queued here: the call has to say yes at once, as a modal dialog would wait with
    // nobody to close it.
    EXPECT_TRUE(AskParentalPassword(ParentalPassword(), w.get()));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ParentalTest, TheDefinitionIsReadAtEachRun)
{
    openAndActivate(QStringLiteral("SECRET"));
    w->settings().pcADMPAA = 0;
    // Nothing but the setting has changed, so P2 comes back only if this run builds its conditions
    // from the current settings.
    w->RunCollectionQuery(true);
    EXPECT_EQ(shownUpcs(), list({"P1", "P2"}));
}

// Start-up opens the data module with the statement the first activation
// runs, so the collection is read once, with and without parental control.
TEST_F(ParentalTest, StartUpReadsTheCollectionOnce)
{
    for (const QString &password : {QStringLiteral("SECRET"), QString()}) {
        SCOPED_TRACE(password.toStdString());
        w = std::make_unique<TfrmMain>(db.home().folders(), SettingsStore::openIni(db.home().settingsFile()));
        w->settings().pcPassword = ParentalPassword::fromPlain(password);
        TDataMod dataMod(db.home().path());
        w->attachDataModule(&dataMod);
        // Has to precede create(), which opens the collection with this statement. The row key
        // taken right after create() is the mark to compare with.
        dataMod.setOpeningStatement(CollectionQueryBuilder::atStartUp(w->settings()));
        dataMod.create();
        const TCollectionQuery::RowKey opened = dataMod.qryCollection().currentRowKey();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ASSERT_TRUE(w->firstActivationDone());
        // The fetch value changes when the collection is read again, so an equal one proves that
        // the activation used the rows already there.
        EXPECT_EQ(dataMod.qryCollection().currentRowKey().fetch, opened.fetch) << "read again";
        EXPECT_EQ(dataMod.qryCollection().rowCount(), password.isEmpty() ? 2 : 1);
        EXPECT_EQ(label("lblTotalDVDs"), QStringLiteral("2"));
        // dataMod is local to this round while w is a member. The window has to stop its thread
        // and go first, or it would be left pointing to a destroyed module.
        w->StopQueryThread();
        w.reset();
    }
}

} // namespace
