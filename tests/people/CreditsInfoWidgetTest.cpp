// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "../browser/BrowserFixture.h"
#include "ModalScript.h"
#include "browser/TTitleList.h"
#include "people/TfrmCreditsInfo.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Drives the filmography dialog of an actor or a director through the browser window, against four
// titles written to the test database. The dialog is answered from a script: a test queues its
// answer first, then makes the call or click that opens the dialog, and the queued handler copies
// what is on screen into a Shown before it presses a button. Back in the test, the recorded values
// and the state of the title list are compared with what was expected. TearDown fails a test that
// leaves an answer unused or meets a dialog it did not queue.
class CreditsInfoTest : public BrowserTest
{
protected:
    ModalScript script;
    // Row ids filled in by SetUp. The director behind nobody gets no title, which gives the empty
    // filmography case.
    int ada = 0, dan = 0, nobody = 0;

    void SetUp() override
    {
        dan = db.addDirector(QStringLiteral("Dan"), QStringLiteral("Ray"));
        nobody = db.addDirector(QStringLiteral("No"), QStringLiteral("Body"));
        addTitle(QStringLiteral("U1"), QStringLiteral("Alien"));
        addTitle(QStringLiteral("U2"), QStringLiteral("Brazil"));
        addTitle(QStringLiteral("U3"), QStringLiteral("Casablanca"));
        addTitle(QStringLiteral("U4"), QStringLiteral("Dune"));
        // Dan directs Alien and Casablanca; Brazil and Dune keep no director from this setup, so a
        // director jump can start from a title that is not his.
        db.sql(QStringLiteral("UPDATE collection SET DIRECTOR_ID = ? WHERE UPC IN ('U3', 'U1')"), {dan});
        ada = db.addActor(QStringLiteral("Ada"), QString(), QStringLiteral("Lane"));
        db.credit(QStringLiteral("U2"), ada, QStringLiteral("Clerk"));
        db.credit(QStringLiteral("U2"), ada, QStringLiteral("Dreamer"));
        // The same credit is stored twice on purpose: Ada has four credit rows, but her
        // filmography is expected to show three.
        db.credit(QStringLiteral("U4"), ada, QStringLiteral("Guide"));
        db.credit(QStringLiteral("U4"), ada, QStringLiteral("Guide"));
        db.credit(QStringLiteral("U1"), db.addActor(QStringLiteral("Bo"), QString(), QStringLiteral("Sun")), QStringLiteral("Pilot"));
    }
    void TearDown() override
    {
        // A dialog nobody queued an answer for is reported by name here, and a queued answer that
        // never ran shows up as a pending count above 0.
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(script.pending(), 0);
        BrowserTest::TearDown();
    }

