// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmGenreStudio.h"

#include "PickListDelegate.h"
#include "database/CollectionRow.h"
#include "database/TDataMod.h"
#include "database/Vocabulary.h"
#include "widgets/FilterBoxKeys.h"
#include "widgets/NamedWidget.h"
#include "widgets/ScreenCentre.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

// Indexed by slot number minus one: slot 1 is loaded from and saved to GENRE_ID1, slot 3
// GENRE_ID3. The studio array follows the same order.
constexpr std::array<Col::Index, ChosenSlots::Count> GenreColumns{Col::GENRE_ID1, Col::GENRE_ID2, Col::GENRE_ID3};
constexpr std::array<Col::Index, ChosenSlots::Count> StudioColumns{Col::STUDIO_ID1, Col::STUDIO_ID2,
                                                                   Col::STUDIO_ID3};

} // namespace

// Keeps a reference to the caller's row, which must outlive the dialog. The row is read in
// FormActivate and written only in bbtnOKClick, so Cancel leaves it as it was.
TfrmGenreStudio::TfrmGenreStudio(TDataMod &dataMod, Mode mode, CollectionRow &row, QWidget *parent)
    : QDialog(parent), m_dataMod(dataMod), m_mode(mode), m_row(row)
{
    setObjectName(QStringLiteral("frmGenreStudio"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    build();
}

void TfrmGenreStudio::build()
{
    m_lbxGenresStudios = named(new QListWidget(this), "lbxGenresStudios");
    // A view does not take ownership of its delegate; making the list its parent gets it deleted.
    m_lbxGenresStudios->setItemDelegate(new PickListDelegate(m_lbxGenresStudios));
    m_lbxGenresStudios->setUniformItemSizes(true);
    m_lbxGenresStudios->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont small = m_lbxGenresStudios->font();
    small.setPixelSize(11);
    m_lbxGenresStudios->setFont(small);
    m_lbxGenresStudios->setMinimumSize(190, 250);
    m_ebxFilter = named(new QLineEdit(this), "ebxFilter");
    auto *filterLabel = new QLabel(QStringLiteral("Fi&lter:"), this);
    filterLabel->setBuddy(m_ebxFilter);
    m_sbtnClearFilter = named(new QToolButton(this), "sbtnClearFilter");
    m_sbtnClearFilter->setText(QStringLiteral("X"));
    m_sbtnClearFilter->setToolTip(QStringLiteral("Clear Filter"));
    // Clicking the button does not pull the focus out of the filter box.
    m_sbtnClearFilter->setFocusPolicy(Qt::NoFocus);

    m_sgChosen = named(new QTableWidget(1 + ChosenSlots::Count, 1, this), "sgChosen");
    m_sgChosen->horizontalHeader()->hide();
    m_sgChosen->verticalHeader()->hide();
    m_sgChosen->horizontalHeader()->setStretchLastSection(true);
    m_sgChosen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sgChosen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sgChosen->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sgChosen->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sgChosen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sgChosen->verticalHeader()->setDefaultSectionSize(m_sgChosen->fontMetrics().height() + 6);
    // Row 0 is the heading. It is enabled but not selectable, so a selected row is always a slot,
    // and row numbers equal slot numbers from 1.
    auto *header = new QTableWidgetItem;
    header->setFlags(Qt::ItemIsEnabled);
    header->setBackground(palette().button());
    m_sgChosen->setItem(0, 0, header);
    for (int r = 1; r <= ChosenSlots::Count; ++r) {
        auto *item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_sgChosen->setItem(r, 0, item);
    }
    // Exactly tall enough for the heading and three slots, as the scroll bars are off. With rows
    // of 20 pixels and a frame of 1 this is 4 * 20 + 2 * 1 = 82.
    m_sgChosen->setFixedSize(200, 4 * m_sgChosen->rowHeight(0) + 2 * m_sgChosen->frameWidth());

    m_bbtnAssign = named(new QPushButton(QStringLiteral("&Assign >>"), this), "bbtnAssign");
    m_bbtnRemove = named(new QPushButton(QStringLiteral("<< &Remove"), this), "bbtnRemove");
    m_bbtnOK = named(new QPushButton(QStringLiteral("OK"), this), "bbtnOK");
    m_bbtnOK->setDefault(true);
    m_bbtnCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "bbtnCancel");
    for (QPushButton *b : {m_bbtnAssign, m_bbtnRemove})
        b->setAutoDefault(false);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_ebxFilter, 1);
    filterRow->addWidget(m_sbtnClearFilter);
    auto *left = new QVBoxLayout;
    left->addLayout(filterRow);
    left->addWidget(m_lbxGenresStudios, 1);
    auto *middle = new QVBoxLayout;
    middle->addSpacing(30);
    middle->addWidget(m_bbtnAssign);
    middle->addWidget(m_bbtnRemove);
    middle->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addSpacing(30);
    right->addWidget(m_sgChosen);
    right->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_bbtnOK);
    buttons->addWidget(m_bbtnCancel);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ebxFilter, &QLineEdit::textChanged, this, &TfrmGenreStudio::ebxFilterChange);
    // Moves the selection in the pick list while the focus stays in the filter box. The result is
    // held within the list: with 5 entries, row 4 and a delta of 1 stay at row 4. The count check
    // is needed because std::clamp is undefined when its upper bound, here -1, is below the lower.
    new FilterBoxKeys(m_ebxFilter, [this](int delta) {
        const int count = m_lbxGenresStudios->count();
        if (count > 0)
            m_lbxGenresStudios->setCurrentRow(std::clamp(m_lbxGenresStudios->currentRow() + delta, 0, count - 1));
    });
    connect(m_sbtnClearFilter, &QToolButton::clicked, this, &TfrmGenreStudio::sbtnClearFilterClick);
    // A double click reaches bbtnAssignClick even while the Assign button is disabled, so that
    // method checks the slots itself.
    connect(m_lbxGenresStudios, &QListWidget::itemDoubleClicked, this, &TfrmGenreStudio::bbtnAssignClick);
    connect(m_bbtnAssign, &QPushButton::clicked, this, &TfrmGenreStudio::bbtnAssignClick);
    connect(m_bbtnRemove, &QPushButton::clicked, this, &TfrmGenreStudio::bbtnRemoveClick);
    connect(m_sgChosen, &QTableWidget::cellClicked, this, &TfrmGenreStudio::sgChosenClick);
    connect(m_bbtnOK, &QPushButton::clicked, this, &TfrmGenreStudio::bbtnOKClick);
    connect(m_bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the first show loads the data, before the base class handles the event. Later show events
// skip it, as FormActivate would read m_row again and discard choices not yet confirmed. Centring
// follows the base class, which does its own positioning.
bool TfrmGenreStudio::event(QEvent *event)
{
    if (event->type() == QEvent::Show && !m_opened) {
        m_opened = true;
        FormActivate();
    }
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show)
        centreOnScreen(*this);
    else if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return handled;
}

