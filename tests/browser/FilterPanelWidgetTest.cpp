// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "BrowserFixture.h"
#include "browser/FilterClauses.h"
#include "browser/TFilterPanel.h"
#include "widgets/TTabRows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// Genres: Action 2, Comedy 6, Drama 7. Actors A=1, B=2, C=3 (last names
// Able, Baker, Cole), D=4 (Dunn); studios One=1, Two=2; directors 1, 2.
class FilterPanelTest : public BrowserTest
{
protected:
    // Ids follow the order of insertion, so the order of these calls fixes the numbers used in the
    // table of titles. Changing it would shift most expected results.
    void SetUp() override
    {
        db.addActor(QStringLiteral("Ann"), QString(), QStringLiteral("Able"));
        db.addActor(QStringLiteral("Bob"), QString(), QStringLiteral("Baker"));
        db.addActor(QStringLiteral("Cy"), QString(), QStringLiteral("Cole"));
        db.addActor(QStringLiteral("Di"), QString(), QStringLiteral("Dunn"));
        // Added first, so this studio has id 1 and One Studio has id 2: T2 and T3 belong to Two
        // Studio, T1 and T4 to One Studio.
        db.addStudio(QStringLiteral("Two Studio"));
        db.addStudio(QStringLiteral("One Studio"));
        db.addDirector(QStringLiteral("Jo"), QStringLiteral("Ford"));
        db.addDirector(QStringLiteral("Al"), QStringLiteral("Hitch"));

        struct T
        {
            const char *upc, *name;
            int genre, studio, director, mpaa;
            QVariant review, lbx;
            const char *loanedLast;
            std::vector<int> actors;
        };
        // The values are spread so that each filter splits the titles differently. The names run
        // alphabetically, so results sorted by name come out as T1 to T4. T1 has no review and T2
        // has review 0, the two forms of not reviewed, and T4 lists its actors out of order, which
        // must not matter.
        const T titles[] = {
            {"T1", "Alpha", 2, 2, 1, 4, QVariant(), 1, "Bob", {1, 2, 3}},
            {"T2", "Bravo", 6, 1, 2, 2, 0, 0, "", {1, 2}},
            {"T3", "Charlie", 7, 1, 1, 5, 7, 1, "", {3}},
            {"T4", "Delta", 2, 2, 2, 7, 9, 0, "Cy", {1, 3, 2, 4}},
        };
        for (const T &t : titles) {
            CollectionRow row = CatalogueFixture::title(QString::fromLatin1(t.upc), QString::fromLatin1(t.name));
            row.setInteger(Col::GENRE_ID1, t.genre);
            row.setInteger(Col::GENRE_ID2, 0);
            row.setInteger(Col::GENRE_ID3, 0);
            row.setInteger(Col::STUDIO_ID1, t.studio);
            row.setInteger(Col::DIRECTOR_ID, t.director);
            row.setInteger(Col::MPAA_ID, t.mpaa);
            // An invalid value leaves REVIEW_ID unset instead of writing 0, which toInt would
            // give.
            if (t.review.isValid())
                row.setInteger(Col::REVIEW_ID, t.review.toInt());
            row.setInteger(Col::FRMT_LBX, t.lbx.toInt());
            row.setText(Col::LOANED_TO_LAST, QString::fromLatin1(t.loanedLast));
            db.dataMod().insertCollection(row);
            for (int a : t.actors)
                db.credit(QString::fromLatin1(t.upc), a);
        }
    }

    QListWidget *listNamed(const char *name) { return find<QListWidget>(name); }

