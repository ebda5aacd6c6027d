// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmOnlineList.h"

#include "AddListFetch.h"
#include "OnlineListModel.h"
#include "SuggestedNumber.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "profile/TfrmPersonalizeDVD.h"
#include "widgets/ErrorDisplay.h"
#include "widgets/FilterBoxKeys.h"
#include "widgets/NamedWidget.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// Runs the dialog in which profiles are picked from the online list and gathered for adding. The
// filter box sets a filter in the data module and reloads the model, whose reset brings back the
// current row; adding checks the collection and the add list before a row goes in. m_addList holds
// the chosen rows, and a change to it shows only after showAddList has copied it into the
// right-hand table in the order of these columns. runModal repeats dialog and fetch until the
// fetch is complete or the user leaves without adding.
enum AddListColumn { AddTitle, AddYear, AddNum, AddUpc, AddReview, AddColumns };

// The dialog takes no input while the service works; afterwards it is
// usable and in front again, however the work ended.
class DisabledWhileService
{
public:
    explicit DisabledWhileService(QWidget &dialog) : m_dialog(dialog) { m_dialog.setEnabled(false); }
    ~DisabledWhileService()
    {
        m_dialog.setEnabled(true);
        m_dialog.raise();
        m_dialog.activateWindow();
    }
    DisabledWhileService(const DisabledWhileService &) = delete;
    DisabledWhileService &operator=(const DisabledWhileService &) = delete;

private:
    QWidget &m_dialog;
};

// A column's width: the given one, widened when this font needs more for the
// header or for `sample` (the widest content the column holds).
int fittedWidth(const QTableView &view, int width, const QString &header, const QString &sample)
{
    // The style does the measuring, so its margins count as well as the text. With a given width
    // of 30, a cell of 27 and a header of 33, the result is max(30, 28, 34) = 34.
    const QStyle *style = view.style();
    QStyleOptionViewItem cell;
    cell.initFrom(&view);
    cell.features = QStyleOptionViewItem::HasDisplay;
    cell.text = sample;
    const int cellWidth = style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), &view).width();
    QStyleOptionHeader head;
    head.initFrom(view.horizontalHeader());
    head.text = header;
    const int headWidth = style->sizeFromContents(QStyle::CT_HeaderSection, &head, QSize(), view.horizontalHeader()).width();
    // One more for the grid line between the columns.
    return std::max({width, cellWidth + 1, headWidth + 1});
}

// The title column takes the width the others leave.
void fitColumns(QTableView &view, int titleColumn, const std::vector<std::pair<int, int>> &widths)
{
    for (const auto &[column, width] : widths)
        view.setColumnWidth(column, width);
    view.horizontalHeader()->setSectionResizeMode(titleColumn, QHeaderView::Stretch);
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &where)
{
    auto *b = named(new QPushButton(caption, parent), name);
    // Enter in the filter box adds nothing and closes nothing.
    b->setAutoDefault(false);
    b->setGeometry(where);
    return b;
}

} // namespace

const QString TfrmOnlineList::RetrieveListQuestion =
    QStringLiteral("Retrieve list of available DVD Profiles from QMS?");
const QString TfrmOnlineList::CloseAnywayQuestion = QStringLiteral("Close anyway?");

