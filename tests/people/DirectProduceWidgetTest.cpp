// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "PeopleDialogFixture.h"
#include "people/TfrmAddEditName.h"
#include "people/TfrmDirectProduce.h"

#include <QLabel>
#include <memory>

namespace {

// Exercises the dialog that picks, adds and edits directors, on top of a fixture that supplies the
// database, the data module and the scripted answers. The dialog itself is shown by open() and
// then driven directly by the test, while the nested name dialog is answered by a handler that
// must be queued before the button that opens it is clicked. Results are checked in the grid, in
// the data module and in the stored table, so a name that reached the screen but not the database
// is noticed.
class DirectProduceTest : public PeopleDialogTest
{
protected:
    // Kept by the fixture so that result(), resultId() and resultName() can still be read after
    // the dialog has closed.
    std::unique_ptr<TfrmDirectProduce> dialog;

    void TearDown() override
    {
        // The dialog was built on dm, so it goes before the base fixture is taken down; left to
        // the member's destructor, it would outlive that step.
        dialog.reset();
        PeopleDialogTest::TearDown();
    }

    // Loads what the database holds at this point, so tests add their directors first.
    TfrmDirectProduce &open()
    {
        dialog = std::make_unique<TfrmDirectProduce>(dm, QStringLiteral("Director"));
        showActive(*dialog);
        return *dialog;
    }
    // The object name speaks of actors, but in these tests the grid lists directors.
    QTableView *grid() { return child<QTableView>(dialog.get(), "dbgActors"); }
    QLineEdit *filterBox() { return child<QLineEdit>(dialog.get(), "ebxNameFilter"); }