    // What the dialog showed when it opened.
    struct Shown
    {
        QString caption, name, job;
        // The flags start at the opposite of what the tests expect, so a dialog that never opened
        // cannot pass for one that looked right.
        bool nameBold = false, busyCursor = true, jumpIsDefault = false;
        QStringList titles, roles;
        QStringList headers;
    };
    // Static, so the queued handler can call it without capturing the fixture.
    static void record(TfrmCreditsInfo *d, Shown &shown)
    {
        shown.caption = d->windowTitle();
        auto *name = d->findChild<QLabel *>(QStringLiteral("lblName"));
        shown.name = name->text();
        shown.nameBold = name->font().bold();
        shown.job = d->findChild<QLabel *>(QStringLiteral("lblJob"))->text();
        shown.busyCursor = QApplication::overrideCursor() != nullptr;
        shown.jumpIsDefault = d->findChild<QPushButton *>(QStringLiteral("btnJumpToTitle"))->isDefault();
        auto *grid = d->findChild<QTableView *>(QStringLiteral("dbgTitles"));
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            shown.headers << grid->model()->headerData(c, Qt::Horizontal).toString();
        // Titles and roles grow together, so the same index in both lists means the same grid row.
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            shown.titles << grid->model()->index(r, 0).data().toString();
            shown.roles << grid->model()->index(r, 1).data().toString();
        }
    }
    // Records the dialog, then presses one of its buttons.
    void answer(Shown &shown, const char *button, int selectRow = -1)
    {
        // The handler runs later, while the dialog is open, and writes through the reference to
        // shown. That object must therefore outlive the call that opens the dialog.
        script.expect<TfrmCreditsInfo>([&shown, button, selectRow](TfrmCreditsInfo *d) {
            record(d, shown);
            auto *grid = d->findChild<QTableView *>(QStringLiteral("dbgTitles"));
            // The default of -1 leaves whatever row the dialog selected by itself.
            if (selectRow >= 0)
                grid->selectRow(selectRow);
            QTest::mouseClick(d->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
        });
    }
    void typeTitleFilter(const QString &text)
    {
        // Read before typing; a count taken afterwards could already include the step and the wait
        // would then look for one more.
        const int before = w->queryThread().stepsRun();
        QTest::keyClicks(find<QLineEdit>("ebxCollectionMovieNameFilter"), text);
        // A failed assertion leaves only this helper, not the test, which is why the callers
        // assert on the filtered list themselves.
        ASSERT_TRUE(stepsReach(before + 1));
        // Keeps the event loop running a little longer, so that results handed back to the window
        // can be processed.
        QTest::qWait(20);
    }
    QString selectedTitle()
    {
        // selectedRows() gives the index in column 0 of a fully selected row, and that cell holds
        // the title.
        const QModelIndexList rows = w->titleList().grid()->selectionModel()->selectedRows();
        return rows.isEmpty() ? QString() : rows.first().data().toString();
    }
};

