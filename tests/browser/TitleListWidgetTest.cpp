// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AccentedTitles.h"
#include "BrowserFixture.h"
#include "browser/TFilterPanel.h"
#include "browser/TTitleList.h"
#include "settings/SettingNames.h"

#include <QAbstractItemModelTester>
#include <algorithm>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {

// Drives the title list of the main window with real clicks and keys, and checks its order, its
// filters, its current title and its layout. Typing in a filter box does not change the list at
// once: the query thread hands over a step, which runs in the window's own thread once events are
// handled. Tests therefore note stepsRun() before they type and wait for a higher count. Sort
// changes and RunCollectionQuery() take effect before they return, so their results are checked
// directly.
class TitleListTest : public BrowserTest
{
protected:
    void SetUp() override
    {
        // The numbers after the name are the one in the Num column and the first genre. By name
        // the order is U1, U5, U2, U3, U4; by falling number it is U4, U2, U5, U1, U3. The two
        // orders cannot be confused in a check.
        addTitle(QStringLiteral("U1"), QStringLiteral("Alien"), 3, 12, QStringLiteral("A crew in space."));
        addTitle(QStringLiteral("U2"), QStringLiteral("Brazil"), 7, 6, QStringLiteral("A clerk dreams of flying."));
        addTitle(QStringLiteral("U3"), QStringLiteral("Casablanca"), 1, 7, QStringLiteral("War, love and a bar."));
        addTitle(QStringLiteral("U4"), QStringLiteral("Dune"), 9, 12, QStringLiteral("Spice and space."));
        addTitle(QStringLiteral("U5"), QStringLiteral("Alien Nation"), 5, 12, QStringLiteral("Cops and aliens."));
    }

    QTableView *grid() { return find<QTableView>("dbgCollection"); }

    QStringList gridNames()
    {
        QStringList names;
        QAbstractItemModel *model = grid()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            names << model->index(r, 0).data().toString();
        return names;
    }

    void typeTitleFilter(const QString &text)
    {
        // Read before the typing, so that a step which runs while keys are still being sent is
        // counted.
        const int before = w->queryThread().stepsRun();
        auto *edit = find<QLineEdit>("ebxCollectionMovieNameFilter");
        edit->setFocus();
        QTest::keyClicks(edit, text);
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(stepsReach(before + 1));
        // Requests made during the last step lead to one more.
        QTest::qWait(20);
    }

    // +1: the picture points down, -1: up, 0: no picture.
    static int arrowOf(const QToolButton *button)
    {
        if (button->icon().isNull())
            return 0;
        const QImage image = button->icon().pixmap(6, 6).toImage();
        const auto opaque = [&image](int y) {
            int n = 0;
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 0;
            return n;
        };
        // A triangle that points down is wider near its top, so row 1 has more visible pixels than
        // row 4. A tie counts as up.
        return opaque(1) > opaque(4) ? 1 : -1;
    }
};