    struct NamesAsked
    {
        QString caption, first, last;
        // Both start as true because the tests expect false; a name dialog that was never recorded
        // fails the check.
        bool middleEnabled = true, middleShown = true;
        int height = 0;
    };
    // Records the name dialog, then types the names and confirms.
    void answerNames(NamesAsked &asked, const QString &first, const QString &last)
    {
        // The names are copied into the handler, which runs after this method has returned; asked
        // is held by reference and must stay alive until then. The old texts are read before they
        // are overwritten, so asked keeps what the dialog was prefilled with.
        script.expect<TfrmAddEditName>([&asked, first, last](TfrmAddEditName *d) {
            asked.caption = d->windowTitle();
            asked.first = child<QLineEdit>(d, "ebxFirst")->text();
            asked.last = child<QLineEdit>(d, "ebxLast")->text();
            asked.middleEnabled = child<QLineEdit>(d, "ebxMiddle")->isEnabled();
            asked.middleShown = child<QLineEdit>(d, "ebxMiddle")->isVisible();
            asked.height = d->height();
            child<QLineEdit>(d, "ebxFirst")->setText(first);
            child<QLineEdit>(d, "ebxLast")->setText(last);
            click(d, "bbtnOK");
        });
    }
};

TEST_F(DirectProduceTest, TheAddDialogPutsTheCaretAfterTheFirstNameSoTypingAddsToIt)
{
    open();
    // The filter text becomes the first name, with a capital letter. Ending on "Ride" shows that
    // typing extended it; a selected prefill would have been replaced.
    filterBox()->setText(QStringLiteral("rid"));
    QString typed;
    script.expect<TfrmAddEditName>([&typed](TfrmAddEditName *d) { typeAfterTheFirstName(d, typed); });
    click(dialog.get(), "bbtnAddName");
    EXPECT_EQ(typed, QStringLiteral("Ride"));
}

TEST_F(DirectProduceTest, CaptionsComeFromTheKindWord)
{
    db.addDirector(QStringLiteral("Ridley"), QStringLiteral("Scott"));
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Assign Director"));
    EXPECT_TRUE(filterBox()->hasFocus());
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_FALSE(child<QPushButton>(dialog.get(), "bbtnDeleteName")->isEnabled());
    EXPECT_EQ(child<QPushButton>(dialog.get(), "bbtnAddName")->text(), QStringLiteral("A&dd Name..."));
    EXPECT_EQ(child<QPushButton>(dialog.get(), "bbtnEditName")->text(), QStringLiteral("&Edit Name..."));
    EXPECT_EQ(child<QPushButton>(dialog.get(), "bbtnDeleteName")->text(), QStringLiteral("De&lete Name"));

    NamesAsked add, edit;
    answerNames(add, QStringLiteral("Tony"), QStringLiteral("Scott"));
    click(dialog.get(), "bbtnAddName");
    // Nothing selects a row between the two clicks: Edit opens on Tony because the name just added
    // is the current one.
    answerNames(edit, QStringLiteral("Anthony"), QStringLiteral("Scott"));
    click(dialog.get(), "bbtnEditName");
    EXPECT_EQ(add.caption, QStringLiteral("Add Director"));
    EXPECT_EQ(edit.caption, QStringLiteral("Edit Director"));
    for (const NamesAsked *asked : {&add, &edit}) {
        EXPECT_FALSE(asked->middleEnabled);
        EXPECT_FALSE(asked->middleShown);
        EXPECT_EQ(asked->height, TfrmAddEditName::TwoNameHeight);
    }
    EXPECT_EQ(edit.first, QStringLiteral("Tony"));
    EXPECT_EQ(edit.last, QStringLiteral("Scott"));
    // Ridley has id 1 and Tony got 2; the edit changes the name under the same id instead of
    // adding a third director.
    EXPECT_EQ(dm.findDirector(2)->fullName, QStringLiteral("Anthony Scott"));
    EXPECT_EQ(column(grid()), list({"Anthony Scott", "Ridley Scott"}));
}

TEST_F(DirectProduceTest, ACaseOnlyDifferenceIsANewDirectorAndExactDuplicatesAreRefused)
{
    db.addDirector(QStringLiteral("Ridley"), QStringLiteral("Scott"));
    open();
    QTest::keyClicks(filterBox(), QStringLiteral("ridley"));
    NamesAsked asked;
    // The blank after "Scott" is deliberate: the name must still count as equal to the stored one,
    // and the message shows it without the blank.
    answerNames(asked, QStringLiteral("Ridley"), QStringLiteral("Scott "));
    click(dialog.get(), "bbtnAddName");
    EXPECT_EQ(asked.first, QStringLiteral("Ridley"));
    EXPECT_TRUE(filterBox()->text().isEmpty());
    EXPECT_EQ(seam.prompter().texts(), list({"Ridley Scott is already defined."}));
    EXPECT_EQ(PeopleTables::directors(db), QStringLiteral("1|Ridley|Scott"));

    // Drops the first refusal, so the emptiness check below speaks for the second attempt alone.
    seam.prompter().clear();
    NamesAsked other;
    answerNames(other, QStringLiteral("ridley"), QStringLiteral("scott"));
    click(dialog.get(), "bbtnAddName");
    EXPECT_TRUE(seam.prompter().texts().isEmpty());
    // Names are compared with case, so the lower-case spelling is stored as a second row with id
    // 2.
    EXPECT_EQ(PeopleTables::directors(db), QStringLiteral("1|Ridley|Scott;2|ridley|scott"));
    EXPECT_EQ(selectedText(grid()), QStringLiteral("ridley scott"));
}

TEST_F(DirectProduceTest, EditWithoutAChangeIsRefused)
{
    db.addDirector(QStringLiteral("Greta"), QStringLiteral("Lind"));
    open();
    NamesAsked asked;
    // Confirms the prefilled names unchanged. The row being edited counts as a duplicate of
    // itself, so the same refusal appears as for a new name.
    answerNames(asked, QStringLiteral("Greta"), QStringLiteral("Lind"));
    click(dialog.get(), "bbtnEditName");
    EXPECT_EQ(seam.prompter().texts(), list({"Greta Lind is already defined."}));
    EXPECT_EQ(PeopleTables::directors(db), QStringLiteral("1|Greta|Lind"));
}

TEST_F(DirectProduceTest, ADirectorAddedAt40RowsGetsId41AndStaysAfterCancel)
{
    PeopleTables::fillDirectors(db, 40);
    open();
    NamesAsked asked;
    answerNames(asked, QStringLiteral("Mira"), QStringLiteral("Novak"));
    click(dialog.get(), "bbtnAddName");
    // Cancel gives up the choice of a director, not the director added a moment before.
    click(dialog.get(), "bbtnCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dm.inTransaction());
    // Stops the test before the next line reads through an empty optional.
    ASSERT_TRUE(dm.findDirector(41).has_value());
    EXPECT_EQ(dm.findDirector(41)->fullName, QStringLiteral("Mira Novak"));
    // Stored at once, not left to the profile's Save.
    EXPECT_TRUE(PeopleTables::directors(db).endsWith(QStringLiteral(";41|Mira|Novak")));
}

TEST_F(DirectProduceTest, OkReturnsTheSelectedRowOfAFilteredListAndTheFilterIsOffAfterwards)
{
    db.addDirector(QStringLiteral("Ann"), QStringLiteral("Hui"));
    const int kay = db.addDirector(QStringLiteral("Kay"), QStringLiteral("Pollak"));
    db.addDirector(QStringLiteral("Paul"), QStringLiteral("Kaye"));
    db.addDirector(QStringLiteral("Lee"), QStringLiteral("Chang"));
    open();
    // The trailing blank is dropped from the filter. "kay" then matches a last name, Kaye, as well
    // as a first name, Kay.
    QTest::keyClicks(filterBox(), QStringLiteral("kay "));
    EXPECT_EQ(dm.directorFilter(), QStringLiteral("kay"));
    EXPECT_EQ(column(grid()), list({"Paul Kaye", "Kay Pollak"}));
    // Kay Pollak was added before Paul Kaye but stands on row 1 of the filtered list, so the id
    // returned must come from the row shown, not from the order of adding.
    selectRow(grid(), 1);
    click(dialog.get(), "bbtnOK");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->resultId(), kay);
    EXPECT_EQ(dialog->resultName(), QStringLiteral("Kay Pollak"));
    EXPECT_TRUE(dm.directorFilter().isEmpty());
    // All four directors are back after OK, not just the two that matched.
    EXPECT_EQ(dm.directors().size(), 4u);
}

TEST_F(DirectProduceTest, OkWithAnEmptyListReturnsNoDirector)
{
    db.addDirector(QStringLiteral("Ann"), QStringLiteral("Hui"));
    open();
    QTest::keyClicks(filterBox(), QStringLiteral("zzz"));
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    click(dialog.get(), "bbtnOK");
    // Id 0 with an empty name is how the dialog reports that no director was chosen.
    EXPECT_EQ(dialog->resultId(), 0);
    EXPECT_TRUE(dialog->resultName().isEmpty());
}

TEST_F(DirectProduceTest, TheNameDialogOpeningSwitchesTheFilterOff)
{
    db.addDirector(QStringLiteral("Ann"), QStringLiteral("Hui"));
    db.addDirector(QStringLiteral("Lee"), QStringLiteral("Chang"));
    open();
    QTest::keyClicks(filterBox(), QStringLiteral("hui"));
    // Both start values differ from the expected 2 and empty text, so the checks fail if the
    // handler never runs.
    std::size_t shownWhileOpen = 0;
    QString filterWhileOpen = QStringLiteral("unset");
    script.expect<TfrmAddEditName>([&](TfrmAddEditName *d) {
        // Counted while the name dialog is still open: "hui" matches Ann Hui alone, so two rows
        // mean the filter is already off.
        shownWhileOpen = std::size_t(grid()->model()->rowCount());
        filterWhileOpen = dm.directorFilter();
        click(d, "bbtnCancel");
    });
    click(dialog.get(), "bbtnEditName");
    EXPECT_EQ(shownWhileOpen, 2u);
    EXPECT_TRUE(filterWhileOpen.isEmpty());
    // The box keeps its text; only the next change filters again.
    EXPECT_EQ(filterBox()->text(), QStringLiteral("hui"));
    // One more letter changes the text to "huii", and the whole new text becomes the filter.
    QTest::keyClick(filterBox(), Qt::Key_I);
    EXPECT_EQ(dm.directorFilter(), QStringLiteral("huii"));
}

} // namespace
