// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "PeopleDialogFixture.h"
#include "database/CollectionRow.h"
#include "people/PickListDelegate.h"
#include "people/TfrmGenreStudio.h"

#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

namespace {

using Mode = TfrmGenreStudio::Mode;

// Drives the genre and studio dialog through its real widgets and checks what it shows and what it
// writes back. A test fills the shared row first and then calls open(), which builds the dialog
// from that row and waits until it is active. Clicks and keys go to widgets found by object name,
// and the helpers read the list and the grid back as text. OK stores the three slots in the row,
// while Cancel leaves it as it was, so the row is where results are checked after closing.
class GenreStudioTest : public PeopleDialogTest
{
protected:
    // The dialog works on this row and OK writes to it, so it is declared before the dialog and
    // outlives it.
    CollectionRow row = CatalogueFixture::title(QStringLiteral("0000000001"), QStringLiteral("Edited"));
    std::unique_ptr<TfrmGenreStudio> dialog;

    void TearDown() override
    {
        // The dialog is destroyed before the base class checks that no scripted dialog is pending
        // or came unexpectedly.
        dialog.reset();
        PeopleDialogTest::TearDown();
    }

    TfrmGenreStudio &open(Mode mode)
    {
        // When a test opens a second dialog, the new one is built before the assignment destroys
        // the old one. Pointers to widgets of the earlier dialog are invalid after this.
        dialog = std::make_unique<TfrmGenreStudio>(dm, mode, row);
        showActive(*dialog);
        return *dialog;
    }
    // Stores 0 for an unused slot, which is not the same as leaving the column blank.
    void setGenres(int a, int b, int c)
    {
        row.setInteger(Col::GENRE_ID1, a);
        row.setInteger(Col::GENRE_ID2, b);
        row.setInteger(Col::GENRE_ID3, c);
    }
    QListWidget *pickList() { return child<QListWidget>(dialog.get(), "lbxGenresStudios"); }
    QTableWidget *chosenGrid() { return child<QTableWidget>(dialog.get(), "sgChosen"); }
    QLineEdit *filterBox() { return child<QLineEdit>(dialog.get(), "ebxFilter"); }
    bool enabled(const char *button) { return child<QPushButton>(dialog.get(), button)->isEnabled(); }

