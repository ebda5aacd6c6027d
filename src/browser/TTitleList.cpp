// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TTitleList.h"

#include "SortArrowPictures.h"
#include "TTitleListModel.h"
#include "database/TCollectionQuery.h"
#include "widgets/IMainWindow.h"
#include "widgets/MainLayoutRules.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

namespace {

// Keeps a title grid and the query behind it on the same row, in both directions. A change of the
// query's current row reaches followQuery, which selects that row in the grid; a row the user
// picks goes through selectionMoved to the query's moveTo. The flag m_following marks the first
// path so that it does not set off the second. The sort buttons pick a mode number and have the
// main window rerun the query, and a resize of the host widget recomputes column and button
// widths.
constexpr int TitleColumnDesignWidth = 170;
constexpr int NumberColumnDesignWidth = 29;
constexpr int HeaderHeight = 20;

QToolButton *sortButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(SortArrowPictures::Size, SortArrowPictures::Size));
    b->setFixedHeight(HeaderHeight);
    return b;
}

} // namespace

TTitleList::TTitleList(IMainWindow &main, QWidget *host)
    : QObject(main.widget()), m_main(main), m_host(host), m_model(new TTitleListModel(this)),
      m_arrowDown(SortArrowPictures::down()), m_arrowUp(SortArrowPictures::up())
{
    setObjectName(QStringLiteral("TitleList"));

    // The header has no layout of its own: applyColumnsRule places both buttons by hand so that
    // they line up with the grid's columns.
    m_header = new QWidget(host);
    m_header->setFixedHeight(HeaderHeight);
    m_sbtnCollectionName = sortButton(m_header, "sbtnCollectionName", QStringLiteral("Name"));
    m_sbtnCollectionNum = sortButton(m_header, "sbtnCollectionNum", QStringLiteral("Num"));
    m_sbtnCollectionName->setIcon(m_arrowDown);

    m_dbgCollection = new QTableView(host);
    m_dbgCollection->setObjectName(QStringLiteral("dbgCollection"));
    m_dbgCollection->setModel(m_model);
    m_dbgCollection->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgCollection->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgCollection->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgCollection->setTabKeyNavigation(false);
    m_dbgCollection->setWordWrap(false);
    m_dbgCollection->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_dbgCollection->horizontalHeader()->hide();
    m_dbgCollection->verticalHeader()->hide();
    // Uniform rows keep a reset of a large list cheap.
    m_dbgCollection->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_dbgCollection->verticalHeader()->setDefaultSectionSize(m_dbgCollection->fontMetrics().height() + 4);
    m_dbgCollection->setColumnWidth(TTitleListModel::DisplayName, TitleColumnDesignWidth);
    m_dbgCollection->setColumnWidth(TTitleListModel::CollectionNumber, NumberColumnDesignWidth);
    // The selection stays visible while another control has the focus.
    QPalette palette = m_dbgCollection->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_dbgCollection->setPalette(palette);

    // The host must already have a layout when the constructor runs; the header goes in first and
    // so sits above the grid.
    host->layout()->addWidget(m_header);
    host->layout()->addWidget(m_dbgCollection);
    host->installEventFilter(this);

    connect(m_sbtnCollectionName, &QToolButton::clicked, this, &TTitleList::sbtnCollectionNameClick);
    connect(m_sbtnCollectionNum, &QToolButton::clicked, this, &TTitleList::sbtnCollectionNumClick);
    connect(m_dbgCollection, &QTableView::doubleClicked, this, &TTitleList::dbgCollectionDblClick);
    // This must follow setModel, which creates the selection model. Another setModel call would
    // install a new one and leave this connection on the old.
    connect(m_dbgCollection->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { selectionMoved(current); });
    applyColumnsRule();
}

void TTitleList::setQuery(TCollectionQuery *query)
{
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    // The model takes the query before followQuery runs, because followQuery checks the current
    // row against the model's row count.
    m_model->setQuery(query);
    if (m_query)
        connect(m_query, &TCollectionQuery::currentChanged, this, &TTitleList::followQuery);
    followQuery();
}

void TTitleList::followQuery()
{
    m_following = true;
    // The guard resets the flag on the early return below as well; left set, it would make
    // selectionMoved ignore the user's choices.
    const auto done = qScopeGuard([this] { m_following = false; });
    const int row = m_query ? m_query->currentIndex() : -1;
    // The model's count dates from its last reset, so the query can be ahead of it: with 10 rows
    // in the model and current row 12, the selection is cleared.
    if (row < 0 || row >= m_model->rowCount()) {
        m_dbgCollection->selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_model->index(row, TTitleListModel::DisplayName);
    m_dbgCollection->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_dbgCollection->scrollTo(index);
}

void TTitleList::selectionMoved(const QModelIndex &current)
{
    // An invalid index means the selection was cleared, which is no request to move the query.
    if (m_following || !m_query || !current.isValid())
        return;
    m_query->moveTo(current.row());
}

void TTitleList::SetSortMode(int mode)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Stored before the rerun, so that sortMode() already gives the new order while the query
    // runs.
    m_sortMode = mode;
    // Modes 0 and 1 are Name with the down and up arrow, 2 and 3 the same for Num. The button not
    // sorted by gets an empty icon.
    m_sbtnCollectionName->setIcon(mode == 0 ? m_arrowDown : mode == 1 ? m_arrowUp : QIcon());
    m_sbtnCollectionNum->setIcon(mode == 2 ? m_arrowDown : mode == 3 ? m_arrowUp : QIcon());
    m_main.RunCollectionQuery(true);
}

// Repeated clicks alternate 0, 1, 0; coming from mode 2 or 3, the first click gives 0.
void TTitleList::sbtnCollectionNameClick() { SetSortMode(m_sortMode == 0 ? 1 : 0); }

void TTitleList::sbtnCollectionNumClick() { SetSortMode(m_sortMode == 2 ? 3 : 2); }

void TTitleList::dbgCollectionDblClick()
{
    if (m_query && m_query->current())
        m_main.EditOrPersonalizeCurrentProfile();
}

bool TTitleList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        applyColumnsRule();
    return QObject::eventFilter(watched, event);
}

void TTitleList::applyColumnsRule()
{
    const int scrollBar = m_dbgCollection->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_dbgCollection);
    // The number column keeps the width it has now, and the rule works out the title column from
    // it.
    const int numberWidth = m_dbgCollection->columnWidth(TTitleListModel::CollectionNumber);
    const auto rule = MainLayoutRules::titleListColumns(m_host->width(), numberWidth, scrollBar);
    // Widths are held at 0 or more for a very narrow host: width 20 with numButtonLeft 30 would
    // otherwise give the Num button -10.
    m_dbgCollection->setColumnWidth(TTitleListModel::DisplayName, std::max(0, rule.titleColumnWidth));
    m_sbtnCollectionName->setGeometry(0, 0, std::max(0, rule.nameButtonWidth), HeaderHeight);
    m_sbtnCollectionNum->setGeometry(rule.numButtonLeft, 0, std::max(0, m_host->width() - rule.numButtonLeft),
                                     HeaderHeight);
}
