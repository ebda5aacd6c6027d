// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TfrmMain: the pane tree of the frame and the rules by which it follows the
// window's size.
#include "TfrmMain.h"

#include "MainMenu.h"
#include "advert/TQMSAdvertisement.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Builds the main window's nested splitters, stacks and tabs once, then moves shared panels
// between tabs and side or bottom panels as sizes change. buildFrame creates the panes and passes
// their pointers on in m_profileHosts and m_coverHosts. Resize events reach eventFilter, which
// runs the rule for the watched widget, with numbers from MainLayoutRules and m_design. One rule
// can set off another: applyRightPaneRule sets the width of the second right column, and that
// column's own resize then decides where the credits go. fitDesignSizes raises the sizes in
// m_design and needs the panes built first.
template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Without a parent the widget has no owner until addWidget, addTab or hostIn gives it one.
QWidget *panel(const char *name, QWidget *parent = nullptr) { return named(new QWidget(parent), name); }

// A host needs this layout before hostIn can use it, since hostIn calls host->layout() without a
// check. Zero margins let the child fill the host to its edges.
QVBoxLayout *column(QWidget *w)
{
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

QHBoxLayout *row(QWidget *w)
{
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

// Puts `child` as the only content of `host`.
void hostIn(QWidget *host, QWidget *child)
{
    child->setParent(host);
    host->layout()->addWidget(child);
    // setParent hides a widget, so without this the moved child would stay out of sight in its new
    // host.
    child->show();
}

// Looks the tab up by its page. A hidden tab keeps its index, so the result can also be used to
// show it again.
int tabIndexOf(QTabWidget *tabs, QWidget *page)
{
    return tabs->indexOf(page);
}

// Moves `panel` into the bottom panel `bottom`, shown `height` high, and hides
// the tab `page` of `tabs`; or hides `bottom` and puts `panel` back into its
// tab, which is shown.
void placeAtBottom(QTabWidget *tabs, QWidget *page, QWidget *panel, QWidget *bottom, bool atBottom, int height)
{
    const int tab = tabIndexOf(tabs, page);
    if (atBottom) {
        // Reparent only on a real change of place; while the panel stays at the bottom, later
        // calls just adjust the height.
        if (panel->parentWidget() != bottom)
            hostIn(bottom, panel);
        bottom->setFixedHeight(height);
        bottom->show();
        tabs->setTabVisible(tab, false);
    } else {
        bottom->hide();
        if (panel->parentWidget() != page)
            hostIn(page, panel);
        tabs->setTabVisible(tab, true);
    }
}

} // namespace

// Order matters: the two build calls set the members that are copied into the host structures at
// the end. buildRightPane and buildProfileSheet fill a few of those host fields directly.
void TfrmMain::buildFrame()
{
    m_menu = std::make_unique<MainMenu>(this);

    QStatusBar *status = named(new QStatusBar(this), "sbStatus");
    for (int width : {180, 50}) {
        auto *cell = new QLabel(status);
        cell->setFixedWidth(width);
        status->addWidget(cell);
    }
    setStatusBar(status);

    m_spltLeftRight = named(new QSplitter(Qt::Horizontal, this), "spltLeftRight");
    m_spltLeftRight->setChildrenCollapsible(false);
    m_spltLeftRight->addWidget(buildLeftPane());
    m_spltLeftRight->addWidget(buildRightPane());
    // Factors 0 and 1 give extra width to the right pane, while the left one keeps its own.
    m_spltLeftRight->setStretchFactor(0, 0);
    m_spltLeftRight->setStretchFactor(1, 1);
    m_spltLeftRight->setSizes({224, 577});
    m_spltLeftRight->installEventFilter(this);
    // Only a dragged handle emits splitterMoved; setSizes does not. So the widths
    // applyLeftPaneRule sets never replace the one the user chose.
    connect(m_spltLeftRight, &QSplitter::splitterMoved, this, [this] { m_chosenLeftWidth = m_pnlLeft->width(); });
    setCentralWidget(m_spltLeftRight);

    // Both panes start hidden, and applyLeftPaneRule does nothing until the left one is visible.
    m_pnlLeft->hide();
    m_pnlRight->hide();

    m_profileHosts.pnlLeft = m_pnlLeft;
    m_profileHosts.pnlRight = m_pnlRight;
    m_profileHosts.pcInfoBigPic = m_pcInfoBigPic;
    m_profileHosts.tsInfo = m_tsInfo;
    m_profileHosts.pcInfo = m_pcInfo;
    m_profileHosts.tsCredits = m_tsCredits;
    m_profileHosts.pnlCredits = m_pnlCredits;
    m_profileHosts.pnlAudioVideo = m_pnlAudioVideo;
    m_profileHosts.pnlEditOKCancel = m_pnlEditOKCancel;
    m_coverHosts.tsBigPic = m_tsBigPic;
    m_coverHosts.pcInfoBigPic = m_pcInfoBigPic;
    m_coverHosts.tsInfo = m_tsInfo;
}

// Stacks the advertisement strip, the two counts and a splitter with the filters above the title
// list. The pane is returned without a parent; the splitter in buildFrame takes it over.
QWidget *TfrmMain::buildLeftPane()
{
    m_pnlLeft = panel("pnlLeft");
    QVBoxLayout *left = column(m_pnlLeft);

    m_pnlAdvertisement = panel("pnlAdvertisement", m_pnlLeft);
    m_pnlAdvertisement->setFixedHeight(134);
    m_pnlAdvertisement->setMinimumWidth(222);
    m_pnlAdvertisement->installEventFilter(this);
    left->addWidget(m_pnlAdvertisement);
    m_qadAdvertisement = named(new TQMSAdvertisement(m_pnlAdvertisement), "qadAdvertisement");
    // The strip has no layout, so the player is placed by hand. applyAdvertisementRule later
    // replaces the 4 and keeps the 2.
    m_qadAdvertisement->move(4, 2);
    m_qadAdvertisement->setThreadPriority(TThreadPriority::tpHighest);
    m_qadAdvertisement->setThreadSuspended(true);

    QWidget *filterInfo = panel("pnlFilterInfo", m_pnlLeft);
    QHBoxLayout *counts = row(filterInfo);
    counts->setContentsMargins(4, 2, 4, 2);
    counts->setSpacing(4);
    counts->addWidget(new QLabel(QStringLiteral("Total DVDs:"), filterInfo));
    m_lblTotalDVDs = named(new QLabel(QStringLiteral("0"), filterInfo), "lblTotalDVDs");
    counts->addWidget(m_lblTotalDVDs);
    counts->addStretch(1);
    counts->addWidget(new QLabel(QStringLiteral("Filtered:"), filterInfo));
    m_lblFilteredDVDs = named(new QLabel(QStringLiteral("0"), filterInfo), "lblFilteredDVDs");
    counts->addWidget(m_lblFilteredDVDs);
    left->addWidget(filterInfo);

    m_spltInfoCollectionList = named(new QSplitter(Qt::Vertical, m_pnlLeft), "spltInfoCollectionList");
    m_spltInfoCollectionList->setChildrenCollapsible(false);
    m_pnlMovieFilters = panel("pnlMovieFilters");
    m_pnlMovieFilters->setMinimumHeight(50);
    // Both panels get an empty layout here and must exist before buildBrowser passes them to
    // TFilterPanel and TTitleList.
    column(m_pnlMovieFilters);
    m_pnlCollectionView = panel("pnlCollectionView");
    column(m_pnlCollectionView);
    m_spltInfoCollectionList->addWidget(m_pnlMovieFilters);
    m_spltInfoCollectionList->addWidget(m_pnlCollectionView);
    m_spltInfoCollectionList->setStretchFactor(0, 0);
    m_spltInfoCollectionList->setStretchFactor(1, 1);
    m_spltInfoCollectionList->setSizes({199, 200});
    left->addWidget(m_spltInfoCollectionList, 1);
    return m_pnlLeft;
}

// Sets three columns side by side: the profile stack at a fixed width, the Images and Credits tabs
// taking what is left, and a second right column that starts closed.
QWidget *TfrmMain::buildRightPane()
{
    m_pnlRight = panel("pnlRight");
    m_pnlRight->installEventFilter(this);
    QVBoxLayout *right = column(m_pnlRight);

    QWidget *info = panel("pnlInfo", m_pnlRight);
    QHBoxLayout *infoRow = row(info);
    right->addWidget(info, 1);

    m_pcInfoBigPic = named(new QStackedWidget(info), "pcInfoBigPic");
    m_pcInfoBigPic->setFixedWidth(m_design.infoBigPicWidth);
    m_pcInfoBigPic->installEventFilter(this);
    m_tsInfo = buildProfileSheet();
    m_tsBigPic = panel("tsBigPic");
    column(m_tsBigPic);
    m_pcInfoBigPic->addWidget(m_tsInfo);
    m_pcInfoBigPic->addWidget(m_tsBigPic);
    infoRow->addWidget(m_pcInfoBigPic);

    QWidget *imagesBtns = panel("pnlImagesBtns", info);
    m_coverHosts.pnlImagesBtns = imagesBtns;
    QVBoxLayout *imagesColumn = column(imagesBtns);
    m_pcInfo = named(new QTabWidget(imagesBtns), "pcInfo");
    // Both tabs always in sight: the pane is never narrower than they are.
    m_pcInfo->setUsesScrollButtons(false);
    QWidget *images = panel("tsImages");
    column(images);
    m_coverHosts.tsImages = images;
    m_tsCredits = panel("tsCredits");
    column(m_tsCredits);
    // Images has to stay at index 0, because applySecondRightRule selects that index before it
    // hides Credits.
    m_pcInfo->addTab(images, QStringLiteral("Images"));
    m_pcInfo->addTab(m_tsCredits, QStringLiteral("Credits"));
    imagesColumn->addWidget(m_pcInfo);
    infoRow->addWidget(imagesBtns, 1);

    m_pnlSecondRight = panel("pnlSecondRight", info);
    column(m_pnlSecondRight);
    // Width 0 keeps this column closed until applyRightPaneRule widens it. The credits panel
    // therefore starts in its tab, through hostIn below.
    m_pnlSecondRight->setFixedWidth(0);
    m_pnlSecondRight->installEventFilter(this);
    infoRow->addWidget(m_pnlSecondRight);

    m_pnlCredits = panel("pnlCredits");
    column(m_pnlCredits);
    hostIn(m_tsCredits, m_pnlCredits);
    return m_pnlRight;
}

// From top to bottom: the information block at a fixed height, the tabs taking the remaining
// height, two bottom panels and the Save/Cancel bar. Only the tabs have a stretch factor, so they
// give up the room when a bottom panel opens.
QWidget *TfrmMain::buildProfileSheet()
{
    QWidget *sheet = panel("tsInfo");
    QVBoxLayout *layout = column(sheet);

    auto *group = named(new QGroupBox(QStringLiteral("General Information"), sheet), "gbxInfo");
    group->setFixedHeight(m_design.infoGroupHeight);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    auto *pages = named(new QStackedWidget(group), "pcGenInfo");
    m_profileHosts.tsGenInfoView = panel("tsGenInfoView");
    m_profileHosts.tsGenInfoEdit = panel("tsGenInfoEdit");
    pages->addWidget(m_profileHosts.tsGenInfoView);
    pages->addWidget(m_profileHosts.tsGenInfoEdit);
    groupLayout->addWidget(pages);
    m_gbxInfo = group;
    m_profileHosts.gbxInfo = group;
    m_profileHosts.pcGenInfo = pages;
    layout->addWidget(group);

    QWidget *info1 = panel("pnlInfo1", sheet);
    QVBoxLayout *info1Layout = column(info1);
    m_pcInfo1 = named(new QTabWidget(info1), "pcInfo1");
    m_pcInfo1->setUsesScrollButtons(false);
    QWidget *features = panel("tsFeatures");
    column(features);
    m_profileHosts.tsFeatures = features;
    m_tsAudioVideo = panel("tsAudioVideo");
    column(m_tsAudioVideo);
    m_tsOverview = panel("tsOverview");
    column(m_tsOverview);
    // Features must stay at index 0, the tab applyInfoPagesRule selects when Audio/Video leaves
    // the tabs.
    m_pcInfo1->addTab(features, QStringLiteral("Features"));
    m_pcInfo1->addTab(m_tsAudioVideo, QStringLiteral("Audio/Video"));
    m_pcInfo1->addTab(m_tsOverview, QStringLiteral("Overview"));
    info1Layout->addWidget(m_pcInfo1);
    layout->addWidget(info1, 1);

    m_pnlAudioVideo = panel("pnlAudioVideo");
    column(m_pnlAudioVideo);
    hostIn(m_tsAudioVideo, m_pnlAudioVideo);
    auto *overview = named(new QPlainTextEdit, "mmoInfoOverview");
    overview->setReadOnly(true);
    m_mmoInfoOverview = overview;
    m_profileHosts.mmoInfoOverview = overview;
    hostIn(m_tsOverview, m_mmoInfoOverview);

    // pnlInfo2 takes the audio/video panel and pnlInfo3 the overview when placeAtBottom moves
    // them; the order of adding puts audio/video above the overview.
    m_pnlInfo2 = panel("pnlInfo2", sheet);
    column(m_pnlInfo2);
    layout->addWidget(m_pnlInfo2);
    m_pnlInfo3 = panel("pnlInfo3", sheet);
    column(m_pnlInfo3);
    layout->addWidget(m_pnlInfo3);
    m_pnlEditOKCancel = panel("pnlEditOKCancel", sheet);
    column(m_pnlEditOKCancel);
    m_pnlEditOKCancel->setFixedHeight(0);  // collapsed in view mode
    layout->addWidget(m_pnlEditOKCancel);
    return sheet;
}

// The group height, sheet width and bottom panel height only grow here, because std::max keeps a
// larger design value. The hints count only what the pages already hold, so their controls must be
// in place first.
void TfrmMain::fitDesignSizes()
{
    // The profile sheet is at least as wide as its controls need, in view and
    // in edit mode, and the information block as high as its rows; in edit
    // mode the block gives up the Save/Cancel bar's height.
    const int barHeight = m_pnlEditOKCancel->layout()->sizeHint().height();
    auto *pages = m_profileHosts.pcGenInfo;
    // The height the group box adds around its pages, such as title and margins: a box hint of 150
    // with pages of 126 leaves 24.
    const int frame = m_gbxInfo->minimumSizeHint().height() - pages->minimumSizeHint().height();
    // The view page may have a set minimum above its hint; expandedTo takes the larger, so a hint
    // of 90 and a minimum of 110 give 110.
    const int viewHeight = m_profileHosts.tsGenInfoView->minimumSizeHint().expandedTo(
        m_profileHosts.tsGenInfoView->minimumSize()).height();
    const int editHeight = m_profileHosts.tsGenInfoEdit->minimumSizeHint().height();
    // With a design height of 200, view 190, edit 185, frame 20 and bar 30, the candidates are
    // 200, 210 and 235, so the block becomes 235 high.
    m_design.infoGroupHeight =
        std::max({m_design.infoGroupHeight, viewHeight + frame, editHeight + frame + barHeight});
    // Measured from the bar's layout, because the bar itself is fixed at height 0 in view mode.
    m_design.editOkCancelHeight = barHeight;
    m_gbxInfo->setFixedHeight(m_design.infoGroupHeight);
    m_design.infoBigPicWidth = std::max(m_design.infoBigPicWidth, m_tsInfo->minimumSizeHint().width());
    m_pcInfoBigPic->setFixedWidth(m_design.infoBigPicWidth);
    // A bottom panel is never lower than what it takes.
    m_design.info1Height = std::max({m_design.info1Height, m_pnlAudioVideo->minimumSizeHint().height(),
                                     m_mmoInfoOverview->minimumSizeHint().height()});
}

// A Resize event arrives when the widget already has its new size, so the rules can read width()
// and height() directly.
bool TfrmMain::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Resize) {
        if (watched == m_spltLeftRight)
            applyLeftPaneRule();
        else if (watched == m_pnlRight)
            applyRightPaneRule();
        else if (watched == m_pnlSecondRight)
            applySecondRightRule();
        else if (watched == m_pcInfoBigPic)
            applyInfoPagesRule(false);
        else if (watched == m_pnlAdvertisement)
            applyAdvertisementRule();
    }
    // The event is passed on, so the watched widget still handles its own resize.
    return QMainWindow::eventFilter(watched, e);
}

