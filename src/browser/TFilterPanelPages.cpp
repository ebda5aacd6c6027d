// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TFilterPanel: the pages, their controls and captions, the connections and
// the layout rules of the pages "General" and "Other".
#include "TFilterPanel.h"

#include "FilterClauses.h"
#include "database/Vocabulary.h"
#include "widgets/IMainWindow.h"
#include "widgets/MainLayoutRules.h"
#include "widgets/TTabRows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Sets the object name and returns the pointer with its concrete type, so a control can be
// created, named and assigned in one expression. The names are more than labels: connectControls
// looks up the find buttons by them, so a renamed button must be renamed in both places.
template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Returns a flat tool button owned by its parent. An empty hint leaves the tooltip unset. Callers
// that don't keep the pointer, as for the find buttons, rely on the object name to reach the
// button later.
QToolButton *speedButton(QWidget *parent, const char *name, const QString &caption, const QString &hint = {})
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(caption);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// Creates the list without entries. Uniform item sizes let Qt measure one row and reuse the result
// for long lists, which requires that the rows really do have the same height.
QListWidget *checkList(QWidget *parent, const char *name)
{
    auto *list = named(new QListWidget(parent), name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    return list;
}

// Design geometry of the page "General"; widths follow the page (layout rules).
constexpr int GroupLeft = 4;
// The title group runs from 2 to 46, two pixels above the overview group at 48, which in turn ends
// at 92, above the separator at 97. A change here means moving the tops below it as well.
constexpr int GroupHeight = 44;
constexpr int EditLeft = 8;
constexpr int EditTop = 17;
// Also used as the width and height of the clear button, which makes it a square beside the edit.
// 17 + 21 = 38, so the edit ends inside the 44 pixel group.
constexpr int EditHeight = 21;
constexpr int TitleGroupTop = 2;
constexpr int OverviewGroupTop = 48;
constexpr int SeparatorTop = 97;
// The separator is 2 pixels high and ends at 99, which leaves 4 pixels above the button. The
// minimum height of the page is computed from this value.
constexpr int ClearAllTop = 103;

// Design geometry of pnlFilterOther.
constexpr int OtherLeft = 3;
constexpr int OtherTop = 2;
// Height of one of the two groups stacked in the right column. The loaned group on the left spans
// both and the 2 pixel gap between them.
constexpr int OtherGroupHeight = 62;

} // namespace