    QStringList entries()
    {
        QStringList texts;
        for (int i = 0; i < pickList()->count(); ++i)
            texts << pickList()->item(i)->text();
        return texts;
    }
    // Reads the current item, which can differ from the highlighted one after clearSelection(). An
    // empty string means there is none.
    QString selectedEntry() { return pickList()->currentItem() ? pickList()->currentItem()->text() : QString(); }
    // Rows 1 to 3 of the grid (row 0 is its header).
    QStringList chosen()
    {
        // Empty slots need an item with empty text too, since each item is used here without a
        // null check.
        return {chosenGrid()->item(1, 0)->text(), chosenGrid()->item(2, 0)->text(), chosenGrid()->item(3, 0)->text()};
    }
    void assignEntry(const QString &text)
    {
        const QList<QListWidgetItem *> found = pickList()->findItems(text, Qt::MatchExactly);
        // ASSERT leaves just this helper, before found.first() is used on an empty list. The
        // calling test carries on with the failure recorded.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        pickList()->setCurrentItem(found.first());
        click(dialog.get(), "bbtnAssign");
    }
    void clickGridRow(int r)
    {
        QTableWidget *grid = chosenGrid();
        // Item views take mouse events on their viewport, and visualItemRect() gives its position
        // in viewport coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(r, 0)).center());
    }
};

TEST_F(GenreStudioTest, OpensWithTheChosenGenresAndTheOthersInAlphabeticalOrder)
{
    // 6 is Comedy. It appears in row 1 and is missing from the list, which leaves 18 of the 19
    // genres.
    setGenres(6, 0, 0);
    open(Mode::Genre);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Assign Genres"));
    EXPECT_EQ(chosenGrid()->rowCount(), 4);
    EXPECT_EQ(chosenGrid()->columnCount(), 1);
    EXPECT_EQ(chosenGrid()->item(0, 0)->text(), QStringLiteral("Genre"));
    EXPECT_EQ(chosen(), list({"Comedy", "", ""}));
    EXPECT_EQ(pickList()->count(), 18);
    EXPECT_FALSE(entries().contains(QStringLiteral("Comedy")));
    EXPECT_EQ(entries().first(), QStringLiteral("Accessories"));
    EXPECT_EQ(entries().last(), QStringLiteral("Western"));
    QStringList sorted = entries();
    // Sorted again without regard to case, so the check does not depend on a fixed list of names.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(entries(), sorted);
    EXPECT_EQ(selectedEntry(), QStringLiteral("Accessories"));
    EXPECT_TRUE(filterBox()->hasFocus());
    EXPECT_TRUE(enabled("bbtnAssign"));
    // Row 1 is selected and holds Comedy.
    EXPECT_TRUE(enabled("bbtnRemove"));
    // Row 2 is empty, so moving the selection there must turn Remove off.
    clickGridRow(2);
    EXPECT_FALSE(enabled("bbtnRemove"));
    EXPECT_EQ(child<QToolButton>(dialog.get(), "sbtnClearFilter")->toolTip(), QStringLiteral("Clear Filter"));
}

TEST_F(GenreStudioTest, ThreeAssignmentsFillTheRowsInOrderAndThenAssignIsOff)
{
    open(Mode::Genre);
    EXPECT_EQ(chosen(), list({"", "", ""}));
    EXPECT_FALSE(enabled("bbtnRemove"));
    assignEntry(QStringLiteral("Horror"));
    // Horror has left the list by now, but Accessories still comes first, so row 0 finds it.
    doubleClickRow(pickList(), 0);  // Accessories
    assignEntry(QStringLiteral("Western"));
    EXPECT_EQ(chosen(), list({"Horror", "Accessories", "Western"}));
    EXPECT_FALSE(enabled("bbtnAssign"));
    EXPECT_EQ(pickList()->count(), 16);
    // Row 0 is now Action. With all slots filled, a double click must be refused just like the
    // disabled button.
    doubleClickRow(pickList(), 0);
    EXPECT_EQ(chosen(), list({"Horror", "Accessories", "Western"}));
    // The codes follow the order of assignment, not the alphabet: Horror 10, Accessories 1,
    // Western 15.
    EXPECT_EQ(dialog->chosen(), ChosenSlots(10, 1, 15));
}

TEST_F(GenreStudioTest, RemovingRowOneClosesTheGapAndOffersTheGenreAgain)
{
    // 2, 7 and 10 are Action, Drama and Horror, so the dialog opens with no free slot and Assign
    // off.
    setGenres(2, 7, 10);
    open(Mode::Genre);
    EXPECT_EQ(chosen(), list({"Action", "Drama", "Horror"}));
    EXPECT_FALSE(entries().contains(QStringLiteral("Action")));
    EXPECT_FALSE(enabled("bbtnAssign"));
    clickGridRow(1);
    click(dialog.get(), "bbtnRemove");
    EXPECT_EQ(chosen(), list({"Drama", "Horror", ""}));
    EXPECT_TRUE(entries().contains(QStringLiteral("Action")));
    EXPECT_TRUE(enabled("bbtnAssign"));
    // The removal moved Drama and Horror up, so row 3 is the empty one and Horror is now in row 2.
    clickGridRow(3);
    EXPECT_FALSE(enabled("bbtnRemove"));
    clickGridRow(2);
    click(dialog.get(), "bbtnRemove");
    EXPECT_EQ(chosen(), list({"Drama", "", ""}));
}

TEST_F(GenreStudioTest, TheFilterNarrowsTheListUntilTheNextAssignment)
{
    open(Mode::Genre);
    QTest::keyClicks(filterBox(), QStringLiteral("ro"));
    EXPECT_EQ(entries(), list({"Horror", "Romance"}));
    // The arrow keys go to the filter box but move the selection in the list. Up on the first
    // entry stays there, and the second Down stays on the last.
    QTest::keyClick(filterBox(), Qt::Key_Up);
    EXPECT_EQ(selectedEntry(), QStringLiteral("Horror"));
    QTest::keyClick(filterBox(), Qt::Key_Down);
    QTest::keyClick(filterBox(), Qt::Key_Down);
    EXPECT_EQ(selectedEntry(), QStringLiteral("Romance"));
    click(dialog.get(), "bbtnAssign");
    EXPECT_EQ(chosen(), list({"Romance", "", ""}));
    // Assigning clears the filter and puts the focus back, so the next name can be typed at once.
    // The list then has 19 less Romance, 18 entries.
    EXPECT_TRUE(filterBox()->text().isEmpty());
    EXPECT_TRUE(filterBox()->hasFocus());
    EXPECT_EQ(pickList()->count(), 18);

    QTest::keyClicks(filterBox(), QStringLiteral("qq"));
    EXPECT_EQ(pickList()->count(), 0);
    EXPECT_FALSE(enabled("bbtnAssign"));
    // The button is disabled because nothing matches, so this click must not change the slots.
    click(dialog.get(), "bbtnAssign");
    EXPECT_EQ(chosen(), list({"Romance", "", ""}));
    // Escape empties the filter here and must not reach the dialog as a request to close.
    QTest::keyClick(filterBox(), Qt::Key_Escape);
    EXPECT_TRUE(filterBox()->text().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(pickList()->count(), 18);
    EXPECT_TRUE(enabled("bbtnAssign"));
}

TEST_F(GenreStudioTest, OkWritesTheSlotsAndCancelWritesNothing)
{
    setGenres(2, 7, 0);
    open(Mode::Genre);
    clickGridRow(1);
    click(dialog.get(), "bbtnRemove");
    // Row 1 again, because Drama moved up from row 2 when Action was removed.
    clickGridRow(1);
    click(dialog.get(), "bbtnRemove");
    click(dialog.get(), "bbtnCancel");
    EXPECT_EQ(row.integer(Col::GENRE_ID1), 2);
    EXPECT_EQ(row.integer(Col::GENRE_ID2), 7);

    // Opened from the same row, which still holds 2 and 7 after Cancel.
    open(Mode::Genre);
    clickGridRow(1);
    click(dialog.get(), "bbtnRemove");
    clickGridRow(1);
    click(dialog.get(), "bbtnRemove");
    EXPECT_EQ(chosen(), list({"", "", ""}));
    click(dialog.get(), "bbtnOK");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    for (Col::Index c : {Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3}) {
        // An emptied slot is stored as 0, not as blank. The studio column was never written, so it
        // stays blank in genre mode.
        EXPECT_FALSE(row.isBlank(c)) << Col::name(c).toStdString();
        EXPECT_EQ(row.integer(c), 0);
    }
    EXPECT_TRUE(row.isBlank(Col::STUDIO_ID1));
}

TEST_F(GenreStudioTest, StudiosAreAssignedByTheirOwnIdWhateverTheOrder)
{
    // The table's name order puts "Émile" first (its first letter is not
    // a to z); the list's alphabetical order puts "ébène" first.
    const int emile = db.addStudio(QStringLiteral("Émile Films"));
    const int ebene = db.addStudio(QStringLiteral("ébène Studio"));
    const int zenith = db.addStudio(QStringLiteral("Zenith"));
    const int atlas = db.addStudio(QStringLiteral("atlas"));
    ASSERT_EQ(dm.studios().front().id, atlas);
    ASSERT_EQ(dm.studios().back().id, ebene);
    row.setInteger(Col::STUDIO_ID1, zenith);
    open(Mode::Studio);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Assign Studios"));
    EXPECT_EQ(chosenGrid()->item(0, 0)->text(), QStringLiteral("Studio"));
    EXPECT_EQ(chosen(), list({"Zenith", "", ""}));
    // Zenith is chosen and so left out. The accents and capitals do not push ébène and Émile out
    // of alphabetical order.
    EXPECT_EQ(entries(), list({"atlas", "ébène Studio", "Émile Films"}));

    // Row 1 is ébène, which is last in dm.studios(). An id looked up by list position would
    // therefore be the wrong one.
    pickList()->setCurrentRow(1);
    click(dialog.get(), "bbtnAssign");
    EXPECT_EQ(chosen(), list({"Zenith", "ébène Studio", ""}));
    QTest::keyClicks(filterBox(), QStringLiteral("FILMS"));
    // In studio mode the typed text becomes the data module's filter, which must be empty again
    // once the dialog is done.
    EXPECT_EQ(dm.studioFilter(), QStringLiteral("FILMS"));
    EXPECT_EQ(entries(), list({"Émile Films"}));
    click(dialog.get(), "bbtnAssign");
    click(dialog.get(), "bbtnOK");
    EXPECT_EQ(row.integer(Col::STUDIO_ID1), zenith);
    EXPECT_EQ(row.integer(Col::STUDIO_ID2), ebene);
    EXPECT_EQ(row.integer(Col::STUDIO_ID3), emile);
    EXPECT_TRUE(row.isBlank(Col::GENRE_ID1));
    EXPECT_TRUE(dm.studioFilter().isEmpty());
}

TEST_F(GenreStudioTest, StudioNamesAreFoundWhateverFilterIsSetAndTheListStartsUnfiltered)
{
    const int hidden = db.addStudio(QStringLiteral("Hidden Pictures"));
    db.addStudio(QStringLiteral("Open Air"));
    row.setInteger(Col::STUDIO_ID1, hidden);
    row.setInteger(Col::STUDIO_ID2, 99);  // not in the table
    dm.setStudioFilter(QStringLiteral("nothing like it"));
    open(Mode::Studio);
    // The name is found although the filter set before opening matches no studio. Id 99 has no
    // name, so its row shows empty, yet Cancel leaves the 99 in the column.
    EXPECT_EQ(chosen(), list({"Hidden Pictures", "", ""}));
    EXPECT_TRUE(dm.studioFilter().isEmpty());
    EXPECT_EQ(entries(), list({"Open Air"}));
    click(dialog.get(), "bbtnCancel");
    EXPECT_EQ(row.integer(Col::STUDIO_ID2), 99);
}

TEST_F(GenreStudioTest, EntriesAreDrawnOnThirteenPixelLinesWithTheSelectionHighlighted)
{
    open(Mode::Genre);
    // This local name hides the fixture's list() helper for the rest of the test.
    QListWidget *list = pickList();
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), PickListDelegate::LineHeight);
    const QImage image = list->viewport()->grab().toImage();
    const QRect first = list->visualItemRect(list->item(0));
    const QRect second = list->visualItemRect(list->item(1));
    const QPalette palette = list->palette();
    // Reads the fill one pixel in from the left edge at mid height. The rectangle is in widget
    // coordinates, so it fits the image at a device pixel ratio of 1.
    EXPECT_EQ(QColor(image.pixel(first.left() + 1, first.center().y())), palette.highlight().color());
    EXPECT_EQ(QColor(image.pixel(second.left() + 1, second.center().y())), palette.base().color());

    // A lone entry is highlighted even when nothing is selected.
    QTest::keyClicks(filterBox(), QStringLiteral("west"));
    // Row 0 is used below, so the test stops here unless Western is the one match.
    ASSERT_EQ(list->count(), 1);
    list->clearSelection();
    const QImage lone = list->viewport()->grab().toImage();
    const QRect only = list->visualItemRect(list->item(0));
    EXPECT_EQ(QColor(lone.pixel(only.left() + 1, only.center().y())), palette.highlight().color());
}

} // namespace