    // Changing the item's state is enough to run the filter, even when the list's page isn't
    // showing. The text must match exactly one item. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    void check(const char *listName, const QString &text, bool on = true)
    {
        QListWidget *list = listNamed(listName);
        const QList<QListWidgetItem *> items = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << text.toStdString();
        items.first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    // The page change is what fills the actor and director lists, so a test opens those pages
    // before it checks an item there. Mouse clicks on a page's controls need it open too.
    void showPage(const char *pageName)
    {
        auto *tabs = find<QTabWidget>("pcFilter");
        tabs->setCurrentWidget(find(pageName));
    }

    QStringList texts(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    QString genreLine(int c)
    {
        return QStringLiteral("((collection.GENRE_ID1=%1) OR (collection.GENRE_ID2=%1) OR (collection.GENRE_ID3=%1))")
            .arg(c);
    }
};

TEST_F(FilterPanelTest, EveryPageTabShowsAtOnceAtTheFirstStartSizeAndAClickOpensItsPage)
{
    openAndActivate();
    // The number of tab rows depends on the width, so the test makes sure of the start size before
    // it judges them.
    ASSERT_EQ(w->size(), QSize(740, 580));
    auto *tabs = find<QTabWidget>("pcFilter");
    auto *rows = find<TTabRows>("pcFilterTabs");
    QWidget *pane = find("pnlMovieFilters");
    // The rows' height follows their width once the layout has settled, as
    // before the window's first paint.
    QApplication::processEvents();
    EXPECT_FALSE(tabs->tabBar()->isVisible()) << "the one-row bar scrolls its tabs out of sight";
    EXPECT_GT(rows->rowCount(), 1);
    const QRect bar(rows->mapTo(pane, QPoint(0, 0)), rows->size());
    EXPECT_TRUE(pane->rect().contains(bar));
    // A tab passes when it lies inside the bar, is at least as wide as its caption and overlaps no
    // earlier tab. Comparing with lower indexes alone still covers each pair once.
    const auto expectAllShown = [&] {
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect tab = rows->tabRect(i);
            EXPECT_TRUE(rows->rect().contains(tab)) << tabs->tabText(i).toStdString();
            EXPECT_GE(tab.width(), rows->fontMetrics().horizontalAdvance(tabs->tabText(i)));
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(tab.intersects(rows->tabRect(j))) << i << " " << j;
        }
    };
    expectAllShown();

    // A tab on any row opens its page through the page control, and the
    // current tab's row lies next to the page.
    int changes = 0;
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [&changes] { ++changes; });
    // Starting from the General page, each click goes to a page that isn't current, so four clicks
    // must give four changes. The actor page comes last because the checks after the loop look at
    // its list and focus.
    for (const char *page : {"tsFilterOther", "tsFilterVideo", "tsFilterGenres", "tsFilterActors"}) {
        const int index = tabs->indexOf(find(page));
        QTest::mouseClick(rows, Qt::LeftButton, {}, rows->tabRect(index).center());
        EXPECT_EQ(tabs->currentWidget()->objectName(), QString::fromLatin1(page));
        // The click can move the tab's row to the bottom, so the rectangle is asked for again and
        // the one used for aiming is not reused.
        EXPECT_EQ(rows->tabRect(index).bottom(), rows->rect().bottom()) << page;
        expectAllShown();
    }
    EXPECT_EQ(changes, 4);
    // The page change still fills the actor list and puts the focus in its find box.
    EXPECT_EQ(listNamed("clbFilterActors")->count(), 4);
    EXPECT_TRUE(find<QLineEdit>("ebxFilterActorFind")->hasFocus());
}