// Creates the controls and fills in the member pointers, so it has to run before connectControls,
// which dereferences them. The host must already have a layout, because the tab rows and the page
// control are added to it at the end. The order of the addTab calls is the order of the tabs.
void TFilterPanel::buildPages(QWidget *host)
{
    m_pcFilter = named(new QTabWidget(host), "pcFilter");
    m_pcFilter->setDocumentMode(false);
    // The page builders return widgets without a parent; addTab hands them to the page control,
    // which owns them from then on.
    m_pcFilter->addTab(buildGeneralPage(), QStringLiteral("General"));

    // The null find edit leaves out the find row, so the find names that follow it may be null
    // too.
    m_tsFilterGenres = buildCheckListPage("tsFilterGenres", m_genres, "clbFilterGenres", nullptr, nullptr, nullptr,
                                          nullptr, &m_rbFilterGenreAnd, "rbFilterGenreAnd", &m_rbFilterGenreOr,
                                          "rbFilterGenreOr", &m_sbtnGenreFilterClear, "sbtnGenreFilterClear");
    m_pcFilter->addTab(m_tsFilterGenres, QStringLiteral("Genre"));

    // Only the find edit comes back through a pointer. The two find buttons of this page are known
    // just by the names given here.
    m_tsFilterActors = buildCheckListPage("tsFilterActors", m_actors, "clbFilterActors", &m_ebxFilterActorFind,
                                          "ebxFilterActorFind", "sbtnFilterActorFindNext", "sbtnFilterActorFindClear",
                                          &m_rbFilterActorsAnd, "rbFilterActorsAnd", &m_rbFilterActorsOr,
                                          "rbFilterActorsOr", &m_sbtnActorsFilterClear, "sbtnActorsFilterClear");
    m_pcFilter->addTab(m_tsFilterActors, QStringLiteral("Actor"));

    // The null And button leaves the page with Or alone, which bottomBar has already checked.
    // Disabling it therefore keeps the choice fixed.
    m_tsFilterDirectors = buildCheckListPage(
        "tsFilterDirectors", m_directors, "clbFilterDirectors", &m_ebxFilterDirectorsFind, "ebxFilterDirectorsFind",
        "sbtnFilterDirectorsFindNext", "sbtnFilterDirectorsFindClear", nullptr, nullptr, &m_rbFilterDirectorsOr,
        "rbFilterDirectorsOr", &m_rbFilterDirectorsClear, "rbFilterDirectorsClear");
    // Directors are always joined by "OR".
    m_rbFilterDirectorsOr->setEnabled(false);
    m_pcFilter->addTab(m_tsFilterDirectors, QStringLiteral("Director"));

    m_tsFilterStudio = buildCheckListPage("tsFilterStudio", m_studios, "clbFilterStudios", nullptr, nullptr, nullptr,
                                          nullptr, &m_rbFilterStudioAnd, "rbFilterStudioAnd", &m_rbFilterStudioOr,
                                          "rbFilterStudioOr", &m_sbtnStudioFilterClear, "sbtnStudioFilterClear");
    m_pcFilter->addTab(m_tsFilterStudio, QStringLiteral("Studio"));

    m_pcFilter->addTab(buildVideoPage(), QStringLiteral("Video"));
    m_pcFilter->addTab(buildOtherPage(), QStringLiteral("Other"));

    // The pages clip rather than widen the left pane, which the user sizes.
    m_pcFilter->setMinimumWidth(1);
    // The tabs on as many rows as the pane's width needs, all in sight.
    m_pcFilterTabs = named(new TTabRows(m_pcFilter, host), "pcFilterTabs");
    // The tab rows go into the layout first and the pages after them, so in a vertical layout the
    // rows stand on top.
    host->layout()->addWidget(m_pcFilterTabs);
    host->layout()->addWidget(m_pcFilter);
    m_pcFilter->setCurrentWidget(m_tsFilterGeneral);
}

// Adds the height of the tab rows at the given width, the tallest page and the frame. With rows of
// 48, a tallest page of 130 and a frame of 4, the result is 182. Taking the maximum over the
// pages, not the current one, keeps the result independent of the selected tab. There must be a
// current page, and the frame is measured from actual sizes, so it is meaningful only once the
// page control has been laid out.
int TFilterPanel::wholeHeight(int width) const
{
    int tallest = 0;
    for (int i = 0; i < m_pcFilter->count(); ++i) {
        const QWidget *page = m_pcFilter->widget(i);
        // Both values are needed. The page "General" has no layout, so its size hint is invalid
        // (height -1) and only its explicit minimum height counts; pages with a layout report
        // their need through the hint.
        tallest = std::max({tallest, page->minimumSizeHint().height(), page->minimumHeight()});
    }
    // The page control's frame around its page.
    const int frame = m_pcFilter->height() - m_pcFilter->currentWidget()->height();
    return m_pcFilterTabs->heightForWidth(width) + tallest + frame;
}