// Loads the three slots from the row and resets the filter. m_chosen must be set first, since both
// showSlotNames and buildPickList work from it.
void TfrmGenreStudio::FormActivate()
{
    const bool genre = m_mode == Mode::Genre;
    setWindowTitle(genre ? QStringLiteral("Assign Genres") : QStringLiteral("Assign Studios"));
    m_sgChosen->item(0, 0)->setText(genre ? QStringLiteral("Genre") : QStringLiteral("Studio"));
    const auto &columns = genre ? GenreColumns : StudioColumns;
    m_chosen = ChosenSlots(m_row.integer(columns[0]), m_row.integer(columns[1]), m_row.integer(columns[2]));
    m_sgChosen->setCurrentCell(1, 0);
    showSlotNames();
    m_filterText.clear();
    // Clears a studio filter left in the data module, which would otherwise shorten the first
    // list. Genres are filtered by m_filterText alone.
    if (m_mode == Mode::Studio)
        m_dataMod.setStudioFilter(QString());
    buildPickList();
    m_ebxFilter->setFocus();
}

// Runs when the window loses activation and again from done(), so the shared studio query is not
// left filtered. Setting the empty filter twice does no harm.
void TfrmGenreStudio::FormDeactivate()
{
    if (m_mode == Mode::Studio)
        m_dataMod.setStudioFilter(QString());
}