TEST_F(CreditsInfoTest, AnActorShowsOneRowPerTitleAndRole)
{
    openAndActivate();
    // Casablanca is not one of Ada's titles, so a jump made by mistake would move the list away
    // from it.
    query().locate(QStringLiteral("U3"));
    Shown shown;
    answer(shown, "btnClose");
    w->ShowActorCredits(ada, QStringLiteral("Ada Lane"));
    EXPECT_EQ(shown.caption, QStringLiteral("Actor Information"));
    EXPECT_EQ(shown.name, QStringLiteral("Ada Lane"));
    EXPECT_TRUE(shown.nameBold);
    EXPECT_EQ(shown.job, QStringLiteral("Stars In"));
    EXPECT_EQ(shown.headers, list({"Title", "Role"}));
    EXPECT_FALSE(shown.busyCursor);
    EXPECT_TRUE(shown.jumpIsDefault);
    // Two roles on Brazil give two rows; the same role twice on Dune one.
    EXPECT_EQ(shown.titles, list({"Brazil", "Brazil", "Dune"}));
    // The order of two roles within one title is not part of the expectation, so the pair is
    // sorted before it is compared.
    QStringList brazilRoles = shown.roles.mid(0, 2);
    brazilRoles.sort();
    EXPECT_EQ(brazilRoles, list({"Clerk", "Dreamer"}));
    EXPECT_EQ(shown.roles.at(2), QStringLiteral("Guide"));
    // Close leaves the title list alone.
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U3"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CreditsInfoTest, ADirectorShowsTheTitlesWithAnEmptyRoleColumn)
{
    openAndActivate();
    Shown shown;
    answer(shown, "btnClose");
    w->ShowDirectorCredits(dan, QStringLiteral("Dan Ray"));
    EXPECT_EQ(shown.caption, QStringLiteral("Director Information"));
    EXPECT_EQ(shown.job, QStringLiteral("Directs"));
    EXPECT_EQ(shown.name, QStringLiteral("Dan Ray"));
    EXPECT_EQ(shown.headers, list({"Title", "Role"}));
    EXPECT_EQ(shown.titles, list({"Alien", "Casablanca"}));
    // The role column stays in place for a director: two titles give two empty strings, not an
    // empty list.
    EXPECT_EQ(shown.roles, list({"", ""}));
}

TEST_F(CreditsInfoTest, TitlesHiddenAsAdultStayOutOfBothFilmographies)
{
    constexpr int MpaaAdult = 6;
    // Takes one title from each person: Dune from Ada and Casablanca from Dan. It runs before the
    // window opens, so the first load already sees the ratings.
    db.sql(QStringLiteral("UPDATE collection SET MPAA_ID = ? WHERE UPC IN ('U4', 'U3')"), {MpaaAdult});
    openAndActivate(QStringLiteral("SECRET"));
    ASSERT_EQ(query().rowCount(), 2);
    Shown actor, director;
    answer(actor, "btnClose");
    w->ShowActorCredits(ada, QStringLiteral("Ada Lane"));
    answer(director, "btnClose");
    w->ShowDirectorCredits(dan, QStringLiteral("Dan Ray"));
    EXPECT_EQ(actor.titles, list({"Brazil", "Brazil"}));
    EXPECT_EQ(director.titles, list({"Alien"}));
}

TEST_F(CreditsInfoTest, JumpEmptiesTheTitleFilterAndSelectsTheTitle)
{
    openAndActivate();
    typeTitleFilter(QStringLiteral("ali"));
    ASSERT_EQ(shownUpcs(), list({"U1"}));
    // Taken before the dialog opens, so the refilter caused by the jump counts as the next step.
    const int steps = w->queryThread().stepsRun();
    Shown shown;
    // Rows 0 and 1 are the two Brazil roles, so row 2 is Dune, a title the filter "ali" hides at
    // this moment.
    answer(shown, "btnJumpToTitle", 2);
    w->ShowActorCredits(ada, QStringLiteral("Ada Lane"));
    EXPECT_TRUE(find<QLineEdit>("ebxCollectionMovieNameFilter")->text().isEmpty());
    EXPECT_TRUE(db.dataMod().TitleFilterText.isEmpty());
    // Checked without waiting: the full list and the jump must be in place when the call returns.
    EXPECT_EQ(query().rowCount(), 4);
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U4"));
    EXPECT_EQ(selectedTitle(), QStringLiteral("Dune"));
    // The refilter step the emptied box asked for keeps the jump.
    ASSERT_TRUE(stepsReach(steps + 1));
    QTest::qWait(20);
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U4"));
    EXPECT_EQ(selectedTitle(), QStringLiteral("Dune"));
    EXPECT_EQ(label("lblFilteredDVDs"), QStringLiteral("4"));
}

TEST_F(CreditsInfoTest, DoubleClickOnATitleJumpsToIt)
{
    openAndActivate();
    // Brazil is not directed by Dan, so ending on Casablanca can only come from the jump.
    query().locate(QStringLiteral("U2"));
    script.expect<TfrmCreditsInfo>([](TfrmCreditsInfo *d) {
        auto *grid = d->findChild<QTableView *>(QStringLiteral("dbgTitles"));
        // Row 1 is Casablanca, after Alien. The rectangle is in viewport coordinates, which is why
        // the mouse events go to the viewport and not to the grid.
        const QRect cell = grid->visualRect(grid->model()->index(1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // No button is pressed in this handler; the double-click alone has to close the dialog and
        // start the jump.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    });
    w->ShowDirectorCredits(dan, QStringLiteral("Dan Ray"));
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U3"));
    EXPECT_EQ(selectedTitle(), QStringLiteral("Casablanca"));
}

TEST_F(CreditsInfoTest, ADirectorWithoutTitlesOnlyEmptiesTheTitleFilter)
{
    openAndActivate();
    typeTitleFilter(QStringLiteral("casa"));
    ASSERT_EQ(query().currentUpc(), QStringLiteral("U3"));
    const int steps = w->queryThread().stepsRun();
    Shown shown;
    // No row is passed because the grid has none; the button is pressed with nothing to jump to.
    answer(shown, "btnJumpToTitle");
    w->ShowDirectorCredits(nobody, QStringLiteral("No Body"));
    EXPECT_TRUE(shown.titles.isEmpty());
    EXPECT_TRUE(find<QLineEdit>("ebxCollectionMovieNameFilter")->text().isEmpty());
    ASSERT_TRUE(stepsReach(steps + 1));
    QTest::qWait(20);
    EXPECT_EQ(shownUpcs(), list({"U1", "U2", "U3", "U4"}));
    // The refilter puts the list on its first row; nothing was jumped to.
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U1"));
}

TEST_F(CreditsInfoTest, ATitleOtherFiltersHideLeavesTheSelection)
{
    openAndActivate();
    // The profile's filters (not the title box) hide Brazil.
    db.dataMod().Clauses.other = QStringList{QStringLiteral("(collection.UPC <> 'U2')")};
    w->RunCollectionQuery(false);
    ASSERT_EQ(shownUpcs(), list({"U1", "U3", "U4"}));
    query().locate(QStringLiteral("U3"));
    Shown shown;
    // Row 0 is Brazil, the title the extra clause keeps out of the list even once the title box is
    // empty.
    answer(shown, "btnJumpToTitle", 0);
    w->ShowActorCredits(ada, QStringLiteral("Ada Lane"));
    // Proves the jump really aimed at Brazil. value(0) yields an empty string on an empty list,
    // where at(0) would be out of range.
    ASSERT_EQ(shown.titles.value(0), QStringLiteral("Brazil"));
    EXPECT_EQ(query().currentUpc(), QStringLiteral("U3"));
}

TEST_F(CreditsInfoTest, TheProfileLinksAndTheActorFilterListOpenTheFilmographies)
{
    openAndActivate();
    // Alien has one credit, Bo Sun as Pilot, and Dan as director, so the grid and the director
    // label each lead to a known person.
    query().locate(QStringLiteral("U1"));
    find<QTabWidget>("pcInfo")->setCurrentIndex(1);

    Shown fromCredits, fromDirector, fromFilter;
    answer(fromCredits, "btnClose");
    auto *credits = find<QTableView>("dbgCredits");
    // The grid holds its rows again once the cover loader's front step has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return credits->model()->rowCount() == 1; }, 5000));
    // The dialog opens from within this click, so its answer is queued above and the record can be
    // read on the next line.
    QTest::mouseClick(credits->viewport(), Qt::LeftButton, {},
                      credits->visualRect(credits->model()->index(0, 1)).center());
    EXPECT_EQ(fromCredits.caption, QStringLiteral("Actor Information"));
    EXPECT_EQ(fromCredits.name, QStringLiteral("Bo Sun"));
    EXPECT_EQ(fromCredits.titles, list({"Alien"}));
    EXPECT_EQ(fromCredits.roles, list({"Pilot"}));

    answer(fromDirector, "btnClose");
    QTest::mouseClick(find<QLabel>("lblDirector"), Qt::LeftButton);
    EXPECT_EQ(fromDirector.caption, QStringLiteral("Director Information"));
    EXPECT_EQ(fromDirector.name, QStringLiteral("Dan Ray"));
    EXPECT_EQ(fromDirector.titles, list({"Alien", "Casablanca"}));

    find<QTabWidget>("pcFilter")->setCurrentWidget(find("tsFilterActors"));
    auto *actors = find<QListWidget>("clbFilterActors");
    // This local list hides the actor id of the same name for the rest of the test. The size check
    // below protects first(), which needs a non-empty list.
    const QList<QListWidgetItem *> ada = actors->findItems(QStringLiteral("Ada Lane"), Qt::MatchExactly);
    ASSERT_EQ(ada.size(), 1);
    answer(fromFilter, "btnClose");
    const QPoint at = actors->visualItemRect(ada.first()).center();
    // One answer is queued for the click and the double-click together, so the pair is expected to
    // open a single dialog.
    QTest::mouseClick(actors->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(actors->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(fromFilter.caption, QStringLiteral("Actor Information"));
    EXPECT_EQ(fromFilter.name, QStringLiteral("Ada Lane"));
    EXPECT_EQ(fromFilter.titles, list({"Brazil", "Brazil", "Dune"}));
}

} // namespace