// This page has no layout object: applyGeneralLayout places its controls by hand, now and again on
// each resize that eventFilter sees. A control added here must also be placed there, and the
// minimum height extended if it goes below the button.
QWidget *TFilterPanel::buildGeneralPage()
{
    m_tsFilterGeneral = named(new QWidget, "tsFilterGeneral");
    QWidget *page = m_tsFilterGeneral;

    m_gbxFilterTitle = named(new QGroupBox(QStringLiteral("Filter By Title"), page), "gbxFilterTitle");
    m_ebxCollectionMovieNameFilter = named(new QLineEdit(m_gbxFilterTitle), "ebxCollectionMovieNameFilter");
    m_sbtnClearMovieTitleFilter = speedButton(m_gbxFilterTitle, "sbtnClearMovieTitleFilter", QStringLiteral("X"),
                                              QStringLiteral("Clear Filter"));
    // The edit starts empty, so there is nothing to clear yet.
    m_sbtnClearMovieTitleFilter->setEnabled(false);

    m_gbxFilterOverview = named(new QGroupBox(QStringLiteral("Filter By Overview"), page), "gbxFilterOverview");
    m_ebxFilterOverview = named(new QLineEdit(m_gbxFilterOverview), "ebxFilterOverview");
    m_sbtnFilterOverviewClear = speedButton(m_gbxFilterOverview, "sbtnFilterOverviewClear", QStringLiteral("X"),
                                            QStringLiteral("Clear Filter"));
    m_sbtnFilterOverviewClear->setEnabled(false);

    auto *separator = named(new QFrame(page), "bvlFilterGeneral");
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    m_bvlFilterGeneral = separator;

    m_bbtnClearAllFilters = named(new QPushButton(QStringLiteral("&Clear All Filters"), page), "bbtnClearAllFilters");
    // With no layout to size it, the button gets its size here: at least 110 x 25, more where the
    // caption needs it. A hint of 96 x 28 gives 110 x 28. This has to come before the minimum
    // height and applyGeneralLayout, which read the button's height and width.
    m_bbtnClearAllFilters->resize(m_bbtnClearAllFilters->sizeHint().expandedTo(QSize(110, 25)));

    // Key presses in both edits pass through eventFilter to the same key handler.
    for (QLineEdit *edit : {m_ebxCollectionMovieNameFilter, m_ebxFilterOverview})
        edit->installEventFilter(this);
    // With a button 25 high this is 103 + 25 + 2 = 130. Qt cannot derive a minimum for hand-placed
    // controls, and wholeHeight would undervalue the page without it.
    page->setMinimumHeight(ClearAllTop + m_bbtnClearAllFilters->height() + 2);
    page->installEventFilter(this);
    // Runs last because it touches every control created above. The width is still provisional
    // here; the resize that follows when the page control sizes the page corrects it.
    applyGeneralLayout();
    return page;
}

// Only widths and the horizontal offsets come from the layout rule, computed from the page width
// and the width of the Clear All button. Vertical positions are the fixed design values, so a
// taller page just gains empty space at the bottom.
void TFilterPanel::applyGeneralLayout()
{
    const int pageWidth = m_tsFilterGeneral->width();
    const auto rule = MainLayoutRules::filterGeneral(pageWidth, m_bbtnClearAllFilters->width());
    const std::pair<QGroupBox *, int> groups[] = {{m_gbxFilterTitle, TitleGroupTop},
                                                  {m_gbxFilterOverview, OverviewGroupTop}};
    for (const auto &[group, top] : groups)
        group->setGeometry(GroupLeft, top, rule.groupWidth, GroupHeight);
    const std::pair<QLineEdit *, QToolButton *> boxes[] = {
        {m_ebxCollectionMovieNameFilter, m_sbtnClearMovieTitleFilter},
        {m_ebxFilterOverview, m_sbtnFilterOverviewClear}};
    for (const auto &[edit, button] : boxes) {
        edit->setGeometry(EditLeft, EditTop, rule.editWidth, EditHeight);
        // Depends on the edit having been placed on the line before. QRect::right() is left +
        // width - 1, hence the + 1: an edit at 8 with width 150 has right() 157, and the button
        // starts at 158 plus the offset of the rule.
        button->setGeometry(edit->geometry().right() + 1 + rule.clearButtonOffset, EditTop, EditHeight, EditHeight);
    }
    m_bvlFilterGeneral->setGeometry(GroupLeft, SeparatorTop, rule.groupWidth, 2);
    // Only moved, since its size was fixed when the page was built.
    m_bbtnClearAllFilters->move(rule.clearAllLeft, ClearAllTop);
}

