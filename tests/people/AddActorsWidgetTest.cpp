// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "PeopleDialogFixture.h"
#include "people/TfrmAddActors.h"
#include "people/TfrmAddEditName.h"
#include "people/TfrmRolePlayed.h"

#include <QLabel>
#include <QToolButton>
#include <memory>
#include <optional>

namespace {

const QString Upc = QStringLiteral("0000000001");
const QString Title = QStringLiteral("The Long Night");

class AddActorsTest : public PeopleDialogTest
{
protected:
    // Ids as returned by addActor. These four take the first ids, so tests that add an actor
    // through the dialog expect it as 5, or as 121 after 116 more rows.
    int anna = 0, bob = 0, bea = 0, carl = 0;
    std::unique_ptr<TfrmAddActors> dialog;

    void SetUp() override
    {
        db.addTitle(Upc, Title);
        anna = db.addActor(QStringLiteral("Anna"), QString(), QStringLiteral("Adams"));
        bob = db.addActor(QStringLiteral("Bob"), QString(), QStringLiteral("Baker"));
        bea = db.addActor(QStringLiteral("Bea"), QString(), QStringLiteral("Brown"));
        carl = db.addActor(QStringLiteral("Carl"), QString(), QStringLiteral("Cole"));
    }
    void TearDown() override
    {
        // The dialog was built on dm, so it is destroyed before the base class clears up the
        // fixture.
        dialog.reset();
        PeopleDialogTest::TearDown();
    }

    // Opening starts a transaction if none is running, so a test puts its credits into the
    // database before calling this. showActive is needed for the checks that depend on keyboard
    // focus.
    TfrmAddActors &open()
    {
        dialog = std::make_unique<TfrmAddActors>(dm, Upc, Title);
        showActive(*dialog);
        return *dialog;
    }

    QTableView *actorsGrid() { return child<QTableView>(dialog.get(), "dbgActors"); }
    QTableView *creditsGrid() { return child<QTableView>(dialog.get(), "dbgSelected"); }
    QLineEdit *filterBox() { return child<QLineEdit>(dialog.get(), "ebxActorFilter"); }
    bool enabled(const char *button) { return child<QPushButton>(dialog.get(), button)->isEnabled(); }

    // The credits of the DVD as the dialog shows them: "name|role".
    QStringList shownCredits()
    {
        QStringList rows;
        const QStringList names = column(creditsGrid(), 0), roles = column(creditsGrid(), 1);
        for (int i = 0; i < names.size(); ++i)
            rows << names[i] + QLatin1Char('|') + roles[i];
        return rows;
    }

