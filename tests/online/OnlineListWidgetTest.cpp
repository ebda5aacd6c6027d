// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MainWindowOver.h"
#include "ModalScript.h"
#include "OnlineTestSupport.h"
#include "online/OnlineProfiles.h"
#include "online/TfrmOnlineList.h"
#include "online/TfrmTransport.h"
#include "profile/TfrmPersonalizeDVD.h"
#include "settings/InstallationSettings.h"
#include "shell/MainMenu.h"
#include "shell/OnlineCommands.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Written in title order regardless of case, so this list is also what the unfiltered grid must
// show. Four titles hold "star" in some mix of capitals; Mustang is a near miss. The position
// matters: offerTitles() derives year and UPC from it.
const QStringList Titles{"Alpha", "Dark Star", "Lone sTaR", "Mustang", "STAR VOYAGE", "Starlight Express"};

// Looks through the whole tree of children. A wrong name or type is reported by name before the
// null pointer goes back to the caller.
template<typename T = QWidget>
T *child(const QWidget *parent, const char *name)
{
    T *w = parent->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Picks the review and the number in the personalize dialog, or cancels it;
// records what it proposed.
struct Personalize
{
    QString shownTitle;
    QString shownNumber;
    // Builds the handler that a ModalScript runs on the dialog. A null `number` keeps the proposed
    // number, "" empties the box, and `ok` false presses Cancel after the choices are made, so
    // that they must be discarded.
    std::function<void(TfrmPersonalizeDVD *)> answer(const char *number, int review, bool ok = true)
    {
        // The arguments are copied but the Personalize object is captured by pointer, so it has to
        // live until the script has run. What the dialog proposed is read before anything is
        // overwritten.
        return [=, this](TfrmPersonalizeDVD *d) {
            shownTitle = child<QLabel>(d, "lblDVDTitle")->text();
            shownNumber = child<QLineEdit>(d, "ebxCollectionNumber")->text();
            if (number)
                child<QLineEdit>(d, "ebxCollectionNumber")->setText(QLatin1String(number));
            child<QComboBox>(d, "cbReview")->setCurrentIndex(review);
            child<QPushButton>(d, ok ? "btnOK" : "btnCancel")->click();
        };
    }
};

// The dialog over a real catalogue, with the real profile operations
// against a loopback server; dialogs it opens are answered by `script`.
class OnlineListWidgetTest : public OnlineTest
{
protected:
    // Declared before the dialog, whose callbacks use it, so that it is destroyed after the
    // dialog.
    std::unique_ptr<OnlineProfiles> profiles;
    ModalScript script;
    std::unique_ptr<TfrmOnlineList> dialog;
    // Counts the dialog's calls to collectionChanged; several DVDs fetched in one closing should
    // add just one.
    int collectionReruns = 0;
    // Whether the dialog took input while the list was being fetched.
    bool enabledDuringService = false;

    void SetUp() override
    {
        // The base class goes first, since `host` and `locations` are used right below.
        OnlineTest::SetUp();
        profiles = std::make_unique<OnlineProfiles>(host, *locations);
        // An hour old is fresh enough that opening asks nothing. Tests of the refresh offer set an
        // older time or leave the list empty.
        host.setListLastReceived(seam.clock().now().addSecs(-3600));
    }
    void TearDown() override
    {
        // A dialog that nobody announced and an announced one that didn't come both fail the test,
        // so each test accounts for its dialogs exactly.
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(script.pending(), 0) << "expected dialogs that never showed";
        dialog.reset();
    }

    void offerTitles()
    {
        // Title i gets UPC i + 1, padded to ten digits, and year 1990 + i: index 4, STAR VOYAGE,
        // has 0000000005 and 1994.
        for (int i = 0; i < Titles.size(); ++i)
            dm().insertOnlineList(OnlineListRow{QStringLiteral("00000000%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                                Titles[i], 1990 + i, QDate(2005, 1, 1), QTime(12, 0)});
    }
    // Counts from 1, unlike the index into Titles: upcOf(2) belongs to Titles[1], Dark Star.
    static QString upcOf(int i) { return QStringLiteral("00000000%1").arg(i, 2, 10, QLatin1Char('0')); }

    TfrmOnlineList::Service service_()
    {
        TfrmOnlineList::Service s;
        s.offerListRefresh = [this] {
            // The |= keeps a single sighting of an enabled dialog, even if later calls find it
            // disabled.
            enabledDuringService |= dialog->isEnabled();
            return profiles->OfferListRefresh();
        };
        // Reads `profiles` through the fixture when it is called, so a test can put another object
        // in its place while the dialog exists.
        s.refreshOnlineList = [this] {
            enabledDuringService |= dialog->isEnabled();
            return profiles->RefreshOnlineList();
        };
        s.retrieveProfile = [this](const QString &upc) { return profiles->RetrieveProfile(upc, true); };
        s.collectionChanged = [this] { ++collectionReruns; };
        return s;
    }
    // Kept apart from open() because runModal() shows the dialog itself.
    void create() { dialog = std::make_unique<TfrmOnlineList>(dm(), service_()); }
    // Shows the dialog (not modally) through its first activation.
    void open()
    {
        create();
        dialog->show();
        dialog->activateWindow();
        // The dialog offers to refresh the list when it is first activated, so the tests must not
        // go on before that. Answers to the question have to be queued before open().
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        QCoreApplication::processEvents();
    }

    QTableView *grid() { return child<QTableView>(dialog.get(), "dbgOnlineList"); }
    QTableWidget *addGrid() { return child<QTableWidget>(dialog.get(), "sgAddToCollection"); }
    QLineEdit *filterBox() { return child<QLineEdit>(dialog.get(), "ebxFilterName"); }
    QPushButton *button(const char *name) { return child<QPushButton>(dialog.get(), name); }
    // A real mouse click, which a disabled button ignores. To get past the disabled state a test
    // calls the slot directly.
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // With the box unchecked, adding opens no personalize dialog, and the row's number and review
    // cells stay empty.
    void noPrompt() { child<QCheckBox>(dialog.get(), "cbxPromptPersonalization")->setChecked(false); }

    // Reads the grid's own model and not the data module, so it sees what the user sees, filter
    // included.
    QStringList shownTitles()
    {
        QStringList r;
        for (int i = 0; i < grid()->model()->rowCount(); ++i)
            r << grid()->model()->index(i, 0).data().toString();
        return r;
    }
    int currentRow() { return grid()->currentIndex().row(); }
    void selectTitle(const QString &title)
    {
        // The title must be visible under the current filter. int(-1) for an unknown title fails
        // the assertion, which leaves just this method and not the test that called it.
        const int row = int(shownTitles().indexOf(title));
        ASSERT_GE(row, 0) << title.toStdString();
        // Makes the row both current and selected, as a click would.
        grid()->selectionModel()->setCurrentIndex(grid()->model()->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Can be called several times in a row because adding empties the filter, so the next title is
    // visible again.
    void addTitle(const QString &title)
    {
        selectTitle(title);
        click("btnAddToCollection");
    }
    // Rows of the add list, each the five cells joined by "|".
    QStringList addRows()
    {
        // The cells are title, year, number, UPC and review, the last two in hidden columns. An
        // empty add list still has one blank row, which reads "||||"; tests compare with that and
        // not with a row count of 0.
        QStringList rows;
        for (int r = 0; r < addGrid()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 5; ++c)
                cells << (addGrid()->item(r, c) ? addGrid()->item(r, c)->text() : QString());
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList dataRequests() const
    {
        QStringList r;
        // Profiles are requested below /Data/; the last path piece is the file, such as
        // "0000000001.doi". The order of the requests is kept.
        for (const QString &p : server->requests())
            if (p.contains(QLatin1String("/Data/")))
                r << p.section(QLatin1Char('/'), -1);
        return r;
    }
};

TEST_F(OnlineListWidgetTest, OpensWithItsControlsAndTheListInTitleOrder)
{
    offerTitles();
    open();

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Online DVD Profiles"));
    EXPECT_EQ(dialog->size(), QSize(518, 401));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(shownTitles(), Titles);
    EXPECT_EQ(grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("UPC"));
    // The given widths, widened where this font needs more; the title takes the rest.
    const QFontMetrics metrics = grid()->fontMetrics();
    // Two checks for each narrow column, as fonts differ between machines: at least the given
    // width, and wide enough for the widest kind of text it holds.
    EXPECT_GE(grid()->columnWidth(1), 30);
    EXPECT_GT(grid()->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("1990")));
    EXPECT_GE(grid()->columnWidth(2), 66);
    EXPECT_GT(grid()->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("0000000001")));
    // The three columns together must fill the viewport; one pixel is allowed for rounding.
    EXPECT_GE(grid()->columnWidth(0) + grid()->columnWidth(1) + grid()->columnWidth(2),
              grid()->viewport()->width() - 1);
    EXPECT_EQ(grid()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(addGrid()->horizontalHeaderItem(0)->text(), QStringLiteral("Title"));
    EXPECT_EQ(addGrid()->horizontalHeaderItem(1)->text(), QStringLiteral("Year"));
    EXPECT_EQ(addGrid()->horizontalHeaderItem(2)->text(), QStringLiteral("Num"));
    EXPECT_GE(addGrid()->columnWidth(0), 122);
    EXPECT_GT(addGrid()->columnWidth(2), addGrid()->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Num")));
    // Hidden but not unused: these carry the UPC and the review that are applied when the dialog
    // is closed.
    EXPECT_TRUE(addGrid()->isColumnHidden(3));
    EXPECT_TRUE(addGrid()->isColumnHidden(4));
    // One blank row stands for an empty add list, so the two buttons that take rows off are
    // disabled below.
    EXPECT_EQ(addRows(), QStringList{"||||"});
    EXPECT_EQ(child<QCheckBox>(dialog.get(), "cbxPromptPersonalization")->text(),
              QStringLiteral("&Prompt for personalization"));
    EXPECT_TRUE(child<QCheckBox>(dialog.get(), "cbxPromptPersonalization")->isChecked());
    EXPECT_EQ(button("btnAddToCollection")->text(), QStringLiteral("&Add to Collection >>"));
    EXPECT_EQ(button("btnRemoveFromCollection")->text(), QStringLiteral("<< Remo&ve from Collection"));
    EXPECT_EQ(button("btnClearAddList")->text(), QStringLiteral("C&lear Add List"));
    EXPECT_EQ(button("btnRefreshFromQMS")->text(), QStringLiteral("&Refresh List from QMS"));
    EXPECT_EQ(button("btnClose")->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(button("btnAddToCollection")->isEnabled());
    EXPECT_FALSE(button("btnRemoveFromCollection")->isEnabled());
    EXPECT_FALSE(button("btnClearAddList")->isEnabled());
    EXPECT_TRUE(button("btnRefreshFromQMS")->isEnabled());
    auto *clear = child<QToolButton>(dialog.get(), "sbtnClearMovieTitleFilter");
    EXPECT_EQ(clear->toolTip(), QStringLiteral("Clear Filter"));
    EXPECT_FALSE(clear->isEnabled());
    // The focus starts in the filter box, so typing filters at once.
    EXPECT_EQ(dialog->focusWidget(), filterBox());
    EXPECT_TRUE(messages().isEmpty()) << "a list received an hour ago is not offered again";
}

TEST_F(OnlineListWidgetTest, AStaleListIsOfferedAtTheFirstActivationOnlyWithTheDialogDisabled)
{
    offerTitles();
    // Replaces the hour set in SetUp() by 25 hours, old enough for the refresh to be offered.
    host.setListLastReceived(seam.clock().now().addSecs(-25 * 3600));
    service.tree().writeProfileList(Fixtures::ProfileList{1, 0, {{"0000000099", "Fresh", "2004", 38000.5, 0, 0}}, {}});
    // Queued before open(), because the question comes during the first activation.
    seam.prompter().answerYes();

    open();

    EXPECT_EQ(messages(), QStringList{"Refresh online profile list from QMS before proceeding?"});
    // The callbacks looked at the dialog while the fetch was running; a user must not be able to
    // change the list under it.
    EXPECT_FALSE(enabledDuringService);
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(shownTitles(), QStringList{"Fresh"});

    // Calls the activation handler once more by hand, as returning from another window would. The
    // message count must stay at one.
    dialog->FormActivate();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages().size(), 1) << "each opening offers once";
}

TEST_F(OnlineListWidgetTest, AnEmptyListIsAskedForAndNoLeavesAnEmptyGridThatAddsNothing)
{
    // No titles are offered to the list here, so the question is the one for an empty list and not
    // the one for an old list.
    seam.prompter().answerNo();
    open();

    EXPECT_EQ(messages(), QStringList{"Retrieve list of available DVD Profiles from QMS?"});
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_FALSE(button("btnAddToCollection")->isEnabled());
    EXPECT_TRUE(button("btnRefreshFromQMS")->isEnabled());
    // Calls the slot past its disabled button: adding without a current row must do nothing by
    // itself. The clicks below try the same on the empty grid.
    dialog->btnAddToCollectionClick();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(addRows(), QStringList{"||||"});
    // After No, the service must not have been contacted at all.
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(OnlineListWidgetTest, YesFetchesTheListAndTheRefreshButtonFetchesItAgain)
{
    service.tree().writeProfileList(Fixtures::ProfileList{1, 0, {{"0000000001", "First", "2001", 38000.5, 0, 0}}, {}});
    seam.prompter().answerYes();
    open();
    EXPECT_EQ(shownTitles(), QStringList{"First"});
    EXPECT_TRUE(button("btnAddToCollection")->isEnabled());
    EXPECT_FALSE(enabledDuringService);
    EXPECT_FALSE(host.recorder().visible());

    // The new list doesn't hold "First", so a refresh that added to the old rows instead of
    // replacing them would be noticed.
    service.tree().writeProfileList(Fixtures::ProfileList{
        1, 0, {{"0000000002", "Second", "2002", 38000.5, 0, 0}, {"0000000003", "Third", "2003", 38000.5, 0, 0}}, {}});
    click("btnRefreshFromQMS");
    EXPECT_EQ(shownTitles(), (QStringList{"Second", "Third"}));
    EXPECT_EQ(currentRow(), 0);

    // A list the service no longer has leaves the dialog as it was, and says why.
    QFile::remove(service.root() + ServiceFolder::path("Lists/dvds.dod").mid(1));
    click("btnRefreshFromQMS");
    // The old rows must survive a failed fetch, so the old list may not be thrown away before the
    // new one has arrived.
    EXPECT_EQ(shownTitles(), (QStringList{"Second", "Third"}));
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(button("btnAddToCollection")->isEnabled());
    // The button asks nothing before it fetches; the first text is from the opening. The second
    // gives what failed and, after a CR, the server's own answer.
    EXPECT_EQ(messages(), (QStringList{"Retrieve list of available DVD Profiles from QMS?",
                                       "The profile list could not be retrieved from QMS.\r" "The server 127.0.0.1 answered \"404 File not found\" when asked for \"dvds.dod\"."}));
}

TEST_F(OnlineListWidgetTest, TypingStarShowsTheTitlesHoldingItInAnyCaseAndEscapeShowsAllAgain)
{
    offerTitles();
    open();
    auto *clear = child<QToolButton>(dialog.get(), "sbtnClearMovieTitleFilter");

    QTest::keyClicks(filterBox(), QStringLiteral("star"));
    EXPECT_EQ(shownTitles(), (QStringList{"Dark Star", "Lone sTaR", "STAR VOYAGE", "Starlight Express"}));
    EXPECT_EQ(dm().onlineListFilter(), QStringLiteral("star"));
    EXPECT_TRUE(clear->isEnabled());
    EXPECT_EQ(currentRow(), 0);

    // From row 0, two steps down and one up end at row 1, Lone sTaR. The keys go to the filter
    // box, which hands them on to the grid.
    QTest::keyClick(filterBox(), Qt::Key_Down);
    QTest::keyClick(filterBox(), Qt::Key_Down);
    EXPECT_EQ(currentRow(), 2);
    QTest::keyClick(filterBox(), Qt::Key_Up);
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(filterBox()->text(), QStringLiteral("star")) << "the arrows are the list's";

    // Takes the filter off but must keep the title: Lone sTaR is row 1 among the four matches and
    // row 2 of the full list, so keeping the row number would land on Dark Star.
    QTest::keyClick(filterBox(), Qt::Key_Escape);
    EXPECT_TRUE(filterBox()->text().isEmpty());
    EXPECT_EQ(shownTitles(), Titles);
    EXPECT_EQ(grid()->model()->index(currentRow(), 0).data().toString(), QStringLiteral("Lone sTaR"))
        << "the current title stays current";
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_TRUE(dialog->isVisible()) << "Escape in the box does not close the dialog";

    QTest::keyClicks(filterBox(), QStringLiteral("  STAR  "));
    EXPECT_EQ(shownTitles().size(), 4) << "the filter text is trimmed";
    // The box now holds "  STAR  q". Just the outer blanks are trimmed, and no title has "STAR  q"
    // in it, so there is nothing to add.
    QTest::keyClicks(filterBox(), QStringLiteral("q"));
    EXPECT_TRUE(shownTitles().isEmpty());
    EXPECT_FALSE(button("btnAddToCollection")->isEnabled());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(filterBox()->text().isEmpty());
    EXPECT_EQ(dialog->focusWidget(), filterBox());
    EXPECT_TRUE(button("btnAddToCollection")->isEnabled());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OnlineListWidgetTest, AddingTheSameRowTwiceLeavesOneRowAndNoMessage)
{
    offerTitles();
    open();
    noPrompt();
    // Leaves STAR VOYAGE as the one match and so the current row; the button adds it without a
    // selection by hand.
    QTest::keyClicks(filterBox(), QStringLiteral("voy"));

    click("btnAddToCollection");
    EXPECT_TRUE(filterBox()->text().isEmpty()) << "adding empties the filter";
    EXPECT_EQ(shownTitles(), Titles);
    EXPECT_EQ(dialog->focusWidget(), filterBox());
    // Goes through the full list this time. The repeat is recognized although the row was reached
    // another way, and is dropped silently.
    addTitle(QStringLiteral("STAR VOYAGE"));

    EXPECT_EQ(addRows(), QStringList{"STAR VOYAGE|1994||0000000005|"});
    EXPECT_TRUE(button("btnRemoveFromCollection")->isEnabled());
    EXPECT_TRUE(button("btnClearAddList")->isEnabled());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OnlineListWidgetTest, AnOwnedDvdIsRefusedWithItsTitle)
{
    offerTitles();
    // The collection has the same UPC under another title, so the message shows whether it names
    // the DVD the user owns or the one in the list.
    db.addTitle(upcOf(2), QStringLiteral("My Dark Star"));
    open();
    QTest::keyClicks(filterBox(), QStringLiteral("dark"));

    click("btnAddToCollection");

    EXPECT_EQ(messages(), QStringList{"UPC# 0000000002 is already in your collection for My Dark Star."});
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(addRows(), QStringList{"||||"});
    EXPECT_FALSE(button("btnRemoveFromCollection")->isEnabled());
    // The filter is emptied after a refusal as well as after an addition.
    EXPECT_TRUE(filterBox()->text().isEmpty());
}

TEST_F(OnlineListWidgetTest, PersonalizingProposesTheFreeNumbersAndKeepsTheChoices)
{
    offerTitles();
    // Numbers 1, 2 and 4 are taken, so the gap at 3 must be proposed before 5.
    db.addTitle(QStringLiteral("OWNED00001"), QStringLiteral("Owned One"), 0, 1);
    db.addTitle(QStringLiteral("OWNED00002"), QStringLiteral("Owned Two"), 0, 2);
    db.addTitle(QStringLiteral("OWNED00004"), QStringLiteral("Owned Four"), 0, 4);
    Personalize first, second, third;
    // Handlers are used in the order they are announced, one for each title added below: accept
    // the proposal, cancel, then type a number.
    script.expect<TfrmPersonalizeDVD>(first.answer(nullptr, 7));
    script.expect<TfrmPersonalizeDVD>(second.answer(nullptr, 2, false));
    script.expect<TfrmPersonalizeDVD>(third.answer("12", 0));
    open();

    addTitle(QStringLiteral("Alpha"));
    // A double-click adds as the button does.
    selectTitle(QStringLiteral("Mustang"));
    const QRect mustang = grid()->visualRect(grid()->currentIndex());
    // A double click reaches a widget as a click followed by the double click. Together they must
    // open just one personalize dialog, since the script has three in all.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, mustang.center());
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, mustang.center());
    addTitle(QStringLiteral("Dark Star"));

    EXPECT_EQ(first.shownTitle, QStringLiteral("Alpha"));
    EXPECT_EQ(first.shownNumber, QStringLiteral("3"));
    EXPECT_EQ(second.shownTitle, QStringLiteral("Mustang"));
    EXPECT_EQ(second.shownNumber, QStringLiteral("5")) << "3 is taken on the add list";
    EXPECT_EQ(third.shownNumber, QStringLiteral("5")) << "the cancelled one took no number";
    // Alpha took 3, so 1 to 4 were in use and Mustang was offered 5. Cancelling still adds
    // Mustang, with number and review left empty, and 5 stays free for Dark Star, which takes 12
    // instead.
    EXPECT_EQ(addRows(), (QStringList{"Alpha|1990|3|0000000001|7", "Mustang|1993||0000000004|",
                                      "Dark Star|1991|12|0000000002|0"}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OnlineListWidgetTest, RemovingAndClearingTheAddList)
{
    offerTitles();
    open();
    noPrompt();
    for (const char *title : {"Alpha", "Dark Star", "Lone sTaR", "Mustang"})
        addTitle(QLatin1String(title));
    ASSERT_EQ(addRows().size(), 4);

    // Row 1 is Dark Star. The others must close the gap and keep their order.
    addGrid()->setCurrentCell(1, 0);
    click("btnRemoveFromCollection");
    EXPECT_EQ(addRows(), (QStringList{"Alpha|1990||0000000001|", "Lone sTaR|1992||0000000003|",
                                      "Mustang|1993||0000000004|"}));

    click("btnClearAddList");
    EXPECT_EQ(addRows(), QStringList{"||||"});
    EXPECT_FALSE(button("btnRemoveFromCollection")->isEnabled());
    EXPECT_FALSE(button("btnClearAddList")->isEnabled());

    // Starts from the blank row that clearing left behind; the first addition has to fill it, not
    // go below it.
    addTitle(QStringLiteral("Mustang"));
    addTitle(QStringLiteral("Alpha"));
    click("btnRemoveFromCollection");
    EXPECT_EQ(addRows().size(), 1);
    EXPECT_TRUE(button("btnRemoveFromCollection")->isEnabled()) << "one row is left, still filled";
    // Taking off the last title must leave the blank row and disable both buttons, the same state
    // as after "Clear Add List".
    click("btnRemoveFromCollection");
    EXPECT_EQ(addRows(), QStringList{"||||"});
    EXPECT_FALSE(button("btnRemoveFromCollection")->isEnabled());
    EXPECT_FALSE(button("btnClearAddList")->isEnabled());
}

TEST_F(OnlineListWidgetTest, ClosingAnEmptyListClosesWithoutAQuestion)
{
    offerTitles();
    open();
    click("btnClose");
    EXPECT_FALSE(dialog->isVisible());
    // Rejected is the normal result of closing, also when nothing was discarded.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OnlineListWidgetTest, ClosingWithThreeRowsAsksAndNoTwiceReturnsToTheList)
{
    offerTitles();
    open();
    noPrompt();
    for (const char *title : {"Alpha", "Dark Star", "Mustang"})
        addTitle(QLatin1String(title));
    // One No for adding the DVDs and one for closing without them, so the dialog stays open and
    // keeps its rows.
    seam.prompter().answerNo(2);

    click("btnClose");

    EXPECT_EQ(messages(), (QStringList{"Add 3 DVD(s) to your collection?", "Close anyway?"}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(addRows().size(), 3);

    // Escape outside the filter box is the Close button.
    seam.prompter().clear();
    // The second round answers No and then Yes: don't add, but do close. The rows are given up
    // without a request to the service.
    seam.prompter().answerNo();
    seam.prompter().answerYes();
    // Moves the focus off the filter box, where Escape would clear the filter instead.
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Escape);
    EXPECT_EQ(messages(), (QStringList{"Add 3 DVD(s) to your collection?", "Close anyway?"}));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(dataRequests().isEmpty());
    EXPECT_EQ(dm().collectionCount(), 0);
}

TEST_F(OnlineListWidgetTest, ClosingWithYesFetchesEveryDvdAndAppliesTheNumberAndReview)
{
    offerTitles();
    // These are the UPCs of Alpha, Dark Star and Mustang, the three titles added below.
    for (int i : {1, 2, 4})
        service.addProfile(upcOf(i).toLatin1(), "Served " + upcOf(i).toLatin1());
    Personalize alpha, dark, mustang;
    // Runs while runModal() is blocking. The personalize handlers are announced after this one
    // because those dialogs open from within it, when titles are added.
    script.expect<TfrmOnlineList>([&](TfrmOnlineList *) {
        addTitle(QStringLiteral("Alpha"));
        addTitle(QStringLiteral("Dark Star"));
        addTitle(QStringLiteral("Mustang"));
        seam.prompter().answerYes();
        click("btnClose");
    });
    // The three cover the ways a choice can end: number and review taken, dialog cancelled, and
    // the number box emptied with a review kept.
    script.expect<TfrmPersonalizeDVD>(alpha.answer("21", 9));
    script.expect<TfrmPersonalizeDVD>(dark.answer(nullptr, 3, false));
    script.expect<TfrmPersonalizeDVD>(mustang.answer("", 5));
    create();

    // Returns after the profiles have been fetched, so the collection can be checked right away.
    dialog->runModal();

    EXPECT_EQ(messages(), QStringList{"Add 3 DVD(s) to your collection?"});
    EXPECT_EQ(dataRequests(), (QStringList{"0000000001.doi", "0000000002.doi", "0000000004.doi"}));
    const CollectionRow one = dm().findCollection(upcOf(1)).value();
    // The name comes from the served profile and not from the list entry "Alpha".
    EXPECT_EQ(one.name(), QStringLiteral("Served 0000000001"));
    EXPECT_EQ(one.integer(Col::COLLECTION_NUMBER), 21);
    EXPECT_EQ(one.integer(Col::REVIEW_ID), 9);
    EXPECT_EQ(dm().findCollection(upcOf(2))->integer(Col::COLLECTION_NUMBER), 0) << "cancelled: not personalized";
    // An empty box is stored as number 0, the same as without personalizing, yet the review of 5
    // is applied.
    EXPECT_EQ(dm().findCollection(upcOf(4))->integer(Col::COLLECTION_NUMBER), 0) << "an empty number box";
    EXPECT_EQ(dm().findCollection(upcOf(4))->integer(Col::REVIEW_ID), 5);
    EXPECT_EQ(Fixtures::readFile(imageFile("0000000004b.jpg")), QByteArray("back of 0000000004"));
    // Three DVDs came in, but the collection is queried again once, after the last.
    EXPECT_EQ(collectionReruns, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(host.recorder().visible());
    // Destroyed here and not in TearDown(), because the filter must be off once the dialog is
    // gone.
    dialog.reset();
    EXPECT_TRUE(dm().onlineListFilter().isEmpty());
}

TEST_F(OnlineListWidgetTest, AFailedRetrievalShowsTheDialogAgainWithTheRowsNotFetched)
{
    offerTitles();
    // Served for Alpha and Mustang but not for Dark Star, which stands between them, so the fetch
    // fails at the second of three rows.
    service.addProfile(upcOf(1).toLatin1(), "Served One");
    service.addProfile(upcOf(4).toLatin1(), "Served Four");
    QStringList shownAgain;
    bool removeEnabledAgain = false;
    script.expect<TfrmOnlineList>([&](TfrmOnlineList *) {
        noPrompt();
        addTitle(QStringLiteral("Alpha"));
        addTitle(QStringLiteral("Dark Star"));  // the service has no profile for it
        addTitle(QStringLiteral("Mustang"));
        seam.prompter().answerYes();
        click("btnClose");
    });
    // Answers the dialog when it is shown a second time after the failure. The rows are copied out
    // first, since closing ends the chance to read them.
    script.expect<TfrmOnlineList>([&](TfrmOnlineList *) {
        shownAgain = addRows();
        removeEnabledAgain = button("btnRemoveFromCollection")->isEnabled();
        seam.prompter().answerNo();
        seam.prompter().answerYes();
        click("btnClose");
    });
    create();

    dialog->runModal();

    // Alpha is off the list because it was fetched. Mustang stays although its profile was
    // available: fetching stops at the first failure.
    EXPECT_EQ(shownAgain, (QStringList{"Dark Star|1991||0000000002|", "Mustang|1993||0000000004|"}));
    EXPECT_TRUE(removeEnabledAgain);
    EXPECT_EQ(messages(), (QStringList{"Add 3 DVD(s) to your collection?",
                                       "The profile of UPC 0000000002 could not be retrieved from QMS.\r" "The server 127.0.0.1 answered \"404 File not found\" when asked for \"0000000002.doi\".",
                                       "Add 2 DVD(s) to your collection?", "Close anyway?"}));
    EXPECT_TRUE(dm().findCollection(upcOf(1)));
    EXPECT_FALSE(dm().findCollection(upcOf(4)));
    // No request for 0000000004 confirms the stop. Alpha, already stored, isn't asked for again.
    EXPECT_EQ(dataRequests(), (QStringList{"0000000001.doi", "0000000002.doi"}));
    EXPECT_EQ(collectionReruns, 1) << "the title list shows the DVD that came in";
}

TEST_F(OnlineListWidgetTest, AnErrorWhileFetchingIsShownAndTheDialogComesBack)
{
    offerTitles();
    int shown = 0;
    script.expect<TfrmOnlineList>([&](TfrmOnlineList *) {
        noPrompt();
        addTitle(QStringLiteral("Alpha"));
        seam.prompter().answerYes();
        // Nobody answers at the service address any more.
        host.mutableSettings().installation.serviceBaseAddress = QStringLiteral("http://127.0.0.1:1/");
        // Both are rebuilt for the new address, locations first because the profiles object is
        // built from them. The dialog's callbacks reach `profiles` through the fixture and so use
        // the new one at the click below.
        locations = std::make_unique<ServiceLocations>(host);
        profiles = std::make_unique<OnlineProfiles>(host, *locations);
        click("btnClose");
    });
    script.expect<TfrmOnlineList>([&](TfrmOnlineList *) {
        ++shown;
        EXPECT_EQ(addRows().size(), 1);
        // Section 3 is the fourth cell, the UPC: the row that failed is back with what a retry
        // needs.
        EXPECT_EQ(addRows()[0].section(QLatin1Char('|'), 3, 3), upcOf(1));
        // Declines the repeated offer to add and then agrees to close, or the dialog would come
        // back again.
        seam.prompter().answerNo(1);
        seam.prompter().answerYes(1);
        click("btnClose");
    });
    create();

    dialog->runModal();

    EXPECT_EQ(shown, 1);
    // In order: the question to add, the error, the question again and "Close anyway?". The
    // assertion guards the index below.
    ASSERT_EQ(messages().size(), 4);
    EXPECT_EQ(seam.prompter().shown()[1].kind, MessageKind::Error);
    EXPECT_EQ(dm().collectionCount(), 0);
}

TEST_F(OnlineListWidgetTest, DestroyingTheDialogSwitchesTheFilterOff)
{
    offerTitles();
    open();
    QTest::keyClicks(filterBox(), QStringLiteral("star"));
    ASSERT_FALSE(dm().onlineListFilter().isEmpty());
    // The filter belongs to the data module, which outlives the dialog. Left on, it would hide
    // rows from the next user of the list.
    dialog.reset();
    EXPECT_TRUE(dm().onlineListFilter().isEmpty());
    EXPECT_EQ(dm().onlineListKeys().size(), size_t(Titles.size()));
}

// The menu item and the toolbar button of the main window.
class OnlineProfilesMenuTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    ServiceFolder service;
    std::unique_ptr<LoopbackHttpServer> server = std::make_unique<LoopbackHttpServer>(service.root());
    // Declared before the window, which is given its address, and so destroyed after it.
    TfrmTransport transport;
    std::unique_ptr<TfrmMain> window;
    ModalScript script;

    void SetUp() override
    {
        // The settings are written and the store is closed before the main window opens, so that
        // the window starts with the address of the loopback server.
        std::unique_ptr<SettingsStore> store = SettingsStore::openIni(db.home().settingsFile());
        prepareForService(*store, server->baseAddress(), seam.clock().now());
        store.reset();
        window = openMainWindow(db, &transport);
        // Holds number 1, so 2 is the next free one. The query has to run after this, or the title
        // wouldn't be in the window.
        db.addTitle(QStringLiteral("OWNED00001"), QStringLiteral("Zulu"), 0, 1);
        window->RunCollectionQuery(false);
        window->show();
        QTest::qWaitForWindowActive(window.get());
    }
    void TearDown() override
    {
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QStringLiteral(", ")).toStdString();
        EXPECT_EQ(script.pending(), 0);
        // Closes the window while the transport, the server and the database it works with still
        // exist.
        window.reset();
    }
};

TEST_F(OnlineProfilesMenuTest, TheMenuItemAndTheButtonOpenTheDialogThatFetchesIntoTheTitleList)
{
    QAction *item = window->command(QStringLiteral("mnuOnlineDVDProfiles"));
    auto *toolButton = window->mainMenu().toolBar()->findChild<QToolButton *>(QStringLiteral("tbOnlineViewDVDProfiles"));
    ASSERT_NE(toolButton, nullptr);
    EXPECT_TRUE(item->isEnabled());
    // Button and menu item share one action, so their enabled state and what they trigger can't
    // differ.
    EXPECT_EQ(toolButton->defaultAction(), item);
    // With a row in the list the dialog has no reason to ask for a download first. The date and
    // time are left null.
    dm.insertOnlineList(OnlineListRow{QStringLiteral("0000000001"), QStringLiteral("Alpha"), 2001, {}, {}});
    service.addProfile("0000000001", "Alpha Served");

    Personalize proposed;
    // The list dialog is answered in two steps, here and after the personalize handler, because
    // adding a title opens that other dialog in between.
    script.expect<TfrmOnlineList>([&](TfrmOnlineList *d) {
        EXPECT_EQ(d->parentWidget(), window.get());
        child<QPushButton>(d, "btnAddToCollection")->click();
    });
    script.expect<TfrmPersonalizeDVD>(proposed.answer(nullptr, 4));
    script.expect<TfrmOnlineList>([&](TfrmOnlineList *d) {
        seam.prompter().answerYes();
        child<QPushButton>(d, "btnClose")->click();
    });
    // Runs the whole script: the click returns when the modal dialog has closed, so the results
    // can be checked directly below.
    QTest::mouseClick(toolButton, Qt::LeftButton);

    EXPECT_EQ(proposed.shownNumber, QStringLiteral("2"));
    EXPECT_EQ(seam.prompter().texts(), QStringList{"Add 1 DVD(s) to your collection?"});
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000001"))->integer(Col::COLLECTION_NUMBER), 2);
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000001"))->integer(Col::REVIEW_ID), 4);
    EXPECT_EQ(dm.qryCollection().rowCount(), 2) << "the collection query ran again";
    // Alpha Served sorts before Zulu, which was the current title until now.
    EXPECT_EQ(dm.qryCollection().currentUpc(), QStringLiteral("0000000001"))
        << "the query starts again at its first title, not at the one that was current";
    // The window must not keep the dialog as a hidden child, or one more would pile up with each
    // opening.
    EXPECT_TRUE(window->findChildren<TfrmOnlineList *>().isEmpty()) << "the dialog is destroyed";
    EXPECT_EQ(window->focusWidget(), window->findChild<QLineEdit *>(QStringLiteral("ebxCollectionMovieNameFilter")));
    EXPECT_FALSE(transport.isVisible());

    // The menu item opens the same dialog.
    script.expect<TfrmOnlineList>([&](TfrmOnlineList *d) { child<QPushButton>(d, "btnClose")->click(); });
    // The add list is empty this time, so closing asks nothing and no answer is queued.
    item->trigger();
    EXPECT_TRUE(window->findChildren<TfrmOnlineList *>().isEmpty());
}

} // namespace