// Builds the bar with the And/Or choice and the clear button, and returns the new controls through
// the pointer arguments. Only andButton may be null; orButton and clearButton are written
// unconditionally. The radio buttons share the bar as their parent, which makes them exclude each
// other without affecting the bars of other pages.
QWidget *TFilterPanel::bottomBar(QWidget *page, QRadioButton **andButton, const char *andName,
                                 QRadioButton **orButton, const char *orName, QAbstractButton **clearButton,
                                 const char *clearName)
{
    auto *bar = new QWidget(page);
    // A little smaller, so the bar fits the left pane's default width.
    QFont small = bar->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    bar->setFont(small);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 1, 0, 1);
    row->setSpacing(2);
    row->addWidget(new QLabel(QStringLiteral("Selection:"), bar));
    // Without And the page offers no choice of joining, as on the director page.
    if (andButton) {
        *andButton = named(new QRadioButton(QStringLiteral("And"), bar), andName);
        row->addWidget(*andButton);
    }
    *orButton = named(new QRadioButton(QStringLiteral("Or"), bar), orName);
    (*orButton)->setChecked(true);
    row->addWidget(*orButton);
    // Takes up the spare width and so pushes the clear button to the right edge.
    row->addStretch(1);
    *clearButton = speedButton(bar, clearName, QStringLiteral("Clear Filter"));
    row->addWidget(*clearButton);
    return bar;
}

// Shared builder of the four check list pages. It sets only the widget of the CheckList; its IDs
// and texts stay as they are until the list is filled. A null findEdit leaves out the whole find
// row, a null andButton is passed on to bottomBar. The returned page has no parent until it is
// added as a tab.
QWidget *TFilterPanel::buildCheckListPage(const char *pageName, CheckList &list, const char *listName,
                                          QLineEdit **findEdit, const char *findName, const char *findNextName,
                                          const char *findFirstName, QRadioButton **andButton, const char *andName,
                                          QRadioButton **orButton, const char *orName,
                                          QAbstractButton **clearButton, const char *clearName)
{
    auto *page = named(new QWidget, pageName);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(2, 2, 2, 0);
    column->setSpacing(2);
    list.list = checkList(page, listName);
    // The stretch gives the list the height left over by the find row and the bar.
    column->addWidget(list.list, 1);
    if (findEdit) {
        auto *findRow = new QHBoxLayout;
        findRow->setSpacing(2);
        *findEdit = named(new QLineEdit(page), findName);
        (*findEdit)->installEventFilter(this);
        findRow->addWidget(*findEdit, 1);
        // Neither find button is stored. connectControls finds them as QToolButton children of the
        // page under these names, so both type and name are part of the contract.
        findRow->addWidget(speedButton(page, findNextName, QStringLiteral(">"), QStringLiteral("Find next")));
        findRow->addWidget(speedButton(page, findFirstName, QStringLiteral("<<"), QStringLiteral("Fnd first")));
        column->addLayout(findRow);
    }
    column->addWidget(bottomBar(page, andButton, andName, orButton, orName, clearButton, clearName));
    return page;
}