// The order matters: the connections need the controls, and FormCreate reloads the model, whose
// modelReset must already reach onlineListReset for a first row to become current.
TfrmOnlineList::TfrmOnlineList(TDataMod &dataMod, Service service, QWidget *parent)
    : TActivatingDialog(parent), m_dataMod(dataMod), m_service(std::move(service))
{
    setObjectName(QStringLiteral("frmOnlineList"));
    setWindowTitle(QStringLiteral("Online DVD Profiles"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(518, 401);
    buildControls();
    connectControls();
    FormCreate();
}

// The filter lives in the data module, not in the dialog, so it would stay in force after the
// dialog is gone if it were not emptied here.
TfrmOnlineList::~TfrmOnlineList() { FormDestroy(); }

void TfrmOnlineList::buildControls()
{
    auto *filterLabel = named(new QLabel(QStringLiteral("Fi&lter:"), this), "lblFilter");
    filterLabel->setGeometry(8, 8, 40, 23);
    m_ebxFilterName = named(new QLineEdit(this), "ebxFilterName");
    m_ebxFilterName->setGeometry(48, 8, 212, 23);
    filterLabel->setBuddy(m_ebxFilterName);
    m_sbtnClearMovieTitleFilter = named(new QToolButton(this), "sbtnClearMovieTitleFilter");
    m_sbtnClearMovieTitleFilter->setText(QStringLiteral("X"));
    m_sbtnClearMovieTitleFilter->setToolTip(QStringLiteral("Clear Filter"));
    m_sbtnClearMovieTitleFilter->setAutoRaise(true);
    m_sbtnClearMovieTitleFilter->setGeometry(264, 8, 23, 23);

    m_model = new OnlineListModel(m_dataMod, this);
    m_dbgOnlineList = named(new QTableView(this), "dbgOnlineList");
    // Comes before fitColumns, because the header has no sections to size until the view has a
    // model with columns.
    m_dbgOnlineList->setModel(m_model);
    m_dbgOnlineList->setGeometry(8, 37, 280, 356);
    m_dbgOnlineList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgOnlineList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgOnlineList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgOnlineList->setWordWrap(false);
    m_dbgOnlineList->setTabKeyNavigation(false);
    m_dbgOnlineList->verticalHeader()->hide();
    m_dbgOnlineList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_dbgOnlineList->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_dbgOnlineList->horizontalHeader()->setHighlightSections(false);
    fitColumns(*m_dbgOnlineList, OnlineListModel::TitleColumn,
               {{OnlineListModel::YearColumn, fittedWidth(*m_dbgOnlineList, 30, QStringLiteral("Year"), QStringLiteral("0000"))},
                {OnlineListModel::UpcColumn,
                 fittedWidth(*m_dbgOnlineList, 66, QStringLiteral("UPC"), QStringLiteral("0000000000"))}});

    m_sgAddToCollection = named(new QTableWidget(1, AddColumns, this), "sgAddToCollection");
    m_sgAddToCollection->setGeometry(296, 8, 214, 200);
    m_sgAddToCollection->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sgAddToCollection->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sgAddToCollection->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sgAddToCollection->setWordWrap(false);
    m_sgAddToCollection->setTabKeyNavigation(false);
    m_sgAddToCollection->verticalHeader()->hide();
    m_sgAddToCollection->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_sgAddToCollection->horizontalHeader()->setHighlightSections(false);

    m_cbxPromptPersonalization =
        named(new QCheckBox(QStringLiteral("&Prompt for personalization"), this), "cbxPromptPersonalization");
    m_cbxPromptPersonalization->setChecked(true);
    m_cbxPromptPersonalization->setGeometry(296, 214, 214, 20);

    m_btnAddToCollection = button(this, "btnAddToCollection", QStringLiteral("&Add to Collection >>"), {296, 240, 214, 27});
    m_btnRemoveFromCollection =
        button(this, "btnRemoveFromCollection", QStringLiteral("<< Remo&ve from Collection"), {296, 271, 214, 27});
    m_btnClearAddList = button(this, "btnClearAddList", QStringLiteral("C&lear Add List"), {296, 302, 214, 27});
    m_btnRefreshFromQMS = button(this, "btnRefreshFromQMS", QStringLiteral("&Refresh List from QMS"), {296, 335, 214, 27});
    m_btnClose = button(this, "btnClose", QStringLiteral("&Close"), {296, 366, 214, 27});

    setTabOrder(m_ebxFilterName, m_dbgOnlineList);
    setTabOrder(m_dbgOnlineList, m_btnAddToCollection);
}

void TfrmOnlineList::connectControls()
{
    connect(m_ebxFilterName, &QLineEdit::textChanged, this, &TfrmOnlineList::ebxFilterNameChange);
    new FilterBoxKeys(m_ebxFilterName, [this](int step) { ebxFilterNameKeyDown(step); });
    connect(m_sbtnClearMovieTitleFilter, &QToolButton::clicked, this, &TfrmOnlineList::sbtnClearMovieTitleFilterClick);
    // A double click reaches the slot even while the button is disabled, which is why the slot
    // tests the button itself.
    connect(m_dbgOnlineList, &QTableView::doubleClicked, this, &TfrmOnlineList::btnAddToCollectionClick);
    connect(m_model, &OnlineListModel::modelReset, this, &TfrmOnlineList::onlineListReset);
    connect(m_btnAddToCollection, &QPushButton::clicked, this, &TfrmOnlineList::btnAddToCollectionClick);
    connect(m_btnRemoveFromCollection, &QPushButton::clicked, this, &TfrmOnlineList::btnRemoveFromCollectionClick);
    connect(m_btnClearAddList, &QPushButton::clicked, this, &TfrmOnlineList::btnClearAddListClick);
    connect(m_btnRefreshFromQMS, &QPushButton::clicked, this, &TfrmOnlineList::btnRefreshFromQMSClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TfrmOnlineList::btnCloseClick);
}

void TfrmOnlineList::FormCreate()
{
    m_sgAddToCollection->setHorizontalHeaderLabels(
        {QStringLiteral("Title"), QStringLiteral("Year"), QStringLiteral("Num"), QString(), QString()});
    fitColumns(*m_sgAddToCollection, AddTitle,
               {{AddYear, fittedWidth(*m_sgAddToCollection, 29, QStringLiteral("Year"), QStringLiteral("0000"))},
                {AddNum, fittedWidth(*m_sgAddToCollection, 26, QStringLiteral("Num"), QStringLiteral("0000"))}});
    m_sgAddToCollection->setColumnHidden(AddUpc, true);
    m_sgAddToCollection->setColumnHidden(AddReview, true);
    showAddList(0);
    setAddListButtons(false);
    m_sbtnClearMovieTitleFilter->setEnabled(false);

    // The filter box starts empty, and so does the filter.
    m_dataMod.setOnlineListFilter(QString());
    m_model->reload();
    m_btnAddToCollection->setEnabled(m_model->rowCount() > 0);
}

// Puts the focus in the filter box at each activation, but schedules firstActivation only once.
// The flag is set before the timer fires, so an activation in between cannot queue a second call.
void TfrmOnlineList::FormActivate()
{
    m_ebxFilterName->setFocus();
    if (m_activated)
        return;
    m_activated = true;
    // Once the dialog is on screen and its own event loop runs.
    QTimer::singleShot(0, this, &TfrmOnlineList::firstActivation);
}

void TfrmOnlineList::firstActivation()
{
    // The dialog may have been closed again before the timer fired; a question would then appear
    // with no dialog behind it.
    if (!isVisible())
        return;
    // With a list at hand the service makes the offer, otherwise the question is asked here.
    // refreshList brings its own guard, so only the first branch needs one.
    if (m_dataMod.onlineListCount() > 0) {
        const DisabledWhileService disabled(*this);
        m_service.offerListRefresh();
    } else if (Seam::confirm(RetrieveListQuestion)) {
        refreshList();
    }
    m_ebxFilterName->setFocus();
}

void TfrmOnlineList::FormDestroy() { m_dataMod.setOnlineListFilter(QString()); }

void TfrmOnlineList::btnRefreshFromQMSClick() { refreshList(); }

void TfrmOnlineList::refreshList()
{
    bool refreshed = false;
    {
        // The inner block ends the guard before the button is updated, and the guard also enables
        // the dialog again when the service throws.
        const DisabledWhileService disabled(*this);
        refreshed = m_service.refreshOnlineList();
    }
    if (refreshed)
        m_btnAddToCollection->setEnabled(m_model->rowCount() > 0);
}

void TfrmOnlineList::sbtnClearMovieTitleFilterClick()
{
    // Clearing emits textChanged, and ebxFilterNameChange then empties the filter and reloads the
    // list.
    m_ebxFilterName->clear();
    m_ebxFilterName->setFocus();
}

void TfrmOnlineList::ebxFilterNameChange()
{
    const QString text = m_ebxFilterName->text().trimmed();
    // Compared after trimming, so adding a space after "star" neither reloads the list nor
    // disturbs the current row.
    if (text != m_dataMod.onlineListFilter()) {
        // Taken before the reload, as the row number may mean another profile afterwards;
        // onlineListReset looks the key up again.
        m_keyToKeep = m_model->keyAt(currentOnlineRow());
        m_dataMod.setOnlineListFilter(text);
        m_model->reload();
    }
    m_btnAddToCollection->setEnabled(m_model->rowCount() > 0);
    m_sbtnClearMovieTitleFilter->setEnabled(!m_ebxFilterName->text().isEmpty());
}

void TfrmOnlineList::ebxFilterNameKeyDown(int step)
{
    const int row = currentOnlineRow();
    // With 8 rows, row 5 and step 10 give clamp(15, 0, 7) = 7. Without a current row the first is
    // taken; on an empty list this also keeps std::clamp from getting an upper bound of -1, which
    // is undefined.
    setCurrentOnlineRow(row < 0 ? 0 : std::clamp(row + step, 0, m_model->rowCount() - 1));
}

int TfrmOnlineList::currentOnlineRow() const
{
    const QModelIndex current = m_dbgOnlineList->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TfrmOnlineList::setCurrentOnlineRow(int row)
{
    // Callers pass 0 without checking for an empty list; it is dropped here because 0 is not below
    // a row count of 0.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, OnlineListModel::TitleColumn);
    m_dbgOnlineList->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_dbgOnlineList->scrollTo(index);
}

// The row that was current stays current when it is still shown; otherwise the first.
void TfrmOnlineList::onlineListReset()
{
    const int kept = m_model->rowOfKey(m_keyToKeep);
    // The key serves one reset, so a later reset that does not come from the filter does not
    // search for an outdated row.
    m_keyToKeep = -1;
    setCurrentOnlineRow(kept >= 0 ? kept : 0);
}

void TfrmOnlineList::btnAddToCollectionClick()
{
    if (!m_btnAddToCollection->isEnabled())
        return;
    if (const std::optional<OnlineListRow> current = m_model->rowAt(currentOnlineRow())) {
        // Worked out before the new row goes in. With 1, 2 and 4 owned and 3 already chosen, the
        // result is 5.
        const int suggested =
            SuggestedCollectionNumber(m_dataMod.collectionNumbersAscending(), m_addList.chosenNumbers());
        if (const std::optional<CollectionRow> owned = m_dataMod.findCollection(current->upc)) {
            Seam::showError(QStringLiteral("UPC# ") + current->upc + QStringLiteral(" is already in your collection for ")
                            + owned->name() + QStringLiteral("."));
        } else if (!m_addList.containsUpc(current->upc)) {
            // A UPC already on the add list is passed over without a message, so adding the same
            // profile twice gives one row.
            addRow(current->name, OnlineListModel::yearText(current->productionYear), current->upc, suggested);
        }
    }
    // Done after a refusal too. When this widens the list, ebxFilterNameChange keeps the key of
    // the row just handled, so that row stays current.
    m_ebxFilterName->clear();
    m_ebxFilterName->setFocus();
}

void TfrmOnlineList::addRow(const QString &title, const QString &year, const QString &upc, int suggested)
{
    setAddListButtons(true);
    // The row goes in before the prompt, with number and review blank. Cancelling the prompt, or
    // having it switched off, leaves it that way; the suggested number is not stored by itself.
    const int row = m_addList.add(AddListRow{title, year, QString(), upc, QString()});
    showAddList(row);
    if (!m_cbxPromptPersonalization->isChecked())
        return;
    TfrmPersonalizeDVD personalize(title, suggested, 0, this);
    if (personalize.exec() != QDialog::Accepted)
        return;
    const int review = personalize.reviewPosition();
    m_addList.setPersonal(row, personalize.collectionNumberText(), review >= 0 ? QString::number(review) : QString());
    showAddList(row);
}

void TfrmOnlineList::btnRemoveFromCollectionClick()
{
    // Removing the only row empties the list, so the buttons go off as well; being disabled is
    // what keeps this slot from running on an empty list.
    if (m_addList.rowCount() == 1) {
        m_addList.remove(0);
        setAddListButtons(false);
        showAddList(0);
        return;
    }
    const int row = std::max(0, m_sgAddToCollection->currentRow());
    m_addList.remove(row);
    // The selection stays at the same position or moves up when the last row went: with 3 rows,
    // removing row 2 selects min(2, 1) = 1.
    showAddList(std::min(row, m_addList.rowCount() - 1));
}

void TfrmOnlineList::btnClearAddListClick()
{
    m_addList.clear();
    showAddList(0);
    setAddListButtons(false);
}

void TfrmOnlineList::showAddList(int select)
{
    m_sgAddToCollection->setRowCount(m_addList.rowCount());
    for (int r = 0; r < m_addList.rowCount(); ++r) {
        const AddListRow &row = m_addList.row(r);
        const QString cells[AddColumns] = {row.title, row.year, row.num, row.upc, row.review};
        for (int c = 0; c < AddColumns; ++c) {
            // item() is null for a cell never filled, as in a newly added row. A new item belongs
            // to the table once set; existing ones just get new text.
            QTableWidgetItem *item = m_sgAddToCollection->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                m_sgAddToCollection->setItem(r, c, item);
            }
            item->setText(cells[c]);
        }
    }
    if (m_addList.isEmpty())
        m_sgAddToCollection->setCurrentCell(-1, -1);
    else
        m_sgAddToCollection->setCurrentCell(select, AddTitle);
}

void TfrmOnlineList::setAddListButtons(bool enabled)
{
    m_btnRemoveFromCollection->setEnabled(enabled);
    m_btnClearAddList->setEnabled(enabled);
}

void TfrmOnlineList::btnCloseClick()
{
    if (m_addList.isEmpty()) {
        done(QDialog::Rejected);
        return;
    }
    if (Seam::confirm(QStringLiteral("Add ") + QString::number(m_addList.rowCount())
                      + QStringLiteral(" DVD(s) to your collection?"))) {
        done(QDialog::Accepted);
        return;
    }
    // Asked only after a No to adding. A second No leaves the dialog open with the add list as it
    // was.
    if (Seam::confirm(CloseAnywayQuestion)) {
        m_addList.clear();
        done(QDialog::Rejected);
    }
}

// QDialog sends Escape and the closing of the window here, so they ask the same questions as
// Close. btnCloseClick must end with done() and not reject(), which would call back into this
// override.
void TfrmOnlineList::reject() { btnCloseClick(); }

void TfrmOnlineList::runModal()
{
    while (exec() == QDialog::Accepted) {
        bool complete = false;
        try {
            complete = AddListFetch::FetchAll(m_addList, m_service.retrieveProfile, m_dataMod);
        } catch (...) {
            // An exception is shown and counts as an incomplete fetch, so the loop goes on and the
            // dialog opens again.
            showCurrentException();
        }
        // Called after a failed fetch as well, since profiles may have been added before the
        // failure.
        m_service.collectionChanged();
        if (complete)
            return;
        // Shows the add list as FetchAll left it before exec() opens the dialog again; the buttons
        // depend on whether rows remain.
        showAddList(0);
        setAddListButtons(!m_addList.isEmpty());
    }
}