void TfrmMain::applyLeftPaneRule()
{
    if (!m_pnlLeft->isVisible())
        return;
    // The handle takes part of the splitter's width, so it is left out of what the panes share:
    // 805 wide with a handle of 5 leaves 800, and a left pane of 224 gives the right one 576.
    const int total = m_spltLeftRight->width() - m_spltLeftRight->handleWidth();
    const int left = MainLayoutRules::leftPaneWidth(m_chosenLeftWidth, m_spltLeftRight->width());
    // A width that already fits is left alone, so the sizes are not set again on each resize.
    if (m_pnlLeft->width() != left)
        m_spltLeftRight->setSizes({left, std::max(0, total - left)});
}

// Changing these fixed widths resizes two other watched widgets, which brings on
// applySecondRightRule and applyInfoPagesRule through eventFilter.
void TfrmMain::applyRightPaneRule()
{
    const auto widths = MainLayoutRules::rightPane(m_pnlRight->width(), m_design);
    m_pcInfoBigPic->setFixedWidth(widths.infoBigPicWidth);
    m_pnlSecondRight->setFixedWidth(widths.secondRightWidth);
}

// Keeps the single credits panel either in the second right column or in its tab, never in both.
// The parent checks avoid moving it again when it is already in place.
void TfrmMain::applySecondRightRule()
{
    const bool beside = MainLayoutRules::creditsBesideProfile(m_pnlSecondRight->width());
    const int creditsTab = tabIndexOf(m_pcInfo, m_tsCredits);
    if (beside) {
        if (m_pnlCredits->parentWidget() != m_pnlSecondRight)
            hostIn(m_pnlSecondRight, m_pnlCredits);
        // Images is selected first, so Credits is not the current tab when it is hidden. Going
        // back to tabs shows Credits again but leaves the selection alone.
        m_pcInfo->setCurrentIndex(0);
        m_pcInfo->setTabVisible(creditsTab, false);
    } else {
        if (m_pnlCredits->parentWidget() != m_tsCredits)
            hostIn(m_tsCredits, m_pnlCredits);
        m_pcInfo->setTabVisible(creditsTab, true);
    }
}