// The format boxes have three states and start in the middle one, partially checked, so that
// neither "checked" nor "unchecked" is chosen at first. The bar at the bottom is the one the other
// filter pages use.
QWidget *TFilterPanel::buildVideoPage()
{
    m_tsFilterVideo = named(new QWidget, "tsFilterVideo");
    auto *column = new QVBoxLayout(m_tsFilterVideo);
    column->setContentsMargins(2, 2, 2, 0);
    auto *group = named(new QGroupBox(QStringLiteral("Video Formats"), m_tsFilterVideo), "gbxVideoFormats");
    auto *boxes = new QVBoxLayout(group);
    // Close rows, so the page fits under the tab rows at the design height.
    boxes->setContentsMargins(4, 2, 4, 2);
    boxes->setSpacing(2);
    // From the initial partial state a click leads to checked, then unchecked, then back to
    // partial, which is the order in which Qt cycles a tristate box.
    const auto tri = [group](const char *name, const char *caption) {
        auto *box = named(new QCheckBox(QString::fromLatin1(caption), group), name);
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        return box;
    };
    // The doubled ampersand shows as a single one; a lone & would mark a keyboard shortcut.
    m_cbxVideoFilterPanScan = tri("cbxVideoFilterPanScan", "Pan && Scan");
    m_cbxVideoFilterFullFrame = tri("cbxVideoFilterFullFrame", "Full Frame");
    m_cbxVideoFilterWidescreen = tri("cbxVideoFilterWidescreen", "Widescreen");
    m_cbxVideoFilter16X9 = tri("cbxVideoFilter16X9", "16 x 9 Enh");
    boxes->addWidget(m_cbxVideoFilterPanScan);
    boxes->addWidget(m_cbxVideoFilterFullFrame);
    boxes->addWidget(m_cbxVideoFilterWidescreen);
    auto *indented = new QHBoxLayout;
    // Sets the 16 x 9 box in from the left, so it reads as belonging to Widescreen above it. The
    // indent is visual only: the box is not tied to the state of the other one here.
    indented->addSpacing(16);
    indented->addWidget(m_cbxVideoFilter16X9);
    boxes->addLayout(indented);
    column->addWidget(group);
    // Keeps the formats at the top and the bar at the bottom when the page is taller than its
    // contents.
    column->addStretch(1);
    column->addWidget(bottomBar(m_tsFilterVideo, &m_rbFilterVideoAnd, "rbFilterVideoAnd", &m_rbFilterVideoOr,
                                "rbFilterVideoOr", &m_sbtnFilterVideoClear, "sbtnFilterVideoClear"));
    return m_tsFilterVideo;
}

