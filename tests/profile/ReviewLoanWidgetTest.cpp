// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfileWindowFixture.h"
#include "database/Vocabulary.h"
#include "profile/Loans.h"
#include "profile/ProfileTexts.h"
#include "profile/TfrmLoanToCustom.h"
#include "settings/AppSettings.h"
#include "settings/SettingNames.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// The tests act on Upc and check its row; First gives the collection a second row, so landing on
// Beta takes a real move of the cursor.
const QString First = QStringLiteral("0000000001");
const QString Upc = QStringLiteral("0000000002");
// A Thursday: with the defaults a loan made on it is due on Monday.
const QDateTime Thursday(QDate(2026, 3, 5), QTime(10, 0));

// Drives the review and loan lists of the profile view by mouse and then checks both the stored
// columns and the window. A test first writes its renters, settings or loan columns, then calls
// openOnBeta, because opening runs the query that loads the rows. After that it opens a list with
// a click and picks an entry with choose.
class ReviewLoanTest : public ProfileWindowTest
{
protected:
    // The clock is fixed before any window exists, since due dates and the overdue text are worked
    // out from the current day. With Thursday 5 March 2026 the default due date is 2026-03-09, and
    // a loan due on 2026-03-01 is already overdue.
    void SetUp() override
    {
        seam.clock().set(Thursday);
        add(title(First, QStringLiteral("Alpha")));
        add(title(Upc, QStringLiteral("Beta")));
    }
    // Shows the window on the second title.
    void openOnBeta()
    {
        // The window has to be really shown and active: a child of a hidden window never counts as
        // visible, and the tests check visibility and focus.
        open(true);
        // Moving the dataset's cursor is what switches the view to the title; the next check
        // confirms that the view followed.
        ASSERT_TRUE(dm().qryCollection().locate(Upc));
        ASSERT_EQ(view().currentUpc(), Upc);
    }
    // Reads the column with its own SELECT instead of through the view, so a change that only
    // reached the screen would fail. The column name is spliced into the text because a
    // placeholder can stand only for a value; the UPC is bound.
    QVariant stored(const char *column)
    {
        return db.sqlValue(QStringLiteral("SELECT %1 FROM collection WHERE UPC = ?").arg(QLatin1String(column)), {Upc});
    }
    QStringList entries(QComboBox *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
    // Picks an entry of an open drop-down the way a click does.
    void choose(QComboBox *list, int index)
    {
        // The drop-down must already be open, as a closed one has no entry on screen to click.
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the list view itself.
        QAbstractItemView *popup = list->view();
        ASSERT_TRUE(popup->isVisible());
        const QRect r = popup->visualRect(popup->model()->index(index, 0));
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Needed before each choice, because the list hides again once an entry is picked or its
    // drop-down closes.
    void openLoanList()
    {
        QTest::mouseClick(child<QToolButton>("sbtnSetStatus"), Qt::LeftButton);
        ASSERT_TRUE(child<QComboBox>("cmbLoanStatus")->isVisible());
    }
};

TEST_F(ReviewLoanTest, AReviewPickedFromTheListIsStoredAndShown)
{
    openOnBeta();
    auto *button = child<QToolButton>("sbtnReview");
    EXPECT_EQ(button->toolTip(), QStringLiteral("Review Movie"));
    auto *list = child<QComboBox>("cmbReview");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(entries(list), Vocabulary::ReviewLevelNames());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    // Either state will do: an open drop-down can take the focus away from the combo box itself.
    EXPECT_TRUE(list->hasFocus() || list->view()->isVisible());
    EXPECT_TRUE(child<QTimer>("tmrHideIt")->isActive());
    // The position in the list is also the stored value, so entry 5 must arrive as REVIEW_ID 5.
    choose(list, 5);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(stored("REVIEW_ID").toInt(), 5);
    // Storing the review must not move the view to another title.
    EXPECT_EQ(view().currentUpc(), Upc);
    EXPECT_EQ(child<QLabel>("imgStarsOn")->width(), 60);
    EXPECT_EQ(child("imgStarHint")->toolTip(), QStringLiteral("Liked it"));
    EXPECT_TRUE(dm().ProfileDisplayEnabled);
}

TEST_F(ReviewLoanTest, AListClosedWithoutAChoiceDisappears)
{
    openOnBeta();
    auto *list = child<QComboBox>("cmbReview");
    QTest::mouseClick(child<QToolButton>("sbtnReview"), Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    // Closes the drop-down without a choice. The list itself goes a little later, by way of the
    // timer, so the checks poll for up to two seconds instead of looking once.
    list->hidePopup();
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 2000);
    // The timer must also stop once its work is done, not go on ticking behind a hidden list.
    QTRY_VERIFY_WITH_TIMEOUT(!child<QTimer>("tmrHideIt")->isActive(), 2000);
    // Still NULL, so closing without a choice wrote nothing, not even a zero.
    EXPECT_TRUE(stored("REVIEW_ID").isNull());

    openLoanList();
    child<QComboBox>("cmbLoanStatus")->hidePopup();
    QTRY_VERIFY_WITH_TIMEOUT(!child<QComboBox>("cmbLoanStatus")->isVisible(), 2000);

    // The timer alone: a list left showing with its drop-down closed goes.
    list->show();
    // Here the timer is started by hand, since show() on the list opens no drop-down whose closing
    // could lead to the hiding.
    child<QTimer>("tmrHideIt")->start();
    ASSERT_TRUE(list->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!child<QTimer>("tmrHideIt")->isActive(), 2000);
}

TEST_F(ReviewLoanTest, LendingToAFrequentRenterStoresTheLoanAndMovesTheRenterFirst)
{
    // The renters are written before the window opens; their order here is the order of the
    // entries in the loan list.
    writeRenters(*settings, {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")});
    openOnBeta();
    EXPECT_EQ(child<QToolButton>("sbtnSetStatus")->toolTip(), QStringLiteral("Set Movie Status"));
    openLoanList();
    auto *list = child<QComboBox>("cmbLoanStatus");
    EXPECT_EQ(entries(list), (QStringList{QStringLiteral("Loan to Ann"), QStringLiteral("Loan to Bob"),
                                          QStringLiteral("Loan to Cy"), QStringLiteral("Loan to custom...")}));
    // No entry is preselected, so an open list does not suggest a loan that was never made.
    EXPECT_EQ(list->currentText(), QString());
    EXPECT_GE(list->width(), window->designSizes().loanStatusWidth);
    // The list may be wider than its button, but the right edges must line up.
    EXPECT_EQ(list->geometry().right(), child("sbtnSetStatus")->geometry().right());
    // Entry 2 is Cy, the last of the three renters, so moving him to the front changes the order
    // visibly.
    choose(list, 2);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(stored("LOANED_TO").toString(), QStringLiteral("Cy"));
    EXPECT_EQ(stored("LOANED_DUE").toString(), QStringLiteral("2026-03-09"));
    // Four slots are read though three names exist: the empty fourth shows that Cy was moved and
    // not added a second time.
    EXPECT_EQ(readRenters(*settings, 4), (QStringList{QStringLiteral("Cy"), QStringLiteral("Ann"),
                                                      QStringLiteral("Bob"), QString()}));
    EXPECT_EQ(view().currentUpc(), Upc);
    EXPECT_EQ(view().statusShortText(), QStringLiteral("Loaned to Cy"));
}

TEST_F(ReviewLoanTest, ReturningMovesTheBorrowerToLastWithTheDayOfReturn)
{
    // The loan is put in the table directly and before opening, so the query loads a title that is
    // already lent.
    db.sql(QStringLiteral("UPDATE collection SET LOANED_TO = 'Pat', LOANED_DUE = '2026-03-01' WHERE UPC = ?"), {Upc});
    openOnBeta();
    EXPECT_EQ(view().statusShortText(), QStringLiteral("Overdue from Pat"));
    openLoanList();
    auto *list = child<QComboBox>("cmbLoanStatus");
    EXPECT_EQ(entries(list), (QStringList{QStringLiteral("Return from Pat"), QStringLiteral("Change due date...")}));
    choose(list, 0);
    // A return goes through without asking anything.
    EXPECT_TRUE(seam.prompter().shown().empty());
    EXPECT_EQ(stored("LOANED_TO").toString(), QString());
    EXPECT_EQ(stored("LOANED_TO_LAST").toString(), QStringLiteral("Pat"));
    // The due column changes its meaning on return: with no borrower left it holds the day of
    // return, so 2026-03-01 becomes 2026-03-05, the day on the scripted clock.
    EXPECT_EQ(stored("LOANED_DUE").toString(), QStringLiteral("2026-03-05"));
    EXPECT_EQ(view().statusLongText(), QStringLiteral("Last loaned to Pat, back ") + ProfileTexts::shortDate(Thursday.date()));
}

TEST_F(ReviewLoanTest, ChangingTheDueDateUsesTheDialogInItsOtherCaptions)
{
    db.sql(QStringLiteral("UPDATE collection SET LOANED_TO = 'Pat', LOANED_DUE = '2026-03-07' WHERE UPC = ?"), {Upc});
    openOnBeta();
    // Cancel changes nothing and says nothing.
    openLoanList();
    // The handler must be armed before the entry is chosen. The dialog is modal, so choose does
    // not come back until something has closed it.
    whenDialogShows<TfrmLoanToCustom>([](TfrmLoanToCustom *d) { d->btnCancel->click(); });
    choose(child<QComboBox>("cmbLoanStatus"), 1);
    EXPECT_EQ(stored("LOANED_DUE").toString(), QStringLiteral("2026-03-07"));
    EXPECT_TRUE(seam.prompter().shown().empty());

    QString caption, button, name, movie;
    bool nameEnabled = true;
    QDate shownDate;
    openLoanList();
    // The dialog's state is copied into locals and compared after it has closed. Capturing them by
    // reference works because the handler runs while choose is still waiting in this test.
    whenDialogShows<TfrmLoanToCustom>([&](TfrmLoanToCustom *d) {
        caption = d->windowTitle();
        button = d->btnLoanMovie->text();
        name = d->ebxLoanedTo->text();
        nameEnabled = d->ebxLoanedTo->isEnabled();
        movie = d->lblMovieTitle->text();
        shownDate = d->dtpLoanDue->date();
        d->dtpLoanDue->setDate(QDate(2026, 3, 20));
        d->btnLoanMovie->click();
    });
    choose(child<QComboBox>("cmbLoanStatus"), 1);
    EXPECT_EQ(caption, QStringLiteral("Change Due Date"));
    EXPECT_EQ(button, QStringLiteral("Change Date"));
    EXPECT_EQ(name, QStringLiteral("Pat"));
    EXPECT_FALSE(nameEnabled);
    EXPECT_EQ(movie, QStringLiteral("Beta"));
    EXPECT_EQ(shownDate, QDate(2026, 3, 7));
    EXPECT_EQ(stored("LOANED_DUE").toString(), QStringLiteral("2026-03-20"));
    EXPECT_EQ(stored("LOANED_TO").toString(), QStringLiteral("Pat"));
    // Changing the date is not a return: Pat stays the borrower and nothing is noted as the last
    // one.
    EXPECT_EQ(stored("LOANED_TO_LAST").toString(), QString());
}

TEST_F(ReviewLoanTest, ALoanToCustomAsksForTheNameAndRemembersIt)
{
    writeRenters(*settings, {QStringLiteral("Ann")});
    openOnBeta();
    openLoanList();
    whenDialogShows<TfrmLoanToCustom>([](TfrmLoanToCustom *d) { d->btnCancel->click(); });
    // With one renter stored, entry 0 is the loan to Ann and entry 1 asks for a custom name.
    choose(child<QComboBox>("cmbLoanStatus"), 1);
    EXPECT_TRUE(stored("LOANED_TO").toString().isEmpty());

    QString caption, button;
    QDate proposed;
    bool enabledEmpty = true;
    openLoanList();
    whenDialogShows<TfrmLoanToCustom>([&](TfrmLoanToCustom *d) {
        caption = d->windowTitle();
        button = d->btnLoanMovie->text();
        proposed = d->dtpLoanDue->date();
        // Read before the name is typed, to show that the loan button is disabled while the name
        // is empty.
        enabledEmpty = d->btnLoanMovie->isEnabled();
        EXPECT_TRUE(d->ebxLoanedTo->isEnabled());
        EXPECT_TRUE(d->ebxLoanedTo->text().isEmpty());
        // The name is typed key by key, as a user would, and the button must be enabled by then
        // for the click below to work.
        QTest::keyClicks(d->ebxLoanedTo, QStringLiteral("Zed"));
        d->dtpLoanDue->setDate(QDate(2026, 3, 12));
        d->btnLoanMovie->click();
    });
    choose(child<QComboBox>("cmbLoanStatus"), 1);
    EXPECT_EQ(caption, QStringLiteral("Loan Movie"));
    EXPECT_EQ(button, QStringLiteral("Loan Movie"));
    EXPECT_EQ(proposed, QDate(2026, 3, 9));
    EXPECT_FALSE(enabledEmpty);
    EXPECT_EQ(stored("LOANED_TO").toString(), QStringLiteral("Zed"));
    EXPECT_EQ(stored("LOANED_DUE").toString(), QStringLiteral("2026-03-12"));
    // The new name goes to the front and Ann moves down, the same order as after lending to a
    // known renter.
    EXPECT_EQ(readRenters(*settings, 2), (QStringList{QStringLiteral("Zed"), QStringLiteral("Ann")}));
}

TEST_F(ReviewLoanTest, WithMaxRentersZeroOnlyTheCustomEntryIsOfferedAndNothingIsRemembered)
{
    // Zero must be set before the window opens. It empties the list of frequent renters, though
    // Ann is still stored, so the custom entry moves up to position 0.
    settings->writeInteger(SettingNames::MaxRenters, 0);
    writeRenters(*settings, {QStringLiteral("Ann")});
    openOnBeta();
    openLoanList();
    EXPECT_EQ(entries(child<QComboBox>("cmbLoanStatus")), QStringList{QStringLiteral("Loan to custom...")});
    whenDialogShows<TfrmLoanToCustom>([](TfrmLoanToCustom *d) {
        QTest::keyClicks(d->ebxLoanedTo, QStringLiteral("Zed"));
        d->btnLoanMovie->click();
    });
    choose(child<QComboBox>("cmbLoanStatus"), 0);
    EXPECT_EQ(stored("LOANED_TO").toString(), QStringLiteral("Zed"));
    // A remembered Zed would stand first, so reading a single slot is enough to show that the
    // stored names were left alone.
    EXPECT_EQ(readRenters(*settings, 1), QStringList{QStringLiteral("Ann")});
}

} // namespace