TEST_F(FilterPanelTest, PagesCarryTheirControlsAndCaptions)
{
    openAndActivate();
    auto *tabs = find<QTabWidget>("pcFilter");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, list({"General", "Genre", "Actor", "Director", "Studio", "Video", "Other"}));
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tsFilterGeneral"));
    EXPECT_EQ(tabs->parentWidget()->objectName(), QStringLiteral("pnlMovieFilters"));

    struct Captioned
    {
        const char *name;
        const char *caption;
    };
    // In a caption a single & marks the shortcut key and && stands for a plain ampersand, so that
    // box reads "Pan & Scan".
    const Captioned buttons[] = {
        {"bbtnClearAllFilters", "&Clear All Filters"}, {"rbFilterGenreAnd", "And"},
        {"rbFilterGenreOr", "Or"},                     {"sbtnGenreFilterClear", "Clear Filter"},
        {"rbFilterActorsAnd", "And"},                  {"rbFilterActorsOr", "Or"},
        {"sbtnActorsFilterClear", "Clear Filter"},     {"rbFilterDirectorsOr", "Or"},
        {"rbFilterDirectorsClear", "Clear Filter"},    {"rbFilterStudioAnd", "And"},
        {"rbFilterStudioOr", "Or"},                    {"sbtnStudioFilterClear", "Clear Filter"},
        {"cbxVideoFilterPanScan", "Pan && Scan"},      {"cbxVideoFilterFullFrame", "Full Frame"},
        {"cbxVideoFilterWidescreen", "Widescreen"},    {"cbxVideoFilter16X9", "16 x 9 Enh"},
        {"rbFilterVideoAnd", "And"},                   {"rbFilterVideoOr", "Or"},
        {"sbtnFilterVideoClear", "Clear Filter"},      {"rbFilterOtherAnd", "And"},
        {"rbFilterOtherOr", "Or"},                     {"sbtnFilterOtherClear", "Clear Filter"},
    };
    // The common base class lets one loop find push buttons, tool buttons, radio buttons and check
    // boxes alike.
    for (const Captioned &b : buttons)
        EXPECT_EQ(find<QAbstractButton>(b.name)->text(), QString::fromLatin1(b.caption)) << b.name;
    for (const char *name : {"rbFilterGenreOr", "rbFilterActorsOr", "rbFilterDirectorsOr", "rbFilterStudioOr",
                             "rbFilterVideoOr", "rbFilterOtherOr"})
        EXPECT_TRUE(find<QRadioButton>(name)->isChecked()) << name;
    // A title has a single director field, so And over two directors could match nothing. The page
    // therefore shows Or as chosen and locked, without an And button.
    EXPECT_FALSE(find<QRadioButton>("rbFilterDirectorsOr")->isEnabled());
    // Searches directly, because find() would record a failure for a child that is meant to be
    // absent.
    EXPECT_EQ(w->findChild<QRadioButton *>(QStringLiteral("rbFilterDirectorsAnd")), nullptr);

    const Captioned groups[] = {{"gbxFilterTitle", "Filter By Title"}, {"gbxFilterOverview", "Filter By Overview"},
                                {"gbxVideoFormats", "Video Formats"},  {"rgOtherFilterLoaned", "Loaned"},
                                {"gbxOtherFilterRating", "MPAA Rating"}, {"gbxOtherFilterReview", "Review"}};
    for (const Captioned &g : groups)
        EXPECT_EQ(find<QGroupBox>(g.name)->title(), QString::fromLatin1(g.caption)) << g.name;

    for (const char *name : {"ebxCollectionMovieNameFilter", "ebxFilterOverview", "ebxFilterActorFind",
                             "ebxFilterDirectorsFind"})
        EXPECT_TRUE(find<QLineEdit>(name)->text().isEmpty()) << name;
    EXPECT_EQ(find<QToolButton>("sbtnClearMovieTitleFilter")->toolTip(), QStringLiteral("Clear Filter"));
    EXPECT_FALSE(find<QToolButton>("sbtnClearMovieTitleFilter")->isEnabled());
    EXPECT_FALSE(find<QToolButton>("sbtnFilterOverviewClear")->isEnabled());
    EXPECT_EQ(find<QToolButton>("sbtnFilterActorFindNext")->toolTip(), QStringLiteral("Find next"));
    EXPECT_EQ(find<QToolButton>("sbtnFilterActorFindClear")->toolTip(), QStringLiteral("Fnd first"));
    EXPECT_EQ(find<QToolButton>("sbtnFilterDirectorsFindNext")->toolTip(), QStringLiteral("Find next"));
    EXPECT_EQ(find<QToolButton>("sbtnFilterDirectorsFindClear")->toolTip(), QStringLiteral("Fnd first"));

    // The grey third state is the neutral one: the format plays no part in the filter.
    for (const char *name : {"cbxVideoFilterPanScan", "cbxVideoFilterFullFrame", "cbxVideoFilterWidescreen",
                             "cbxVideoFilter16X9"})
        EXPECT_EQ(find<QCheckBox>(name)->checkState(), Qt::PartiallyChecked) << name;

    const QStringList comparators = list({"At least", "At most", "Exactly"});
    // Nothing is preselected, and a comparator and its level filter only once both are chosen.
    for (const char *name : {"cbOtherFilterRatingComparitor", "cbOtherFilterRatingLevel",
                             "cbOtherFilterReviewComparitor", "cbOtherFilterReviewLevel"})
        EXPECT_EQ(find<QComboBox>(name)->currentIndex(), -1) << name;
    QComboBox *rating = find<QComboBox>("cbOtherFilterRatingLevel");
    QComboBox *review = find<QComboBox>("cbOtherFilterReviewLevel");
    // Positions 0 to 6 stand for the ids 1 to 7, so "Not Rated" at 6 selects id 7.
    EXPECT_EQ(rating->count(), 7);
    EXPECT_EQ(rating->itemText(0), QStringLiteral("G"));
    EXPECT_EQ(rating->itemText(6), QStringLiteral("Not Rated"));
    // Here the position is the review value itself, and 0 takes the titles without a review.
    EXPECT_EQ(review->count(), 10);
    EXPECT_EQ(review->itemText(0), QStringLiteral("(Not Reviewed)"));
    EXPECT_EQ(find<QComboBox>("cbOtherFilterReviewComparitor")->itemText(2), QStringLiteral("Exactly"));
    QStringList loaned;
    for (QRadioButton *b : find<QGroupBox>("rgOtherFilterLoaned")->findChildren<QRadioButton *>()) {
        loaned << b->text();
        EXPECT_FALSE(b->isChecked());
    }
    EXPECT_EQ(loaned, list({"Currently", "Ever", "Never"}));

    const QStringList genres = texts(listNamed("clbFilterGenres"));
    EXPECT_EQ(genres.size(), 19);
    // Comparing with a sorted copy checks the order without spelling out all the names.
    QStringList sorted = genres;
    sorted.sort();
    EXPECT_EQ(genres, sorted);
    // Listed by name, although Two Studio was added first and has the lower id.
    EXPECT_EQ(texts(listNamed("clbFilterStudios")), list({"One Studio", "Two Studio"}));
}