// Genre names come from the fixed vocabulary, studio names from the data module. A studio value of
// 0 is an empty slot and is not looked up.
QString TfrmGenreStudio::slotName(int value)
{
    if (m_mode == Mode::Genre)
        return Vocabulary::nameOf(Vocabulary::GenreNames(), value);
    return value == 0 ? QString() : m_dataMod.LookupStudioName(value);
}

void TfrmGenreStudio::showSlotNames()
{
    for (int r = 1; r <= ChosenSlots::Count; ++r)
        m_sgChosen->item(r, 0)->setText(slotName(m_chosen.value(r)));
    updateButtons();
}

// Genres are filtered here through m_filterText, while studios() relies on the filter already set
// in the data module, so setStudioFilter has to come before this call. Both take the current
// slots, so the list is rebuilt after each assignment or removal.
void TfrmGenreStudio::buildPickList()
{
    m_entries = m_mode == Mode::Genre ? PickList::genres(m_chosen, m_filterText)
                                      : PickList::studios(m_dataMod.studios(), m_chosen);
    // List row i stands for m_entries[i]; bbtnAssignClick uses the row as an index, so the two are
    // replaced together.
    m_lbxGenresStudios->clear();
    for (const PickEntry &entry : m_entries)
        m_lbxGenresStudios->addItem(entry.text);
    if (!m_entries.empty())
        m_lbxGenresStudios->setCurrentRow(0);
    updateButtons();
}

// Returns the slot number from 1, or 0 when nothing is selected.
int TfrmGenreStudio::selectedSlot() const
{
    const QList<QTableWidgetItem *> selected = m_sgChosen->selectedItems();
    return selected.isEmpty() ? 0 : selected.first()->row();
}

// Assign depends on the slots and the number of entries, Remove on the selected slot, so this runs
// after a change to any of them.
void TfrmGenreStudio::updateButtons()
{
    m_bbtnAssign->setEnabled(m_chosen.assignEnabled(int(m_entries.size())));
    m_bbtnRemove->setEnabled(m_chosen.removeEnabled(selectedSlot()));
}

void TfrmGenreStudio::sgChosenClick() { updateButtons(); }

void TfrmGenreStudio::ebxFilterChange()
{
    m_filterText = m_ebxFilter->text().trimmed();
    if (m_mode == Mode::Studio)
        m_dataMod.setStudioFilter(m_filterText);
    buildPickList();
}

// Clearing the text triggers ebxFilterChange, which rebuilds the list.
void TfrmGenreStudio::sbtnClearFilterClick()
{
    m_ebxFilter->clear();
    m_ebxFilter->setFocus();
}

void TfrmGenreStudio::bbtnAssignClick()
{
    const int row = m_lbxGenresStudios->currentRow();
    if (row < 0 || row >= int(m_entries.size()) || m_chosen.allFilled())
        return;
    // The value is taken from m_entries before buildPickList replaces them.
    m_chosen.assign(m_entries[row].value);
    showSlotNames();
    // This call is needed because clearing an already empty filter box sends no signal. If the box
    // holds text, the clear below rebuilds the list once more, unfiltered.
    buildPickList();
    m_ebxFilter->setFocus();
    m_ebxFilter->clear();
}

// All slots are redrawn from m_chosen instead of blanking one cell, so the table shows whatever
// arrangement ChosenSlots holds after the removal.
void TfrmGenreStudio::bbtnRemoveClick()
{
    m_chosen.remove(selectedSlot());
    showSlotNames();
    buildPickList();
}

// Writes every slot, changed or not, so a slot emptied in the dialog also overwrites its old
// column value.
void TfrmGenreStudio::bbtnOKClick()
{
    const auto &columns = m_mode == Mode::Genre ? GenreColumns : StudioColumns;
    for (int r = 1; r <= ChosenSlots::Count; ++r)
        m_row.setInteger(columns[r - 1], m_chosen.value(r));
    done(QDialog::Accepted);
}

// OK calls this directly, and Cancel and Esc get here through QDialog::reject, so the studio
// filter is dropped either way.
void TfrmGenreStudio::done(int result)
{
    FormDeactivate();
    QDialog::done(result);
}