// Mixes two ways of layout: the column places the panel and the bar, while the three groups inside
// the panel are placed by applyOtherLayout.
QWidget *TFilterPanel::buildOtherPage()
{
    m_tsFilterOther = named(new QWidget, "tsFilterOther");
    auto *column = new QVBoxLayout(m_tsFilterOther);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_pnlFilterOther = named(new QWidget(m_tsFilterOther), "pnlFilterOther");
    // 2 + 2 * 62 + 4 = 130. The groups end at 128, so 2 pixels remain below them. The column
    // passes this minimum on to the page's size hint, where wholeHeight picks it up.
    m_pnlFilterOther->setMinimumHeight(OtherTop + 2 * OtherGroupHeight + 4);
    m_pnlFilterOther->installEventFilter(this);

    m_rgOtherFilterLoaned = named(new QGroupBox(QStringLiteral("Loaned"), m_pnlFilterOther), "rgOtherFilterLoaned");
    auto *loaned = new QVBoxLayout(m_rgOtherFilterLoaned);
    loaned->setSpacing(2);
    // Not a widget: it gives the radio buttons their IDs and one common signal. None is checked at
    // first, so its checked ID is -1 until the user chooses.
    m_loanedChoices = new QButtonGroup(this);
    // Parallel to the captions by position. The loop below runs over the captions, so there must
    // not be more of them than names here, or the index runs past the array.
    const char *loanedNames[] = {"rbOtherFilterLoanedCurrently", "rbOtherFilterLoanedEver", "rbOtherFilterLoanedNever"};
    const QStringList loanedCaptions = FilterClauses::loanedCaptions();
    for (int i = 0; i < loanedCaptions.size(); ++i) {
        auto *choice = named(new QRadioButton(loanedCaptions.at(i), m_rgOtherFilterLoaned), loanedNames[i]);
        // The ID is the position of the caption: 0, 1, 2 for three captions. Reordering the
        // captions changes what an ID means.
        m_loanedChoices->addButton(choice, i);
        loaned->addWidget(choice);
    }
    loaned->addStretch(1);

    // Builds a group with a comparator box above a level box. Adding items to an empty combo box
    // selects the first one, so the index is set to -1 after filling to start with no selection.
    // In the reverse order the boxes would open with a criterion already chosen.
    const auto comparatorGroup = [this](const char *groupName, const char *caption, QComboBox **comparator,
                                        const char *comparatorName, QComboBox **level, const char *levelName,
                                        const QStringList &levels) {
        auto *group = named(new QGroupBox(QString::fromLatin1(caption), m_pnlFilterOther), groupName);
        auto *l = new QVBoxLayout(group);
        l->setContentsMargins(4, 2, 4, 4);
        l->setSpacing(2);
        *comparator = named(new QComboBox(group), comparatorName);
        (*comparator)->addItems(FilterClauses::comparatorCaptions());
        (*comparator)->setCurrentIndex(-1);
        *level = named(new QComboBox(group), levelName);
        (*level)->addItems(levels);
        (*level)->setCurrentIndex(-1);
        l->addWidget(*comparator);
        l->addWidget(*level);
        return group;
    };
    // Skips the first name and takes up to seven after it, so positions in the box are one lower
    // than in the vocabulary: box index 0 is name 1, index 6 is name 7. Code that turns the index
    // into a rating has to add that one back.
    m_gbxOtherFilterRating = comparatorGroup("gbxOtherFilterRating", "MPAA Rating", &m_cbOtherFilterRatingComparitor,
                                             "cbOtherFilterRatingComparitor", &m_cbOtherFilterRatingLevel,
                                             "cbOtherFilterRatingLevel", Vocabulary::MpaaNames().mid(1, 7));
    // Starts at the first name, so here the box index equals the vocabulary index, unlike the
    // rating box. Names after the tenth are left out.
    m_gbxOtherFilterReview = comparatorGroup("gbxOtherFilterReview", "Review", &m_cbOtherFilterReviewComparitor,
                                             "cbOtherFilterReviewComparitor", &m_cbOtherFilterReviewLevel,
                                             "cbOtherFilterReviewLevel", Vocabulary::ReviewLevelNames().mid(0, 10));

    column->addWidget(m_pnlFilterOther, 1);
    column->addWidget(bottomBar(m_tsFilterOther, &m_rbFilterOtherAnd, "rbFilterOtherAnd", &m_rbFilterOtherOr,
                                "rbFilterOtherOr", &m_sbtnFilterOtherClear, "sbtnFilterOtherClear"));
    // Needs all three groups to exist. It also asks the main window for its design sizes, so those
    // must be available while the panel is still being built.
    applyOtherLayout();
    return m_tsFilterOther;
}

// Two columns of equal width: loaned on the left, rating above review on the right. The left group
// is 2 * 62 + 2 = 126 high; the right column has rating from 2 to 64 and review from 66 to 128, so
// both columns end at the same height.
void TFilterPanel::applyOtherLayout()
{
    const auto rule = MainLayoutRules::filterOther(m_pnlFilterOther->width(), m_main.designSizes());
    m_rgOtherFilterLoaned->setGeometry(OtherLeft, OtherTop, rule.groupWidth, 2 * OtherGroupHeight + 2);
    m_gbxOtherFilterRating->setGeometry(rule.rightColumnLeft, OtherTop, rule.groupWidth, OtherGroupHeight);
    m_gbxOtherFilterReview->setGeometry(rule.rightColumnLeft, OtherTop + OtherGroupHeight + 2, rule.groupWidth,
                                        OtherGroupHeight);
}