TEST_F(FilterPanelTest, GenreChecksBuildTheClauseAndOnlyTheConnectorFollowsAndOr)
{
    openAndActivate();
    // Comedy is checked before Action, yet the clause names genre 2 before 6: the lines follow the
    // order of the list, not the order of the checks.
    check("clbFilterGenres", QStringLiteral("Comedy"));
    check("clbFilterGenres", QStringLiteral("Action"));
    EXPECT_EQ(db.dataMod().Clauses.genre,
              (QStringList{QStringLiteral("("), genreLine(2), QStringLiteral("OR"), genreLine(6), QStringLiteral(")")}));
    EXPECT_EQ(shownUpcs(), list({"T1", "T2", "T4"}));
    EXPECT_EQ(label("lblFilteredDVDs"), QStringLiteral("3"));

    showPage("tsFilterGenres");
    QTest::mouseClick(find<QRadioButton>("rbFilterGenreAnd"), Qt::LeftButton);
    EXPECT_EQ(db.dataMod().Clauses.genre,
              (QStringList{QStringLiteral("("), genreLine(2), QStringLiteral("AND"), genreLine(6), QStringLiteral(")")}));
    // The titles have one genre each, with 0 in the other two columns, so none can be both Action
    // and Comedy.
    EXPECT_TRUE(shownUpcs().isEmpty());
    EXPECT_EQ(label("lblFilteredDVDs"), QStringLiteral("0"));
}

TEST_F(FilterPanelTest, StudioListIsFilledOnceAtFirstActivation)
{
    // open() doesn't show the window, which lets the test see the list before the first activation
    // fills it.
    open();
    EXPECT_EQ(listNamed("clbFilterStudios")->count(), 0);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Added after the fill, so this studio must stay out of the list even when its page is opened.
    db.addStudio(QStringLiteral("Added Later"));
    showPage("tsFilterStudio");
    EXPECT_EQ(texts(listNamed("clbFilterStudios")), list({"One Studio", "Two Studio"}));
    check("clbFilterStudios", QStringLiteral("Two Studio"));
    EXPECT_EQ(shownUpcs(), list({"T2", "T3"}));
    check("clbFilterStudios", QStringLiteral("One Studio"));
    EXPECT_EQ(shownUpcs(), list({"T1", "T2", "T3", "T4"}));
    QTest::mouseClick(find<QRadioButton>("rbFilterStudioAnd"), Qt::LeftButton);
    // Each title has one studio here, so asking for both at once leaves nothing.
    EXPECT_TRUE(shownUpcs().isEmpty());
}