// Resizes pass false, so a change of width alone returns early. Passing true recomputes at the
// same height, which is needed when another input has changed, such as the group box's height or
// m_design.
void TfrmMain::applyInfoPagesRule(bool force)
{
    const int height = m_pcInfoBigPic->height();
    if (!force && height == m_lastInfoBigPicHeight)
        return;
    // Stored before the panels move, so a further resize at this height during the moves returns
    // at the check above.
    m_lastInfoBigPicHeight = height;
    const auto pages = MainLayoutRules::infoPages(height, m_gbxInfo->height(), m_design);
    // Painting is held back until both panels are placed, so the steps between do not show. A
    // return added below must turn updates on again.
    m_pcInfoBigPic->setUpdatesEnabled(false);

    placeAtBottom(m_pcInfo1, m_tsOverview, m_mmoInfoOverview, m_pnlInfo3, pages.overviewAtBottom, pages.info3Height);
    // Features is selected before the Audio/Video tab is hidden, so the current page is not the
    // one whose content leaves.
    if (pages.audioVideoAtBottom)
        m_pcInfo1->setCurrentIndex(0);
    placeAtBottom(m_pcInfo1, m_tsAudioVideo, m_pnlAudioVideo, m_pnlInfo2, pages.audioVideoAtBottom,
                  pages.info2Height);
    // The bottom panels keep their order above the Save/Cancel bar.
    m_pnlEditOKCancel->show();
    m_pcInfoBigPic->setUpdatesEnabled(true);
}

void TfrmMain::applyAdvertisementRule()
{
    // Direct children only: widgets inside a player move along with it and must not be shifted on
    // their own.
    const auto children = m_pnlAdvertisement->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *player : children)
        player->move(MainLayoutRules::centredLeft(m_pnlAdvertisement->width(), player->width()), player->y());
}