// Receives the events of the two hand-placed containers and of the four edits on which the
// builders installed it. Returning true consumes the event; otherwise the watched control handles
// it as usual.
bool TFilterPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Resizes are only observed: after the layout the code falls through to the base class, so the
    // widget still gets its event.
    if (event->type() == QEvent::Resize) {
        if (watched == m_tsFilterGeneral)
            applyGeneralLayout();
        else if (watched == m_pnlFilterOther)
            applyOtherLayout();
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The title and overview edits share one handler, whose result decides whether the edit
        // still sees the key.
        if (watched == m_ebxCollectionMovieNameFilter || watched == m_ebxFilterOverview)
            return ebxCollectionMovieNameFilterKeyDown(key);
        // Return is the key of the main block, Enter the one on the numeric keypad.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == m_ebxFilterActorFind) {
            findBoxEnter(m_actorFind);
            // Consumed here, so Enter in a find box does not go on to the edit or the window
            // around it. Other keys reach the edit normally.
            return true;
        }
        if (enter && watched == m_ebxFilterDirectorsFind) {
            findBoxEnter(m_directorFind);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Must run after buildPages and only once, since a second run would make each slot fire twice. The
// choice of signal matters: clicked reports user actions but not setChecked or setCheckState,
// whereas textChanged, itemChanged and currentIndexChanged also fire when code changes the
// control. The latter are why a page reset needs FilterResetInProgress to avoid a query per
// control.
void TFilterPanel::connectControls()
{
    using P = TFilterPanel;
    // Connected after buildPages has selected the first page, so that selection does not reach
    // pcFilterChange.
    connect(m_pcFilter, &QTabWidget::currentChanged, this, &P::pcFilterChange);

    connect(m_ebxCollectionMovieNameFilter, &QLineEdit::textChanged, this, &P::ebxCollectionMovieNameFilterChange);
    connect(m_sbtnClearMovieTitleFilter, &QToolButton::clicked, this, &P::sbtnClearMovieTitleFilterClick);
    connect(m_ebxFilterOverview, &QLineEdit::textChanged, this, &P::ebxFilterOverviewChange);
    connect(m_sbtnFilterOverviewClear, &QToolButton::clicked, this, &P::sbtnFilterOverviewClearClick);
    connect(m_bbtnClearAllFilters, &QPushButton::clicked, this, &P::bbtnClearAllFiltersClick);

    // Fires on any change of an item's data, not just its check mark, and for changes made by code
    // too unless the signals of the list are blocked.
    connect(m_genres.list, &QListWidget::itemChanged, this, &P::clbFilterGenresClickCheck);
    connect(m_rbFilterGenreAnd, &QRadioButton::clicked, this, &P::rbFilterGenreAndClick);
    connect(m_rbFilterGenreOr, &QRadioButton::clicked, this, &P::rbFilterGenreOrClick);
    connect(m_sbtnGenreFilterClear, &QAbstractButton::clicked, this, &P::sbtnGenreFilterClearClick);

    connect(m_actors.list, &QListWidget::itemChanged, this, &P::clbFilterActorsClickCheck);
    connect(m_actors.list, &QListWidget::itemDoubleClicked, this, &P::clbFilterActorsDblClick);
    connect(m_rbFilterActorsAnd, &QRadioButton::clicked, this, &P::rbFilterActorsAndClick);
    connect(m_rbFilterActorsOr, &QRadioButton::clicked, this, &P::rbFilterActorsOrClick);
    connect(m_sbtnActorsFilterClear, &QAbstractButton::clicked, this, &P::sbtnActorsFilterClearClick);
    connect(m_ebxFilterActorFind, &QLineEdit::textChanged, this, &P::ebxFilterActorFindChange);
    // The lookup needs the exact name given in buildPages and the type QToolButton. On a mismatch
    // findChild returns null and the connection fails with no more than a runtime warning, leaving
    // a dead button.
    connect(m_tsFilterActors->findChild<QToolButton *>(QStringLiteral("sbtnFilterActorFindNext")),
            &QToolButton::clicked, this, &P::sbtnFilterActorFindNextClick);
    connect(m_tsFilterActors->findChild<QToolButton *>(QStringLiteral("sbtnFilterActorFindClear")),
            &QToolButton::clicked, this, &P::sbtnFilterActorFindClearClick);

    connect(m_directors.list, &QListWidget::itemChanged, this, &P::clbFilterDirectorsClickCheck);
    // The button is disabled, so user clicks do not get here; the connection matters only if it is
    // ever enabled.
    connect(m_rbFilterDirectorsOr, &QRadioButton::clicked, this, &P::rbFilterDirectorsOrClick);
    connect(m_rbFilterDirectorsClear, &QAbstractButton::clicked, this, &P::rbFilterDirectorsClearClick);
    connect(m_ebxFilterDirectorsFind, &QLineEdit::textChanged, this, &P::ebxFilterDirectorsFindChange);
    connect(m_tsFilterDirectors->findChild<QToolButton *>(QStringLiteral("sbtnFilterDirectorsFindNext")),
            &QToolButton::clicked, this, &P::sbtnFilterDirectorsFindNextClick);
    connect(m_tsFilterDirectors->findChild<QToolButton *>(QStringLiteral("sbtnFilterDirectorsFindClear")),
            &QToolButton::clicked, this, &P::sbtnFilterDirectorsFindClearClick);

    connect(m_studios.list, &QListWidget::itemChanged, this, &P::clbFilterStudiosClickCheck);
    connect(m_rbFilterStudioAnd, &QRadioButton::clicked, this, &P::rbFilterStudioAndClick);
    connect(m_rbFilterStudioOr, &QRadioButton::clicked, this, &P::rbFilterStudioOrClick);
    connect(m_sbtnStudioFilterClear, &QAbstractButton::clicked, this, &P::sbtnStudioFilterClearClick);

    // A reset that puts the boxes back with setCheckState does not emit clicked, so it does not
    // run these slots.
    connect(m_cbxVideoFilterPanScan, &QCheckBox::clicked, this, &P::cbxVideoFilterPanScanClick);
    connect(m_cbxVideoFilterFullFrame, &QCheckBox::clicked, this, &P::cbxVideoFilterFullFrameClick);
    connect(m_cbxVideoFilterWidescreen, &QCheckBox::clicked, this, &P::cbxVideoFilterWidescreenClick);
    connect(m_cbxVideoFilter16X9, &QCheckBox::clicked, this, &P::cbxVideoFilter16X9Click);
    connect(m_rbFilterVideoAnd, &QRadioButton::clicked, this, &P::rbFilterVideoAndClick);
    connect(m_rbFilterVideoOr, &QRadioButton::clicked, this, &P::rbFilterVideoOrClick);
    connect(m_sbtnFilterVideoClear, &QAbstractButton::clicked, this, &P::sbtnFilterVideoClearClick);

    // One connection serves all the loaned choices. The signal carries the ID, but the slot takes
    // no argument and so has to read the choice from the button group.
    connect(m_loanedChoices, &QButtonGroup::idClicked, this, &P::rgOtherFilterLoanedClick);
    connect(m_rbFilterOtherAnd, &QRadioButton::clicked, this, &P::rbFilterOtherAndClick);
    connect(m_rbFilterOtherOr, &QRadioButton::clicked, this, &P::rbFilterOtherOrClick);
    // Emitted on every change of index, also when code sets it to -1 to empty the box. Choosing
    // the entry that is already selected emits nothing.
    connect(m_cbOtherFilterRatingComparitor, &QComboBox::currentIndexChanged, this,
            &P::cbOtherFilterRatingComparitorChange);
    connect(m_cbOtherFilterRatingLevel, &QComboBox::currentIndexChanged, this, &P::cbOtherFilterRatingLevelChange);
    connect(m_cbOtherFilterReviewComparitor, &QComboBox::currentIndexChanged, this,
            &P::cbOtherFilterReviewComparitorChange);
    connect(m_cbOtherFilterReviewLevel, &QComboBox::currentIndexChanged, this, &P::cbOtherFilterReviewLevelChange);
    connect(m_sbtnFilterOtherClear, &QAbstractButton::clicked, this, &P::sbtnFilterOtherClearClick);
}