    // The role dialog answers: what it showed is recorded, `role` is typed.
    struct RoleAsked
    {
        QString caption, title, actor, shownRole;
        bool titleBold = false;
    };
    // Queues the answer, so it has to be called before the click that opens the role dialog. asked
    // is captured by reference and must outlive that click; role is copied. With ok false the text
    // is still typed before Cancel, which shows that a cancelled role is dropped.
    void answerRole(RoleAsked &asked, const QString &role, bool ok = true)
    {
        script.expect<TfrmRolePlayed>([&asked, role, ok](TfrmRolePlayed *d) {
            asked.caption = d->windowTitle();
            auto *title = child<QLabel>(d, "lblTitle");
            asked.title = title->text();
            asked.titleBold = title->font().bold();
            asked.actor = child<QLabel>(d, "lblActorName")->text();
            auto *box = child<QLineEdit>(d, "ebxRolePlayed");
            asked.shownRole = box->text();
            box->setText(role);
            click(d, ok ? "bbtnOK" : "bbtnCancel");
        });
    }
    void answerRole(const QString &role)
    {
        script.expect<TfrmRolePlayed>([role](TfrmRolePlayed *d) {
            child<QLineEdit>(d, "ebxRolePlayed")->setText(role);
            click(d, "bbtnOK");
        });
    }
    // The name dialog answers with these names after recording what it showed.
    struct NamesAsked
    {
        // The actor filter's text at the moment the name dialog is up, which shows whether the
        // filter was emptied before the names were asked for.
        QString caption, first, middle, last, actorFilterWhileOpen;
    };
    void answerNames(NamesAsked &asked, const QString &first, const QString &middle, const QString &last)
    {
        // Looked up now and captured as a pointer, so the assign dialog must already be open when
        // this is called.
        QLineEdit *filter = filterBox();
        script.expect<TfrmAddEditName>([&asked, first, middle, last, filter](TfrmAddEditName *d) {
            asked.caption = d->windowTitle();
            asked.first = child<QLineEdit>(d, "ebxFirst")->text();
            asked.middle = child<QLineEdit>(d, "ebxMiddle")->text();
            asked.last = child<QLineEdit>(d, "ebxLast")->text();
            asked.actorFilterWhileOpen = filter->text();
            child<QLineEdit>(d, "ebxFirst")->setText(first);
            child<QLineEdit>(d, "ebxMiddle")->setText(middle);
            child<QLineEdit>(d, "ebxLast")->setText(last);
            click(d, "bbtnOK");
        });
    }
};

// The filter text "ann" is offered as "Ann", and the typed letter makes it "Anne"; editing Anna
// gives "Annae" in the same way. If the name were selected, or the caret stood before it, the
// results would differ.
TEST_F(AddActorsTest, TheNameDialogsPutTheCaretAfterTheFirstNameSoTypingAddsToIt)
{
    open();
    QString added, edited;
    filterBox()->setText(QStringLiteral("ann"));
    script.expect<TfrmAddEditName>([&added](TfrmAddEditName *d) { typeAfterTheFirstName(d, added); });
    click(dialog.get(), "bbtnAddActor");
    EXPECT_EQ(added, QStringLiteral("Anne"));

    actorsGrid()->selectRow(0);
    script.expect<TfrmAddEditName>([&edited](TfrmAddEditName *d) { typeAfterTheFirstName(d, edited); });
    click(dialog.get(), "bbtnEditActor");
    EXPECT_EQ(edited, QStringLiteral("Annae"));
}

TEST_F(AddActorsTest, ShowsItsControlsAndOpensATransaction)
{
    EXPECT_FALSE(dm.inTransaction());
    open();
    // From here on, what the dialog changes belongs to a transaction that Cancel can take back.
    EXPECT_TRUE(dm.inTransaction());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Assign Actors"));
    EXPECT_TRUE(filterBox()->hasFocus());
    EXPECT_EQ(actorsGrid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Actor Name"));
    EXPECT_EQ(creditsGrid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Role"));
    // Bob Baker stands before Bea Brown, so the list is not sorted by the name it shows. Tests
    // that pick actors by row number rely on this order.
    EXPECT_EQ(column(actorsGrid()), list({"Anna Adams", "Bob Baker", "Bea Brown", "Carl Cole"}));
    EXPECT_EQ(actorsGrid()->selectionBehavior(), QAbstractItemView::SelectRows);
    const std::pair<const char *, const char *> buttons[] = {
        {"bbtnAssign", "&Assign >>"},       {"bbtnRemove", "<< &Remove"},   {"bbtnRolePlayed", "Assign R&ole..."},
        {"bbtnAddActor", "A&dd Actor..."}, {"bbtnEditActor", "&Edit Actor..."}, {"bbtnDeleteActor", "De&lete Actor"},
        {"bbtnOK", "OK"},                   {"bbtnCancel", "Cancel"}};
    for (const auto &[name, text] : buttons)
        EXPECT_EQ(child<QPushButton>(dialog.get(), name)->text(), QString::fromUtf8(text)) << name;
    EXPECT_TRUE(child<QPushButton>(dialog.get(), "bbtnOK")->isDefault());
    EXPECT_EQ(child<QToolButton>(dialog.get(), "sbtnClearFilter")->toolTip(), QStringLiteral("Clear Filter"));
    EXPECT_FALSE(enabled("bbtnDeleteActor"));
    // No credit exists yet, so there is nothing to remove or to give a role to.
    EXPECT_FALSE(enabled("bbtnRemove"));
    EXPECT_FALSE(enabled("bbtnRolePlayed"));
}

TEST_F(AddActorsTest, FilterArrowsPickWithinTheFilteredListAndAssignEmptiesTheFilter)
{
    open();
    // The blanks are trimmed for the filter, which becomes "b", but they stay in the box. Case is
    // ignored: "b" finds Bob Baker and Bea Brown.
    QTest::keyClicks(filterBox(), QStringLiteral(" b "));
    EXPECT_EQ(dm.actorFilter(), QStringLiteral("b"));
    EXPECT_EQ(column(actorsGrid()), list({"Bob Baker", "Bea Brown"}));
    // Up on the first row stays there. Of the two Down presses that follow, the first reaches Bea
    // Brown and the second stays on her, because she is the last of the two filtered rows.
    QTest::keyClick(filterBox(), Qt::Key_Up);
    EXPECT_EQ(selectedText(actorsGrid()), QStringLiteral("Bob Baker"));
    QTest::keyClick(filterBox(), Qt::Key_Down);
    QTest::keyClick(filterBox(), Qt::Key_Down);
    EXPECT_EQ(selectedText(actorsGrid()), QStringLiteral("Bea Brown"));
    // The arrows only move the selection.
    EXPECT_EQ(filterBox()->text(), QStringLiteral(" b "));

    RoleAsked asked;
    answerRole(asked, QStringLiteral("Nurse"));
    click(dialog.get(), "bbtnAssign");
    EXPECT_EQ(asked.caption, QStringLiteral("Enter Role Played"));
    EXPECT_EQ(asked.title, Title);
    EXPECT_TRUE(asked.titleBold);
    EXPECT_EQ(asked.actor, QStringLiteral("Bea Brown"));
    EXPECT_TRUE(asked.shownRole.isEmpty());
    EXPECT_EQ(shownCredits(), list({"Bea Brown|Nurse"}));
    // After a completed assignment the text and the applied filter are both empty, so the full
    // list of four is back.
    EXPECT_TRUE(filterBox()->text().isEmpty());
    EXPECT_TRUE(dm.actorFilter().isEmpty());
    EXPECT_EQ(column(actorsGrid()).size(), 4);
    ASSERT_EQ(dm.creditsOf(Upc).size(), 1u);
    // Bea is row 1 of the filtered list, while row 1 of the full list is Bob. Checking the id
    // catches a row number looked up in the wrong list.
    EXPECT_EQ(dm.creditsOf(Upc)[0].assignedId, bea);
}

TEST_F(AddActorsTest, EscEmptiesTheFilterBoxWithoutClosing)
{
    open();
    QTest::keyClicks(filterBox(), QStringLiteral("co"));
    EXPECT_EQ(column(actorsGrid()), list({"Carl Cole"}));
    // Escape normally rejects a QDialog, so the filter box has to handle the key itself. Otherwise
    // the dialog would close and its changes would be lost.
    QTest::keyClick(filterBox(), Qt::Key_Escape);
    EXPECT_TRUE(filterBox()->text().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dm.inTransaction());
    EXPECT_EQ(column(actorsGrid()).size(), 4);
    // The clear button does the same.
    QTest::keyClicks(filterBox(), QStringLiteral("co"));
    QTest::mouseClick(child<QToolButton>(dialog.get(), "sbtnClearFilter"), Qt::LeftButton);
    EXPECT_TRUE(filterBox()->text().isEmpty());
    EXPECT_TRUE(dm.actorFilter().isEmpty());
}

TEST_F(AddActorsTest, AssigningAnActorAlreadyCreditedAsksNothing)
{
    db.credit(Upc, carl, QStringLiteral("Driver"));
    open();
    // The credit existed before opening, so the button is already enabled when the dialog appears.
    EXPECT_TRUE(enabled("bbtnRemove"));
    QTest::keyClicks(filterBox(), QStringLiteral("carl"));
    // No dialog is expected: the script refuses (and reports) any.
    doubleClickRow(actorsGrid(), 0);
    EXPECT_EQ(shownCredits(), list({"Carl Cole|Driver"}));
    // The filter is emptied although nothing was assigned, just as after a successful assignment.
    EXPECT_TRUE(filterBox()->text().isEmpty());
    EXPECT_EQ(dm.creditsOf(Upc).size(), 1u);
}

TEST_F(AddActorsTest, ARoleDialogCancelledKeepsTheTextButNotTheFilter)
{
    open();
    QTest::keyClicks(filterBox(), QStringLiteral("b"));
    RoleAsked asked;
    answerRole(asked, QStringLiteral("ignored"), false);
    click(dialog.get(), "bbtnAssign");
    // No row was picked by hand: filtering leaves the first match selected, and Assign takes that
    // one.
    EXPECT_EQ(asked.actor, QStringLiteral("Bob Baker"));
    EXPECT_TRUE(shownCredits().isEmpty());
    // Box and list are out of step after a cancelled role. The box still says "b", while the
    // applied filter is empty and all four actors are shown.
    EXPECT_EQ(filterBox()->text(), QStringLiteral("b"));
    EXPECT_TRUE(dm.actorFilter().isEmpty());
    EXPECT_EQ(column(actorsGrid()).size(), 4);
    EXPECT_FALSE(enabled("bbtnRemove"));
}

TEST_F(AddActorsTest, RemoveAndRoleButtonsFollowTheCredits)
{
    open();
    answerRole(QStringLiteral("Lead"));
    // With no filter and no row chosen, Assign takes the first actor, Anna Adams.
    click(dialog.get(), "bbtnAssign");
    EXPECT_TRUE(enabled("bbtnRemove"));
    EXPECT_TRUE(enabled("bbtnRolePlayed"));

    RoleAsked asked;
    answerRole(asked, QStringLiteral("Second lead"));
    // A double click on a credit opens the role dialog with the present role filled in. Its answer
    // replaces that role and adds no second credit.
    doubleClickRow(creditsGrid(), 0);
    EXPECT_EQ(asked.actor, QStringLiteral("Anna Adams"));
    EXPECT_EQ(asked.shownRole, QStringLiteral("Lead"));
    EXPECT_EQ(shownCredits(), list({"Anna Adams|Second lead"}));

    click(dialog.get(), "bbtnRemove");
    EXPECT_TRUE(shownCredits().isEmpty());
    EXPECT_FALSE(enabled("bbtnRemove"));
    EXPECT_FALSE(enabled("bbtnRolePlayed"));
    // The actor stays.
    EXPECT_EQ(column(actorsGrid()).size(), 4);
}

TEST_F(AddActorsTest, RolesAreStoredAsTypedAndCutToTheColumn)
{
    open();
    // The text is 54 characters long: 14 in front, including two leading blanks, and 40 times x.
    // The stored part keeps the first 35, which are the 14 and 21 of the x, so the blanks are kept
    // and count towards the length.
    const QString longRole = QStringLiteral("  The man who ") + QString(40, QLatin1Char('x'));
    answerRole(longRole);
    click(dialog.get(), "bbtnAssign");
    ASSERT_EQ(dm.creditsOf(Upc).size(), 1u);
    EXPECT_EQ(dm.creditsOf(Upc)[0].part, longRole.left(35));
}

// Both credits share the actor and the DVD, so those two cannot tell them apart. Changing the role
// and removing have to act on the selected row, leaving "Father" untouched.
TEST_F(AddActorsTest, RoleAndRemoveWorkOnTheSelectedOneOfTwoCredits)
{
    // An imported profile may credit one actor twice.
    db.credit(Upc, bob, QStringLiteral("Father"));
    db.credit(Upc, bob, QStringLiteral("Son"));
    open();
    selectRow(creditsGrid(), 1);
    RoleAsked asked;
    answerRole(asked, QStringLiteral("Grandson"));
    click(dialog.get(), "bbtnRolePlayed");
    EXPECT_EQ(asked.shownRole, QStringLiteral("Son"));
    EXPECT_EQ(shownCredits(), list({"Bob Baker|Father", "Bob Baker|Grandson"}));
    // Selected anew, so the removal does not depend on where the selection stands after the role
    // was changed.
    selectRow(creditsGrid(), 1);
    click(dialog.get(), "bbtnRemove");
    EXPECT_EQ(shownCredits(), list({"Bob Baker|Father"}));
}

TEST_F(AddActorsTest, AddActorPrefillsTheFilterTextCapitalisedAndCreditsTheNewActor)
{
    PeopleTables::fillActors(db, 116, 5);  // 120 rows in all
    open();
    QTest::keyClicks(filterBox(), QStringLiteral("nova"));
    EXPECT_TRUE(column(actorsGrid()).isEmpty());
    NamesAsked names;
    // The blanks around both names must be trimmed, and the empty middle name must leave no gap,
    // for the full name to be "Nova Reyes".
    answerNames(names, QStringLiteral(" Nova "), QString(), QStringLiteral("Reyes "));
    RoleAsked role;
    answerRole(role, QStringLiteral("Pilot"));
    click(dialog.get(), "bbtnAddActor");
    EXPECT_EQ(names.caption, QStringLiteral("Add Actor"));
    EXPECT_EQ(names.first, QStringLiteral("Nova"));
    EXPECT_TRUE(names.middle.isEmpty());
    EXPECT_TRUE(names.last.isEmpty());
    // The filter is emptied before the name dialog appears, but its text has already been taken
    // over as the first name, "nova" turned into "Nova".
    EXPECT_TRUE(names.actorFilterWhileOpen.isEmpty());
    EXPECT_EQ(role.actor, QStringLiteral("Nova Reyes"));
    EXPECT_TRUE(seam.prompter().texts().isEmpty());

    const std::optional<ActorRow> added = dm.findActor(121);
    // The table held 120 actors, so the new one gets 121.
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(added->fullName, QStringLiteral("Nova Reyes"));
    ASSERT_EQ(dm.creditsOf(Upc).size(), 1u);
    EXPECT_EQ(dm.creditsOf(Upc)[0].assignedId, 121);
    EXPECT_EQ(shownCredits(), list({"Nova Reyes|Pilot"}));
    // The new actor ends up selected in the unfiltered list, although its row did not exist when
    // the button was pressed.
    EXPECT_EQ(selectedText(actorsGrid()), QStringLiteral("Nova Reyes"));
}

TEST_F(AddActorsTest, AddingNamesThatDifferOnlyInCaseCreditsTheExistingActor)
{
    open();
    QTest::keyClicks(filterBox(), QStringLiteral("bea"));
    NamesAsked names;
    answerNames(names, QStringLiteral("BEA"), QString(), QStringLiteral("brown"));
    RoleAsked role;
    answerRole(role, QStringLiteral("Singer"));
    const QString before = PeopleTables::actors(db);
    click(dialog.get(), "bbtnAddActor");
    EXPECT_EQ(names.first, QStringLiteral("Bea"));
    // The message joins first, middle and last name with a blank each, so an empty middle name
    // leaves two blanks in a row. The full name shown elsewhere has one.
    EXPECT_EQ(seam.prompter().texts(), list({"BEA  brown is already defined."}));
    EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Error);
    EXPECT_EQ(role.actor, QStringLiteral("Bea Brown"));
    ASSERT_EQ(dm.creditsOf(Upc).size(), 1u);
    EXPECT_EQ(dm.creditsOf(Upc)[0].assignedId, bea);
    // PeopleTables sees committed rows only. Without this commit, an actor wrongly added inside
    // the transaction would not show up in the comparison.
    dm.commit();
    EXPECT_EQ(PeopleTables::actors(db), before);
}

TEST_F(AddActorsTest, TheNameDialogRequiresALastName)
{
    open();
    script.expect<TfrmAddEditName>([](TfrmAddEditName *d) {
        child<QLineEdit>(d, "ebxFirst")->setText(QStringLiteral("Solo"));
        // A last name of blanks counts as missing: the dialog reports it and stays open.
        child<QLineEdit>(d, "ebxLast")->setText(QStringLiteral("   "));
        click(d, "bbtnOK");
        EXPECT_TRUE(d->isVisible());
    });
    // Answers the same request a second time and fills in only the last name. "Solo" is still
    // there from the first try, which is why the actor becomes "Solo Han".
    script.expect<TfrmAddEditName>([](TfrmAddEditName *d) {
        child<QLineEdit>(d, "ebxLast")->setText(QStringLiteral("Han"));
        click(d, "bbtnOK");
    });
    RoleAsked role;
    // Cancelling the role drops the credit but not the actor, who was added before the role was
    // asked for.
    answerRole(role, QString(), false);
    click(dialog.get(), "bbtnAddActor");
    EXPECT_EQ(seam.prompter().texts(), list({"Last name is required."}));
    EXPECT_EQ(role.actor, QStringLiteral("Solo Han"));
    // The new actor is there, uncredited, until the transaction ends.
    EXPECT_TRUE(dm.findActor(5).has_value());
    EXPECT_TRUE(dm.creditsOf(Upc).empty());
}

TEST_F(AddActorsTest, EditActorRefusesUnchangedNamesAndAcceptsACaseChange)
{
    db.credit(Upc, anna, QStringLiteral("Mayor"));
    open();
    NamesAsked names;
    // Confirming the names unchanged is refused, because they match an existing row exactly: the
    // actor's own.
    answerNames(names, QStringLiteral("Anna"), QString(), QStringLiteral("Adams"));
    click(dialog.get(), "bbtnEditActor");
    EXPECT_EQ(names.caption, QStringLiteral("Edit Actor"));
    EXPECT_EQ(names.first, QStringLiteral("Anna"));
    EXPECT_EQ(names.last, QStringLiteral("Adams"));
    EXPECT_EQ(seam.prompter().texts(), list({"Anna  Adams is already defined."}));

    // Forgets the first message, so the check below sees only what the next edit brings.
    seam.prompter().clear();
    NamesAsked again;
    // Accepted although Anna Adams exists. Editing refuses exact matches, whereas adding treats
    // names that differ in case as the same, as "BEA brown" above shows.
    answerNames(again, QStringLiteral("ANNA"), QStringLiteral("Lee"), QStringLiteral("Adams"));
    click(dialog.get(), "bbtnEditActor");
    EXPECT_TRUE(seam.prompter().texts().isEmpty());
    EXPECT_EQ(dm.findActor(anna)->fullName, QStringLiteral("ANNA Lee Adams"));
    // The existing credit shows the new name at once and keeps its role.
    EXPECT_EQ(shownCredits(), list({"ANNA Lee Adams|Mayor"}));
    EXPECT_EQ(selectedText(actorsGrid()), QStringLiteral("ANNA Lee Adams"));

    // Another actor's exact names are refused too.
    seam.prompter().clear();
    NamesAsked clash;
    answerNames(clash, QStringLiteral("Bob"), QString(), QStringLiteral("Baker"));
    click(dialog.get(), "bbtnEditActor");
    EXPECT_EQ(seam.prompter().texts(), list({"Bob  Baker is already defined."}));
    EXPECT_EQ(dm.findActor(anna)->fullName, QStringLiteral("ANNA Lee Adams"));
}

enum class CancelBy { Button, Escape, CloseBox };

class AddActorsCancelTest : public AddActorsTest, public ::testing::WithParamInterface<CancelBy>
{
};

// Three ways of leaving the dialog must have the same effect: the transaction ends, and both
// tables read as they did before opening, including the credit that was already there.
TEST_P(AddActorsCancelTest, CancelAfterThreeAssignmentsAndANewActorRestoresBothTables)
{
    db.credit(Upc, anna, QStringLiteral("Mayor"));
    const QString actorsBefore = PeopleTables::actors(db);
    const QString creditsBefore = PeopleTables::credits(db);
    open();
    // Row 0 is Anna, who is already credited and would bring no role dialog, so rows 1 to 3 are
    // assigned: Bob, Bea and Carl. With her old credit and the new actor's, that makes five.
    for (int row : {1, 2, 3}) {
        selectRow(actorsGrid(), row);
        answerRole(QStringLiteral("Role %1").arg(row));
        click(dialog.get(), "bbtnAssign");
    }
    NamesAsked names;
    answerNames(names, QStringLiteral("Dee"), QString(), QStringLiteral("Dunn"));
    answerRole(QStringLiteral("Extra"));
    click(dialog.get(), "bbtnAddActor");
    EXPECT_EQ(shownCredits().size(), 5);
    // Every queued answer must be used up before the dialog closes; a leftover one would mean that
    // an assignment did not happen.
    ASSERT_EQ(script.pending(), 0);

    switch (GetParam()) {
    case CancelBy::Button:
        click(dialog.get(), "bbtnCancel");
        break;
    case CancelBy::Escape:
        // In the filter box Escape only empties the text, so the key is sent to the credits grid,
        // from where it closes the dialog.
        creditsGrid()->setFocus();
        QTest::keyClick(creditsGrid(), Qt::Key_Escape);
        break;
    case CancelBy::CloseBox:
        dialog->close();
        break;
    }
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dm.inTransaction());
    EXPECT_EQ(PeopleTables::actors(db), actorsBefore);
    EXPECT_EQ(PeopleTables::credits(db), creditsBefore);
    // Checks the data module's own rows as well as the database, since a rollback has to bring
    // both back.
    ASSERT_EQ(dm.credits().size(), 1u);
    EXPECT_EQ(dm.credits()[0].part, QStringLiteral("Mayor"));
}

INSTANTIATE_TEST_SUITE_P(Ways, AddActorsCancelTest,
                         ::testing::Values(CancelBy::Button, CancelBy::Escape, CancelBy::CloseBox));

TEST_F(AddActorsTest, OkLeavesTheChangesInTheOpenTransaction)
{
    open();
    answerRole(QStringLiteral("Lead"));
    click(dialog.get(), "bbtnAssign");
    click(dialog.get(), "bbtnOK");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // OK closes the dialog without ending the transaction. The new credit is visible through dm,
    // while the committed tables below are still empty.
    EXPECT_TRUE(dm.inTransaction());
    EXPECT_TRUE(PeopleTables::credits(db).isEmpty());  // not committed yet
    ASSERT_EQ(dm.credits().size(), 1u);
    // The profile's Cancel rolls it back, its Save would commit it.
    dm.rollback();
    EXPECT_TRUE(dm.creditsOf(Upc).empty());
}

TEST_F(AddActorsTest, WithATransactionOpenCancelUndoesOnlyTheDialogsChanges)
{
    // A DVD being added by hand: its row lives in the open transaction.
    const QString newUpc = QStringLiteral("0000000777");
    // The transaction is running before the dialog opens, so Cancel may not roll it back as a
    // whole: that would also lose the new DVD and its first credit.
    dm.startTransaction();
    dm.insertCollection(CatalogueFixture::title(newUpc, QStringLiteral("Typed In")));
    dm.insertCredit(newUpc, bob, QStringLiteral("Kept"));
    // Built by hand because open() always uses the DVD from SetUp.
    dialog = std::make_unique<TfrmAddActors>(dm, newUpc, QStringLiteral("Typed In"));
    showActive(*dialog);
    EXPECT_EQ(shownCredits(), list({"Bob Baker|Kept"}));
    answerRole(QStringLiteral("Dropped"));
    click(dialog.get(), "bbtnAssign");
    EXPECT_EQ(shownCredits().size(), 2);
    click(dialog.get(), "bbtnCancel");

    // Still open after Cancel, with the DVD and "Kept" inside it; just "Dropped" is gone, from the
    // grid as well as from dm.
    EXPECT_TRUE(dm.inTransaction());
    EXPECT_TRUE(dm.findCollection(newUpc).has_value());
    EXPECT_EQ(shownCredits(), list({"Bob Baker|Kept"}));
    ASSERT_EQ(dm.credits().size(), 1u);
    EXPECT_EQ(dm.credits()[0].part, QStringLiteral("Kept"));
    dm.rollback();
}

} // namespace