TEST_F(TitleListTest, ModelStaysConsistentThroughRunsAndRefilters)
{
    openAndActivate();
    // Follows the model's signals from here on. In Fatal mode an inconsistency aborts the program,
    // so the runs below are checked without an expectation of their own.
    QAbstractItemModelTester tester(grid()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(grid()->model()->columnCount(), 2);
    EXPECT_EQ(gridNames(), list({"Alien", "Alien Nation", "Brazil", "Casablanca", "Dune"}));
    EXPECT_EQ(grid()->model()->index(0, 1).data().toString(), QStringLiteral("3"));
    w->titleList().SetSortMode(2);
    typeTitleFilter(QStringLiteral("al"));
    // Mode 2 puts high numbers first: Alien Nation has 5, Alien 3. Casablanca drops out because a
    // "b" parts its "a" and "l".
    EXPECT_EQ(gridNames(), list({"Alien Nation", "Alien"}));
    w->RunCollectionQuery(false);
    // Still 2 and not 5: the typed filter outlives a rerun of the query.
    EXPECT_EQ(grid()->model()->rowCount(), 2);
}

// Built on BrowserTest rather than TitleListTest, so the list holds the accented titles alone and
// the expected order needs no others. The grid helpers of TitleListTest are therefore repeated
// locally.
TEST_F(BrowserTest, TheTitleListSortsAccentedTitlesBesideTheirBaseLettersBothWays)
{
    for (const auto &[upc, name] : accentedTitles())
        addTitle(upc, name);
    openAndActivate();
    auto *grid = find<QTableView>("dbgCollection");
    const auto shown = [grid] {
        QStringList names;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            names << grid->model()->index(r, 0).data().toString();
        return names;
    };
    EXPECT_EQ(shown(), accentedTitlesAToZ());
    QTest::mouseClick(find<QToolButton>("sbtnCollectionName"), Qt::LeftButton);
    QStringList zToA = accentedTitlesAToZ();
    std::reverse(zToA.begin(), zToA.end());
    EXPECT_EQ(shown(), zToA);
}

TEST_F(TitleListTest, DisplayNameCarriesTheYearWhenAskedFor)
{
    CollectionRow row = CatalogueFixture::title(QStringLiteral("U6"), QStringLiteral("Eraserhead"), 1977, 2);
    db.dataMod().insertCollection(row);
    // Written before the window opens, so that the first list is already built with it.
    SettingsStore::openIni(db.home().settingsFile())->writeBoolean(SettingNames::ShowYearInTitleList, true);
    openAndActivate();
    EXPECT_TRUE(gridNames().contains(QStringLiteral("Eraserhead (1977)")));
    // contains() compares whole entries, so a year in brackets after Alien would fail here.
    EXPECT_TRUE(gridNames().contains(QStringLiteral("Alien")));
}

// Modes 0 and 1 are the name from A to Z and back; 2 and 3 are the number falling and rising. A
// button whose column is already sorted flips the direction. After the other column it starts
// afresh, name at 0 and number at 2.
TEST_F(TitleListTest, SortButtonsCycleAndCarryTheirArrows)
{
    openAndActivate();
    auto *name = find<QToolButton>("sbtnCollectionName");
    auto *num = find<QToolButton>("sbtnCollectionNum");
    EXPECT_EQ(name->text(), QStringLiteral("Name"));
    EXPECT_EQ(num->text(), QStringLiteral("Num"));
    EXPECT_EQ(arrowOf(name), 1);
    EXPECT_EQ(arrowOf(num), 0);

    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_EQ(w->titleList().sortMode(), 1);
    EXPECT_EQ(gridNames(), list({"Dune", "Casablanca", "Brazil", "Alien Nation", "Alien"}));
    EXPECT_EQ(arrowOf(name), -1);

    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_EQ(w->titleList().sortMode(), 0);
    EXPECT_EQ(arrowOf(name), 1);

    // Leaves the name at mode 1, so the number button is seen to start at 2 from a reversed name
    // order as well.
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::mouseClick(num, Qt::LeftButton);
    EXPECT_EQ(w->titleList().sortMode(), 2);
    // The numbers behind these UPCs are 9, 7, 5, 3, 1.
    EXPECT_EQ(shownUpcs(), list({"U4", "U2", "U5", "U1", "U3"}));
    EXPECT_EQ(arrowOf(num), 1);
    EXPECT_EQ(arrowOf(name), 0);

    QTest::mouseClick(num, Qt::LeftButton);
    EXPECT_EQ(w->titleList().sortMode(), 3);
    EXPECT_EQ(shownUpcs(), list({"U3", "U1", "U5", "U2", "U4"}));
    EXPECT_EQ(arrowOf(num), -1);

    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_EQ(w->titleList().sortMode(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TitleListTest, RerunKeepsTheCurrentTitle)
{
    openAndActivate();
    grid()->selectRow(3);
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U3"));
    w->titleList().SetSortMode(1);
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U3"));
    // Casablanca was in row 3 from A to Z; from Z to A only Dune stands before it. The selection
    // has to follow the title, not the row number.
    EXPECT_EQ(grid()->currentIndex().row(), 1);
    EXPECT_EQ(grid()->selectionModel()->selectedRows().size(), 1);
}

TEST_F(TitleListTest, FilteredOutCurrentTitleLeavesTheListOnItsFirstRow)
{
    openAndActivate();
    grid()->selectRow(2);
    ASSERT_EQ(query().currentUpc(), QStringLiteral("U2"));
    // Brazil, the current title, has genre 6 and drops out.
    db.dataMod().Clauses.genre = QStringList{QStringLiteral("(collection.GENRE_ID1=12)")};
    w->RunCollectionQuery(true);
    EXPECT_EQ(shownUpcs(), list({"U1", "U5", "U4"}));
    // Keeping the old row number 2 would have landed on U4, the last of the three.
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U1"));
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_EQ(label("lblFilteredDVDs"), QStringLiteral("3"));
    EXPECT_EQ(label("lblTotalDVDs"), QStringLiteral("5"));
}

TEST_F(TitleListTest, EmptyResultHidesTheProfilePaneAndShowsZero)
{
    openAndActivate();
    QWidget *sheet = find("tsInfo");
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents.
    EXPECT_FALSE(sheet->isHidden());
    // No title has genre 19, so the result is empty while the total stays at 5.
    db.dataMod().Clauses.genre = QStringList{QStringLiteral("(collection.GENRE_ID1=19)")};
    w->RunCollectionQuery(true);
    EXPECT_EQ(label("lblFilteredDVDs"), QStringLiteral("0"));
    EXPECT_EQ(label("lblTotalDVDs"), QStringLiteral("5"));
    EXPECT_TRUE(sheet->isHidden());
    // With no rows there is no current title, and the index says so with -1.
    EXPECT_EQ(query().currentIndex(), -1);
    db.dataMod().Clauses.genre.clear();
    w->RunCollectionQuery(true);
    EXPECT_FALSE(sheet->isHidden());
}

TEST_F(TitleListTest, FirstCharacterTypedAfterStartFiltersTheList)
{
    openAndActivate();
    EXPECT_TRUE(grid()->hasFocus());
    // The thread is not running before the first key, so this one character has to start it and
    // still be filtered for.
    EXPECT_FALSE(w->queryThread().isRunning());
    typeTitleFilter(QStringLiteral("z"));
    EXPECT_EQ(shownUpcs(), list({"U2"}));
    EXPECT_EQ(label("lblFilteredDVDs"), QStringLiteral("1"));
    EXPECT_TRUE(find<QToolButton>("sbtnClearMovieTitleFilter")->isEnabled());
}

TEST_F(TitleListTest, ARefilterToNothingHidesTheProfilePaneUntilTitlesShowAgain)
{
    openAndActivate();
    QWidget *sheet = find("tsInfo");
    typeTitleFilter(QStringLiteral("cz"));
    EXPECT_TRUE(shownUpcs().isEmpty());
    EXPECT_EQ(label("lblFilteredDVDs"), QStringLiteral("0"));
    EXPECT_TRUE(sheet->isHidden());
    const int before = w->queryThread().stepsRun();
    // Leaves "c", which only Casablanca contains. A refilter alone, without a new query, has to
    // bring the pane back.
    QTest::keyClick(find<QLineEdit>("ebxCollectionMovieNameFilter"), Qt::Key_Backspace);
    ASSERT_TRUE(stepsReach(before + 1));
    EXPECT_EQ(shownUpcs(), list({"U3"}));
    EXPECT_FALSE(sheet->isHidden());
}

TEST_F(TitleListTest, TitleFilterCountsBlanksAndIgnoresTheCaseOfAToZ)
{
    openAndActivate();
    // The blank at the end counts: "Alien Nation" has one after Alien, "Alien" does not.
    typeTitleFilter(QStringLiteral("aLIEN "));
    EXPECT_EQ(shownUpcs(), list({"U5"}));
    auto *clear = find<QToolButton>("sbtnClearMovieTitleFilter");
    const int before = w->queryThread().stepsRun();
    QTest::mouseClick(clear, Qt::LeftButton);
    ASSERT_TRUE(stepsReach(before + 1));
    EXPECT_EQ(shownUpcs().size(), 5);
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_TRUE(find<QLineEdit>("ebxCollectionMovieNameFilter")->hasFocus());
}

TEST_F(TitleListTest, OverviewAndTitleFiltersNarrowTogether)
{
    openAndActivate();
    auto *overview = find<QLineEdit>("ebxFilterOverview");
    int before = w->queryThread().stepsRun();
    QTest::keyClicks(overview, QStringLiteral("SPACE"));
    ASSERT_TRUE(stepsReach(before + 1));
    QTest::qWait(20);
    EXPECT_EQ(shownUpcs(), list({"U1", "U4"}));
    EXPECT_TRUE(db.dataMod().OverviewFilterActive);
    // "li" fits Alien and Alien Nation, the overview filter allows Alien and Dune; only Alien
    // passes both.
    typeTitleFilter(QStringLiteral("li"));
    EXPECT_EQ(shownUpcs(), list({"U1"}));

    // Clearing the overview box reruns the query; only the title filter is left.
    QTest::mouseClick(find<QToolButton>("sbtnFilterOverviewClear"), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_FALSE(db.dataMod().OverviewFilterActive);
    EXPECT_EQ(shownUpcs(), list({"U1", "U5"}));
}

TEST_F(TitleListTest, AnAddedTitleIsJudgedByTheCurrentOverviewFilter)
{
    openAndActivate();
    int before = w->queryThread().stepsRun();
    QTest::keyClicks(find<QLineEdit>("ebxFilterOverview"), QStringLiteral("space"));
    ASSERT_TRUE(stepsReach(before + 1));
    QTest::qWait(20);
    addTitle(QStringLiteral("U7"), QStringLiteral("Gravity"), 11, 12, QStringLiteral("Lost in space."));
    addTitle(QStringLiteral("U8"), QStringLiteral("Heat"), 12, 14, QStringLiteral("A heist."));
    // Neither title was there when the text was typed, so the rerun has to search their overviews
    // too. Gravity's mentions space, Heat's does not.
    w->RunCollectionQuery(false);
    EXPECT_EQ(shownUpcs(), list({"U1", "U4", "U7"}));
}

TEST_F(TitleListTest, KeysOfTheFilterBoxesMoveTheListAndEscEmptiesTheTitleBox)
{
    openAndActivate();
    auto *title = find<QLineEdit>("ebxCollectionMovieNameFilter");
    auto *overview = find<QLineEdit>("ebxFilterOverview");
    title->setFocus();
    QTest::keyClick(title, Qt::Key_Down);
    QTest::keyClick(title, Qt::Key_Down);
    // Two steps down from row 0; the keys go to the edit box but move the list.
    EXPECT_EQ(query().currentIndex(), 2);
    EXPECT_EQ(grid()->currentIndex().row(), 2);
    QTest::keyClick(overview, Qt::Key_Up);
    EXPECT_EQ(query().currentIndex(), 1);
    EXPECT_TRUE(title->text().isEmpty());

    typeTitleFilter(QStringLiteral("a"));
    // Both boxes are filled, so the key below can show which of them Esc empties.
    overview->setText(QStringLiteral("and"));
    const int before = w->queryThread().stepsRun();
    QTest::keyClick(overview, Qt::Key_Escape);
    EXPECT_TRUE(title->text().isEmpty());
    EXPECT_EQ(overview->text(), QStringLiteral("and"));
    ASSERT_TRUE(stepsReach(before + 1));
    QTest::qWait(20);
    // These are the titles with "and" in their overview. Dune has no "a" in its name, so its
    // presence proves that the title filter is gone.
    EXPECT_EQ(shownUpcs(), list({"U5", "U3", "U4"}));
}

TEST_F(TitleListTest, MovingTheSelectionMovesTheCurrentTitle)
{
    openAndActivate();
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U2"));
    const QRect cell = grid()->visualRect(grid()->model()->index(3, 0));
    // visualRect() gives viewport coordinates, so the click has to go to the viewport and not to
    // the grid.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U3"));
    // A double-click on a title reaches the edit hook without changing anything.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U3"));
}

TEST_F(TitleListTest, ColumnsAndSortButtonsFollowTheListWidth)
{
    openAndActivate();
    QWidget *view = find("pnlCollectionView");
    w->resize(900, 600);
    QTest::qWait(30);
    // The extent depends on the style in use, so it is asked for rather than written as a number.
    const int scrollBar = grid()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid());
    const int width = view->width();
    // The name column takes what the Num column, the scroll bar and a margin leave. With a list
    // 300 wide and a bar of 16 it gets 250, and its button 251.
    EXPECT_EQ(grid()->columnWidth(0), width - 29 - scrollBar - 5);
    EXPECT_EQ(grid()->columnWidth(1), 29);
    auto *name = find<QToolButton>("sbtnCollectionName");
    EXPECT_EQ(name->width(), width - 29 - scrollBar - 4);
    // In Qt, right() is the last pixel inside a rectangle, so the next button starts one further
    // on, without gap or overlap.
    EXPECT_EQ(find<QToolButton>("sbtnCollectionNum")->x(), name->geometry().right() + 1);
}

TEST_F(TitleListTest, StopDuringAPendingStepRunsItAndEnds)
{
    openAndActivate();
    find<QLineEdit>("ebxCollectionMovieNameFilter")->setText(QStringLiteral("dune"));
    // Without handling events the step waits in this thread's queue.
    QDeadlineTimer deadline(5000);
    // The deadline keeps the test from hanging if the thread never hands a step over; the
    // assertion below then reports it.
    while (w->queryThread().stepsHandedOver() == 0 && !deadline.hasExpired())
        QThread::msleep(1);
    ASSERT_EQ(w->queryThread().stepsHandedOver(), 1);
    EXPECT_EQ(w->queryThread().stepsRun(), 0);
    // No events are handled between here and the checks, so the call itself has to run the waiting
    // step before it ends the thread. That is why the filter for "dune" is already applied when it
    // returns.
    w->StopQueryThread();
    EXPECT_TRUE(w->queryThread().ended());
    EXPECT_EQ(shownUpcs(), list({"U4"}));
    EXPECT_EQ(label("lblFilteredDVDs"), QStringLiteral("1"));
}

} // namespace