TEST_F(FilterPanelTest, ActorListFillsWhenShownAndKeepsItsChecks)
{
    openAndActivate();
    QListWidget *actors = listNamed("clbFilterActors");
    // Still empty, because the page hasn't been shown yet.
    EXPECT_EQ(actors->count(), 0);
    showPage("tsFilterActors");
    EXPECT_EQ(texts(actors), list({"Ann Able", "Bob Baker", "Cy Cole", "Di Dunn"}));
    EXPECT_TRUE(find<QLineEdit>("ebxFilterActorFind")->hasFocus());

    QTest::mouseClick(find<QRadioButton>("rbFilterActorsAnd"), Qt::LeftButton);
    check("clbFilterActors", QStringLiteral("Ann Able"));
    check("clbFilterActors", QStringLiteral("Bob Baker"));
    check("clbFilterActors", QStringLiteral("Cy Cole"));
    // All three must be credited. T2 lacks Cole and T3 has nobody but Cole; the fourth actor of T4
    // does no harm.
    EXPECT_EQ(db.dataMod().ActorMatchCount, 3);
    EXPECT_EQ(shownUpcs(), list({"T1", "T4"}));
    QTest::mouseClick(find<QRadioButton>("rbFilterActorsOr"), Qt::LeftButton);
    // Or sets the count back to 0, and one of the three actors is then enough for a title.
    EXPECT_EQ(db.dataMod().ActorMatchCount, 0);
    EXPECT_EQ(shownUpcs(), list({"T1", "T2", "T3", "T4"}));

    // With checks set, showing the page again keeps the list as it is.
    db.addActor(QStringLiteral("Ed"), QString(), QStringLiteral("Aaron"));
    showPage("tsFilterGeneral");
    showPage("tsFilterActors");
    // A refill here would have added Ed and lost the checks. While the actor clause is set,
    // showing the page leaves the list alone, so it still has four items.
    EXPECT_EQ(actors->count(), 4);
    EXPECT_EQ(actors->item(0)->checkState(), Qt::Checked);

    // A new name format shows the new names with the same checks.
    db.dataMod().setActorNameFormat(CalculatedNames::ActorNameFormat::LastFirstMiddle);
    // This call refills the list despite the checks and puts them back by actor, not by row: Ed
    // now takes row 0 unchecked, and Ann moves from row 0 to 1 with her check.
    w->filterPanel().RefillActorsForNameFormat();
    // The texts end in a space because these actors have no middle name to follow the first name.
    EXPECT_EQ(texts(actors), list({"Aaron, Ed ", "Able, Ann ", "Baker, Bob ", "Cole, Cy ", "Dunn, Di "}));
    EXPECT_EQ(actors->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(actors->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(actors->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(actors->item(4)->checkState(), Qt::Unchecked);

    // Without a clause the page refills on showing.
    QTest::mouseClick(find<QToolButton>("sbtnActorsFilterClear"), Qt::LeftButton);
    db.addActor(QStringLiteral("Fay"), QString(), QStringLiteral("Zorn"));
    showPage("tsFilterGeneral");
    showPage("tsFilterActors");
    // The four first actors plus Ed and Fay; with the clause gone, showing the page reads the
    // actors again.
    EXPECT_EQ(actors->count(), 6);
}

TEST_F(FilterPanelTest, DirectorListFillsWhenShownAndFilters)
{
    openAndActivate();
    showPage("tsFilterDirectors");
    QListWidget *directors = listNamed("clbFilterDirectors");
    EXPECT_EQ(texts(directors), list({"Jo Ford", "Al Hitch"}));
    EXPECT_TRUE(find<QLineEdit>("ebxFilterDirectorsFind")->hasFocus());
    check("clbFilterDirectors", QStringLiteral("Jo Ford"));
    EXPECT_EQ(db.dataMod().Clauses.director,
              (QStringList{QStringLiteral("("), QStringLiteral("(collection.DIRECTOR_ID=1)"), QStringLiteral(")")}));
    EXPECT_EQ(shownUpcs(), list({"T1", "T3"}));
    // Clearing does three things at once: it empties the clause, puts the selection on the first
    // row and runs the query again.
    QTest::mouseClick(find<QToolButton>("rbFilterDirectorsClear"), Qt::LeftButton);
    EXPECT_TRUE(db.dataMod().Clauses.director.isEmpty());
    EXPECT_EQ(directors->currentRow(), 0);
    EXPECT_EQ(shownUpcs().size(), 4);
}

TEST_F(FilterPanelTest, UncheckedVideoBoxKeepsTitlesWithoutTheFormat)
{
    openAndActivate();
    showPage("tsFilterVideo");
    auto *widescreen = find<QCheckBox>("cbxVideoFilterWidescreen");
    // setCheckState emits no clicked signal, so the test emits it by hand to make the panel act on
    // the new state. Unchecked is a condition of its own, asking for titles without the format,
    // here T2 and T4.
    widescreen->setCheckState(Qt::Unchecked);
    Q_EMIT widescreen->clicked(false);
    EXPECT_EQ(db.dataMod().Clauses.video,
              (QStringList{QStringLiteral("("), QStringLiteral("(collection.FRMT_LBX = FALSE)"), QStringLiteral(")")}));
    EXPECT_EQ(shownUpcs(), list({"T2", "T4"}));
    // Aims at the box at the left edge, since the widget may be wider than its clickable part. A
    // three-state box goes from unchecked to grey and then to checked, so this click removes the
    // condition and the next one asks for the format.
    QTest::mouseClick(widescreen, Qt::LeftButton, {}, QPoint(6, widescreen->height() / 2));
    EXPECT_EQ(widescreen->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(db.dataMod().Clauses.video.isEmpty());
    EXPECT_EQ(shownUpcs().size(), 4);
    QTest::mouseClick(widescreen, Qt::LeftButton, {}, QPoint(6, widescreen->height() / 2));
    EXPECT_EQ(shownUpcs(), list({"T1", "T3"}));
}

TEST_F(FilterPanelTest, LoanedEverAndRatingAtLeastRInAndMode)
{
    openAndActivate();
    showPage("tsFilterOther");
    QTest::mouseClick(find<QRadioButton>("rbFilterOtherAnd"), Qt::LeftButton);
    QTest::mouseClick(find<QRadioButton>("rbOtherFilterLoanedEver"), Qt::LeftButton);
    // T1 and T4 are the titles with a last borrower.
    EXPECT_EQ(shownUpcs(), list({"T1", "T4"}));
    find<QComboBox>("cbOtherFilterRatingComparitor")->setCurrentIndex(0);
    // With the comparator already at "At least", choosing position 3 completes the pair and asks
    // for ids from 4 up.
    find<QComboBox>("cbOtherFilterRatingLevel")->setCurrentIndex(3);
    // The six lines are "(", the loaned condition, AND, the two lines of the rating condition and
    // ")".
    EXPECT_EQ(db.dataMod().Clauses.other.size(), 6);
    EXPECT_EQ(shownUpcs(), list({"T1", "T4"}));
    // Position 6 means id 7, which T4 has and T1, rated 4, doesn't.
    find<QComboBox>("cbOtherFilterRatingLevel")->setCurrentIndex(6);
    EXPECT_EQ(shownUpcs(), list({"T4"}));
    QTest::mouseClick(find<QRadioButton>("rbFilterOtherOr"), Qt::LeftButton);
    // T1 comes back under Or through its last borrower alone.
    EXPECT_EQ(shownUpcs(), list({"T1", "T4"}));
}

TEST_F(FilterPanelTest, ReviewComparatorAloneChangesNothingAndNotReviewedTakesBlankAndZero)
{
    openAndActivate();
    // Kept to show that a comparator without a level leaves the whole query as it was, not just
    // the clause list.
    const QStringList before = db.dataMod().collectionQueryLines();
    find<QComboBox>("cbOtherFilterReviewComparitor")->setCurrentIndex(2);
    EXPECT_TRUE(db.dataMod().Clauses.other.isEmpty());
    EXPECT_EQ(db.dataMod().collectionQueryLines(), before);
    // T1 has no review and T2 has review 0, and both count as not reviewed.
    find<QComboBox>("cbOtherFilterReviewLevel")->setCurrentIndex(0);
    EXPECT_EQ(shownUpcs(), list({"T1", "T2"}));
    find<QComboBox>("cbOtherFilterReviewComparitor")->setCurrentIndex(0);
    // Going from exactly to at least changes nothing while the level is "(Not Reviewed)";
    // otherwise T3 and T4 would appear.
    EXPECT_EQ(shownUpcs(), list({"T1", "T2"}));
    find<QComboBox>("cbOtherFilterReviewLevel")->setCurrentIndex(8);
    // At least 8 takes T4 with 9; T3 with 7 falls short.
    EXPECT_EQ(shownUpcs(), list({"T4"}));
}

TEST_F(FilterPanelTest, ClearAllFiltersResetsEveryPageAndBothTextBoxes)
{
    openAndActivate();
    // The actor and director pages are opened before their items are checked, as their lists fill
    // only then. The genre and studio lists are filled from the start.
    showPage("tsFilterActors");
    check("clbFilterActors", QStringLiteral("Di Dunn"));
    check("clbFilterGenres", QStringLiteral("Action"));
    showPage("tsFilterDirectors");
    check("clbFilterDirectors", QStringLiteral("Al Hitch"));
    check("clbFilterStudios", QStringLiteral("One Studio"));
    find<QCheckBox>("cbxVideoFilterWidescreen")->setCheckState(Qt::Unchecked);
    Q_EMIT find<QCheckBox>("cbxVideoFilterWidescreen")->clicked(false);
    showPage("tsFilterOther");
    QTest::mouseClick(find<QRadioButton>("rbOtherFilterLoanedEver"), Qt::LeftButton);
    find<QComboBox>("cbOtherFilterRatingComparitor")->setCurrentIndex(1);
    find<QComboBox>("cbOtherFilterRatingLevel")->setCurrentIndex(6);
    find<QLineEdit>("ebxFilterActorFind")->setText(QStringLiteral("dunn"));
    // T4 meets every condition set: it alone credits Dunn, and it is an Action title by Hitch from
    // One Studio, not widescreen, lent before and rated 7, the highest id allowed here.
    EXPECT_EQ(shownUpcs(), list({"T4"}));
    // The text boxes filter through the query thread, so the count is read before typing; read
    // later, it could already include the step being waited for.
    int steps = w->queryThread().stepsRun();
    find<QLineEdit>("ebxCollectionMovieNameFilter")->setText(QStringLiteral("zz"));
    find<QLineEdit>("ebxFilterOverview")->setText(QStringLiteral("zz"));
    ASSERT_TRUE(stepsReach(steps + 1));
    // Two changed boxes can lead to one step or two, so a possible second one gets time to finish
    // before the rows are read.
    QTest::qWait(20);
    EXPECT_TRUE(shownUpcs().isEmpty());

    steps = w->queryThread().stepsRun();
    showPage("tsFilterGeneral");
    QTest::mouseClick(find<QPushButton>("bbtnClearAllFilters"), Qt::LeftButton);
    // The flag marks a reset under way and must be down again by the time the click has been
    // handled.
    EXPECT_FALSE(w->filterPanel().FilterResetInProgress);
    const FilterClauseLists &c = db.dataMod().Clauses;
    EXPECT_TRUE(c.allEmpty());
    EXPECT_EQ(db.dataMod().ActorMatchCount, 0);
    EXPECT_TRUE(find<QLineEdit>("ebxCollectionMovieNameFilter")->text().isEmpty());
    EXPECT_TRUE(find<QLineEdit>("ebxFilterOverview")->text().isEmpty());
    EXPECT_TRUE(find<QLineEdit>("ebxFilterActorFind")->text().isEmpty());
    EXPECT_EQ(find<QCheckBox>("cbxVideoFilterWidescreen")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(find<QComboBox>("cbOtherFilterRatingLevel")->currentIndex(), -1);
    EXPECT_FALSE(find<QRadioButton>("rbOtherFilterLoanedEver")->isChecked());
    for (const char *name : {"clbFilterGenres", "clbFilterActors", "clbFilterDirectors", "clbFilterStudios"}) {
        QListWidget *l = listNamed(name);
        for (int i = 0; i < l->count(); ++i)
            EXPECT_EQ(l->item(i)->checkState(), Qt::Unchecked) << name;
    }
    EXPECT_EQ(listNamed("clbFilterActors")->currentRow(), 0);
    // The text boxes' own refilter requests still run.
    ASSERT_TRUE(stepsReach(steps + 1));
    QTest::qWait(20);
    EXPECT_EQ(shownUpcs().size(), 4);
    EXPECT_EQ(label("lblFilteredDVDs"), QStringLiteral("4"));
}

TEST_F(FilterPanelTest, EachClearFilterButtonResetsItsPage)
{
    openAndActivate();
    check("clbFilterGenres", QStringLiteral("Drama"));
    showPage("tsFilterGenres");
    // The genre was checked while its page was hidden; the page had to be opened for this click to
    // reach the button.
    QTest::mouseClick(find<QToolButton>("sbtnGenreFilterClear"), Qt::LeftButton);
    EXPECT_TRUE(db.dataMod().Clauses.genre.isEmpty());
    EXPECT_EQ(shownUpcs().size(), 4);

    check("clbFilterStudios", QStringLiteral("One Studio"));
    showPage("tsFilterStudio");
    QTest::mouseClick(find<QToolButton>("sbtnStudioFilterClear"), Qt::LeftButton);
    EXPECT_TRUE(db.dataMod().Clauses.studio.isEmpty());

    auto *pns = find<QCheckBox>("cbxVideoFilterPanScan");
    pns->setCheckState(Qt::Checked);
    // As setCheckState sends no clicked signal, it is emitted here for the panel to build the
    // clause.
    Q_EMIT pns->clicked(true);
    EXPECT_FALSE(db.dataMod().Clauses.video.isEmpty());
    showPage("tsFilterVideo");
    QTest::mouseClick(find<QToolButton>("sbtnFilterVideoClear"), Qt::LeftButton);
    EXPECT_EQ(pns->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(db.dataMod().Clauses.video.isEmpty());

    showPage("tsFilterOther");
    QTest::mouseClick(find<QRadioButton>("rbOtherFilterLoanedCurrently"), Qt::LeftButton);
    // The titles have a last borrower at most and no current one, so this choice empties the list,
    // and the four rows afterwards prove that clearing ran the query.
    EXPECT_TRUE(shownUpcs().isEmpty());
    QTest::mouseClick(find<QToolButton>("sbtnFilterOtherClear"), Qt::LeftButton);
    EXPECT_TRUE(db.dataMod().Clauses.other.isEmpty());
    EXPECT_EQ(shownUpcs().size(), 4);
    EXPECT_EQ(label("lblFilteredDVDs"), QStringLiteral("4"));
}

TEST_F(FilterPanelTest, FindBoxSelectsFindsNextAndSaysNotFound)
{
    openAndActivate();
    showPage("tsFilterActors");
    QListWidget *actors = listNamed("clbFilterActors");
    auto *findBox = find<QLineEdit>("ebxFilterActorFind");
    auto *next = find<QToolButton>("sbtnFilterActorFindNext");

    // Nothing selected and nothing matches: "Not found." once.
    findBox->setText(QStringLiteral("zz"));
    // A text that matches no actor leaves the list without a selection.
    EXPECT_EQ(actors->currentRow(), -1);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(seam.prompter().texts(), list({"Not found."}));
    EXPECT_EQ(seam.prompter().shown().back().kind, MessageKind::Information);
    seam.prompter().clear();

    // The search ignores case and finds the text anywhere in the name, so "b" already matches the
    // middle of "Able".
    findBox->setText(QStringLiteral("b"));
    EXPECT_EQ(actors->currentRow(), 0);  // "Ann Able"
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(actors->currentRow(), 1);  // "Bob Baker"
    // Cole and Dunn contain no "b", so the search passes the end of the list and starts again at
    // row 0, without a message.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(actors->currentRow(), 0);
    EXPECT_TRUE(seam.prompter().shown().empty());

    // Only the selected actor matches.
    findBox->setText(QStringLiteral("dunn"));
    EXPECT_EQ(actors->currentRow(), 3);
    // The search goes round the whole list without finding another match. It says so and keeps the
    // current selection.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(seam.prompter().texts(), list({"Not found."}));
    EXPECT_EQ(actors->currentRow(), 3);
    // Searching moved the selection but checked nobody.
    for (int i = 0; i < actors->count(); ++i)
        EXPECT_EQ(actors->item(i)->checkState(), Qt::Unchecked);

    // Enter toggles the selected actor's check and filters.
    QTest::keyClick(findBox, Qt::Key_Return);
    EXPECT_EQ(actors->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(shownUpcs(), list({"T4"}));
    // Key_Return is the main key and Key_Enter the one on the keypad; both must toggle the check,
    // and here the second undoes the first.
    QTest::keyClick(findBox, Qt::Key_Enter);
    EXPECT_EQ(actors->item(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(shownUpcs().size(), 4);

    // Find first empties the box and keeps the focus there.
    find("pnlCollectionView")->setFocus();
    // The focus was moved elsewhere first, so finding it in the box afterwards shows that this
    // click put it there. Emptying the text leaves the selection on row 3.
    QTest::mouseClick(find<QToolButton>("sbtnFilterActorFindClear"), Qt::LeftButton);
    EXPECT_TRUE(findBox->text().isEmpty());
    EXPECT_TRUE(findBox->hasFocus());
    EXPECT_EQ(actors->currentRow(), 3);
}

TEST_F(FilterPanelTest, DirectorFindBoxTogglesWithEnter)
{
    openAndActivate();
    showPage("tsFilterDirectors");
    auto *findBox = find<QLineEdit>("ebxFilterDirectorsFind");
    // Typed key by key, so the list is searched again after each letter. "Jo Ford" has no "h", so
    // the first one already leads to row 1.
    QTest::keyClicks(findBox, QStringLiteral("hit"));
    EXPECT_EQ(listNamed("clbFilterDirectors")->currentRow(), 1);
    QTest::keyClick(findBox, Qt::Key_Return);
    EXPECT_EQ(shownUpcs(), list({"T2", "T4"}));
    // The only director that matches is the selected one, so there is no next one to go to.
    QTest::mouseClick(find<QToolButton>("sbtnFilterDirectorsFindNext"), Qt::LeftButton);
    EXPECT_EQ(seam.prompter().texts(), list({"Not found."}));
}

TEST_F(FilterPanelTest, GeneralAndOtherPagesFollowTheirWidth)
{
    openAndActivate();
    w->resize(1000, 700);
    find<QWidget>("spltLeftRight");
    // Gives the layout time to follow the new window size before the widths are read.
    QTest::qWait(30);
    QWidget *page = find("tsFilterGeneral");
    const int width = page->width();
    ASSERT_GT(width, 100);
    for (const char *group : {"gbxFilterTitle", "gbxFilterOverview"})
        EXPECT_EQ(find(group)->width(), width - 8) << group;
    for (const char *edit : {"ebxCollectionMovieNameFilter", "ebxFilterOverview"})
        EXPECT_EQ(find(edit)->width(), width - 45) << edit;
    // QRect::right() is the last pixel inside the box, so adding 1 gives the first pixel after it,
    // and the other 2 is the gap before the button.
    EXPECT_EQ(find("sbtnClearMovieTitleFilter")->x(), find("ebxCollectionMovieNameFilter")->geometry().right() + 1 + 2);
    EXPECT_EQ(find("sbtnFilterOverviewClear")->x(), find("ebxFilterOverview")->geometry().right() + 1 + 2);
    QWidget *clearAll = find("bbtnClearAllFilters");
    // Centred with whole-number division, so an odd remainder puts the spare pixel on the right.
    EXPECT_EQ(clearAll->x(), (width - clearAll->width()) / 2);

    showPage("tsFilterOther");
    QTest::qWait(30);
    QWidget *other = find("pnlFilterOther");
    // The groups stop shrinking at a page width of 212. At a width of 300 each is (300 - 8) / 2 =
    // 146 wide, and the right column starts at 146 + 5 = 151.
    const int w2 = std::max(other->width(), 212);
    const int groupWidth = (w2 - 8) / 2;
    for (const char *group : {"rgOtherFilterLoaned", "gbxOtherFilterRating", "gbxOtherFilterReview"})
        EXPECT_EQ(find(group)->width(), groupWidth) << group;
    EXPECT_EQ(find("gbxOtherFilterRating")->x(), groupWidth + 5);
    EXPECT_EQ(find("gbxOtherFilterReview")->x(), groupWidth + 5);
}

TEST_F(FilterPanelTest, AFailingQueryIsShownAndTheListFollowsAgain)
{
    openAndActivate();
    showPage("tsFilterActors");
    check("clbFilterActors", QStringLiteral("Ann Able"));
    // Ann Able is credited in T1, T2 and T4, so the list has rows before the failure.
    ASSERT_EQ(shownUpcs().size(), 3);
    // The actor filter joins this table, so the next query fails. Switching to And runs it again
    // because an actor is checked.
    db.sql(QStringLiteral("DROP TABLE actorassgn"));
    QTest::mouseClick(find<QRadioButton>("rbFilterActorsAnd"), Qt::LeftButton);
    // ASSERT and not EXPECT, since front() below needs a message to be there.
    ASSERT_EQ(seam.prompter().shown().size(), 1u);
    EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Error);
    EXPECT_TRUE(seam.prompter().texts().front().contains(QStringLiteral("actorassgn")));
    // A failed query has to tidy up just as a successful one does: the override cursor is gone and
    // the query's controls are enabled, so the list can follow again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(query().controlsDisabled());
    // The three rows of the earlier result must not stay on screen as if they still answered the
    // filter.
    EXPECT_EQ(find<QTableView>("dbgCollection")->model()->rowCount(), 0);
}

} // namespace
