// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmAddActors.h"

#include "ActorChanges.h"
#include "ActorNames.h"
#include "NameRules.h"
#include "RecordGrid.h"
#include "TfrmAddEditName.h"
#include "TfrmRolePlayed.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "widgets/FilterBoxKeys.h"
#include "widgets/NamedWidget.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

// Runs the dialog that assigns actors to one title, with the filtered actors in the left grid and
// the title's credits in the right one. Handlers change the database through m_dataMod at once and
// then refill the grids; m_changes settles on closing whether those changes stay. m_actors matches
// the left grid row by row, and the data module's credits the right one, so a grid row serves as
// an index into them. Widgets must exist before they are connected or filled, and m_changes must
// start before a handler can change data.
TfrmAddActors::TfrmAddActors(TDataMod &dataMod, const QString &upc, const QString &title, QWidget *parent)
    : TActivatingDialog(parent), m_dataMod(dataMod), m_upc(upc), m_title(title)
{
    setObjectName(QStringLiteral("frmAddActors"));
    setWindowTitle(QStringLiteral("Assign Actors"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    build();
    connectControls();
    m_changes = std::make_unique<ActorChanges>(m_dataMod);
    fillActors(0);
    fillCredits(0);
}

TfrmAddActors::~TfrmAddActors() = default;

void TfrmAddActors::build()
{
    m_dbgActors = named(new RecordGrid({QStringLiteral("Actor Name")}, this), "dbgActors");
    m_dbgActors->setMinimumSize(230, 300);
    m_ebxActorFilter = named(new QLineEdit(this), "ebxActorFilter");
    auto *filterLabel = new QLabel(QStringLiteral("Fi&lter:"), this);
    filterLabel->setBuddy(m_ebxActorFilter);
    m_sbtnClearFilter = named(new QToolButton(this), "sbtnClearFilter");
    m_sbtnClearFilter->setText(QStringLiteral("X"));
    m_sbtnClearFilter->setToolTip(QStringLiteral("Clear Filter"));
    // Taking no focus, the button leaves the cursor in the filter box when clicked.
    m_sbtnClearFilter->setFocusPolicy(Qt::NoFocus);

    m_bbtnAssign = named(new QPushButton(QStringLiteral("&Assign >>"), this), "bbtnAssign");
    m_bbtnRemove = named(new QPushButton(QStringLiteral("<< &Remove"), this), "bbtnRemove");
    // Stays off until updateCreditButtons() finds a credit.
    m_bbtnRemove->setEnabled(false);
    m_bbtnRolePlayed = named(new QPushButton(QStringLiteral("Assign R&ole..."), this), "bbtnRolePlayed");
    m_bbtnRolePlayed->setEnabled(false);
    m_bbtnAddActor = named(new QPushButton(QStringLiteral("A&dd Actor..."), this), "bbtnAddActor");
    m_bbtnEditActor = named(new QPushButton(QStringLiteral("&Edit Actor..."), this), "bbtnEditActor");
    m_bbtnDeleteActor = named(new QPushButton(QStringLiteral("De&lete Actor"), this), "bbtnDeleteActor");
    m_bbtnDeleteActor->setEnabled(false);
    m_dbgSelected = named(new RecordGrid({QStringLiteral("Actor Name"), QStringLiteral("Role")}, this), "dbgSelected");
    m_dbgSelected->setMinimumSize(330, 300);
    m_dbgSelected->setColumnWidth(0, 170);
    m_bbtnOK = named(new QPushButton(QStringLiteral("OK"), this), "bbtnOK");
    m_bbtnOK->setDefault(true);
    m_bbtnCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "bbtnCancel");
    // Push buttons in a dialog are auto-default, so one with the focus would take Enter from OK.
    for (QPushButton *b : {m_bbtnAssign, m_bbtnRemove, m_bbtnRolePlayed, m_bbtnAddActor, m_bbtnEditActor,
                           m_bbtnDeleteActor})
        b->setAutoDefault(false);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_ebxActorFilter, 1);
    filterRow->addWidget(m_sbtnClearFilter);
    auto *left = new QVBoxLayout;
    left->addLayout(filterRow);
    left->addWidget(m_dbgActors, 1);

    auto *middle = new QVBoxLayout;
    middle->addSpacing(30);
    middle->addWidget(m_bbtnAssign);
    middle->addWidget(m_bbtnRemove);
    middle->addWidget(m_bbtnRolePlayed);
    middle->addSpacing(20);
    middle->addWidget(m_bbtnAddActor);
    middle->addWidget(m_bbtnEditActor);
    middle->addWidget(m_bbtnDeleteActor);
    middle->addStretch(1);

    auto *lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(middle);
    lists->addWidget(m_dbgSelected, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_bbtnOK);
    buttons->addWidget(m_bbtnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    // The dialog keeps to its size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmAddActors::connectControls()
{
    connect(m_ebxActorFilter, &QLineEdit::textChanged, this, &TfrmAddActors::ebxActorFilterChange);
    // moveSelection() clamps the row, so the deltas passed on here need no check.
    new FilterBoxKeys(m_ebxActorFilter, [this](int delta) { m_dbgActors->moveSelection(delta); });
    connect(m_sbtnClearFilter, &QToolButton::clicked, this, &TfrmAddActors::sbtnClearFilterClick);
    // The slot drops the index the signal carries and works on the current row instead.
    connect(m_dbgActors, &QTableView::doubleClicked, this, &TfrmAddActors::bbtnAssignClick);
    connect(m_bbtnAssign, &QPushButton::clicked, this, &TfrmAddActors::bbtnAssignClick);
    connect(m_bbtnRemove, &QPushButton::clicked, this, &TfrmAddActors::bbtnRemoveClick);
    connect(m_bbtnRolePlayed, &QPushButton::clicked, this, &TfrmAddActors::bbtnRolePlayedClick);
    connect(m_dbgSelected, &QTableView::doubleClicked, this, &TfrmAddActors::bbtnRolePlayedClick);
    connect(m_bbtnAddActor, &QPushButton::clicked, this, &TfrmAddActors::bbtnAddActorClick);
    connect(m_bbtnEditActor, &QPushButton::clicked, this, &TfrmAddActors::bbtnEditActorClick);
    connect(m_bbtnOK, &QPushButton::clicked, this, &TfrmAddActors::bbtnOKClick);
    connect(m_bbtnCancel, &QPushButton::clicked, this, &TfrmAddActors::bbtnCancelClick);
}

void TfrmAddActors::FormActivate()
{
    m_ebxActorFilter->setFocus();
    updateCreditButtons();
}

void TfrmAddActors::FormDeactivate() { filterOff(); }

// --- the two lists ------------------------------------------------------------

void TfrmAddActors::fillActors(int selectId)
{
    // Kept beside the grid in the same order, because the grid holds texts and no IDs.
    m_actors = m_dataMod.actors();
    std::vector<QStringList> rows;
    rows.reserve(m_actors.size());
    int select = 0;
    for (const ActorRow &actor : m_actors) {
        // rows.size() is the row this actor is about to get: with two rows already added, a match
        // selects row 2. An ID that is not found leaves row 0 selected.
        if (actor.id == selectId)
            select = int(rows.size());
        rows.push_back({actor.fullName});
    }
    m_dbgActors->setRows(std::move(rows), select);
}

void TfrmAddActors::fillCredits(int selectRow)
{
    // The grid clamps selectRow, so callers may pass a row that no longer exists or a very large
    // number for the last one.
    const std::vector<CreditRow> &credits = m_dataMod.OpenCredits(m_upc);
    std::vector<QStringList> rows;
    rows.reserve(credits.size());
    for (const CreditRow &credit : credits)
        rows.push_back({credit.fullName, credit.part});
    m_dbgSelected->setRows(std::move(rows), selectRow);
    updateCreditButtons();
}

void TfrmAddActors::updateCreditButtons()
{
    const bool any = !m_dataMod.credits().empty();
    m_bbtnRemove->setEnabled(any);
    m_bbtnRolePlayed->setEnabled(any);
}

// Looks the grid's row up in m_actors, so it must be called before m_actors is refilled if the old
// selection is to be kept.
int TfrmAddActors::selectedActorId() const
{
    const int row = m_dbgActors->currentRow();
    return row >= 0 && row < int(m_actors.size()) ? m_actors[row].id : 0;
}

// The pointer leads into the data module's own vector, so it must be used before the credits are
// reloaded or changed. It is null when no row is selected.
const CreditRow *TfrmAddActors::selectedCredit() const
{
    const int row = m_dbgSelected->currentRow();
    const std::vector<CreditRow> &credits = m_dataMod.credits();
    return row >= 0 && row < int(credits.size()) ? &credits[row] : nullptr;
}

void TfrmAddActors::filterOff()
{
    // With no filter set the refill is skipped, so handlers can call this without checking first.
    if (m_dataMod.actorFilter().isEmpty())
        return;
    m_dataMod.setActorFilter(QString());
    // The argument is read from the still filtered m_actors before fillActors() replaces it, so
    // the same actor stays selected in the longer list.
    fillActors(selectedActorId());
}

// --- the filter -----------------------------------------------------------------

void TfrmAddActors::ebxActorFilterChange()
{
    m_dataMod.setActorFilter(m_ebxActorFilter->text().trimmed());
    // The selected actor is kept while it passes the new filter; otherwise the first row is
    // selected.
    fillActors(selectedActorId());
}

// clear() emits textChanged when there was text, and ebxActorFilterChange() then does the refill.
void TfrmAddActors::sbtnClearFilterClick() { m_ebxActorFilter->clear(); }

// --- credits --------------------------------------------------------------------

bool TfrmAddActors::askRole(const QString &actorName, const QString &currentRole, QString &role)
{
    TfrmRolePlayed dialog(this);
    dialog.setTitle(m_title);
    dialog.setActorName(actorName);
    dialog.setRole(currentRole);
    // This can refill m_actors, so callers must not hold references into it across askRole().
    filterOff();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    role = dialog.role();
    return true;
}

// Inserts a credit only if this actor has none for the title yet; an actor already credited just
// gets the filter cleared. Cancelling the role question returns before the insert and leaves the
// filter text as it is.
void TfrmAddActors::assignActor(int id, const QString &fullName)
{
    const std::vector<CreditRow> &credits = m_dataMod.credits();
    const bool credited = std::any_of(credits.begin(), credits.end(), [&](const CreditRow &c) {
        return c.upc == m_upc && c.assignedId == id;
    });
    if (!credited) {
        QString role;
        if (!askRole(fullName, QString(), role))
            return;
        m_dataMod.insertCredit(m_upc, id, role);
        // The new credit is the last one.
        fillCredits(std::numeric_limits<int>::max());
    }
    m_ebxActorFilter->clear();
    updateCreditButtons();
}

void TfrmAddActors::bbtnAssignClick()
{
    const int row = m_dbgActors->currentRow();
    if (row < 0 || row >= int(m_actors.size()))
        return;
    // A copy, because askRole() can replace m_actors while assignActor() still holds a reference
    // to the name.
    const ActorRow actor = m_actors[row];
    assignActor(actor.id, actor.fullName);
}

void TfrmAddActors::bbtnRemoveClick()
{
    const CreditRow *credit = selectedCredit();
    if (!credit)
        return;
    const int row = m_dbgSelected->currentRow();
    m_dataMod.deleteCredit(m_upc, credit->num);
    // The old row number now belongs to the credit that followed. With three credits, deleting row
    // 1 selects the former row 2, while deleting row 2 is clamped to row 1.
    fillCredits(row);
}

void TfrmAddActors::bbtnRolePlayedClick()
{
    const CreditRow *selected = selectedCredit();
    if (!selected)
        return;
    // Copied so that the name, role and number do not depend on the data module's list while the
    // role dialog is open.
    const CreditRow credit = *selected;
    const int row = m_dbgSelected->currentRow();
    QString role;
    if (!askRole(credit.fullName, credit.part, role))
        return;
    m_dataMod.storeCreditPart(m_upc, credit.num, role);
    fillCredits(row);
}

// --- actors ---------------------------------------------------------------------

void TfrmAddActors::bbtnAddActorClick()
{
    TfrmAddEditName names(QStringLiteral("Add Actor"), this);
    // The filter text is offered as the first name, "tom" as "Tom", so it has to be read before
    // the box is cleared.
    names.setNames(NameRules::CapitalizeFirst(m_ebxActorFilter->text()), QString(), QString());
    m_ebxActorFilter->clear();
    // clear() emits nothing when the box is already empty, so this covers a filter still set in
    // the data module.
    filterOff();
    if (names.exec() != QDialog::Accepted)
        return;
    const ActorNames::Added added =
        ActorNames::add(m_dataMod, names.firstName(), names.middleName(), names.lastName());
    // A refusal does not end the handler: added.id is then the actor who already had these names,
    // and that one is selected and assigned.
    if (!added.refusal.isEmpty())
        Seam::showError(added.refusal);
    fillActors(added.id);
    // The name is read back because add() may have trimmed or cut the typed parts, or found an
    // actor whose name differs in case.
    const std::optional<ActorRow> actor = m_dataMod.findActor(added.id);
    assignActor(added.id, actor ? actor->fullName : QString());
}

void TfrmAddActors::bbtnEditActorClick()
{
    const int row = m_dbgActors->currentRow();
    if (row < 0 || row >= int(m_actors.size()))
        return;
    // A copy, because filterOff() can refill m_actors before the ID is used.
    const ActorRow actor = m_actors[row];
    TfrmAddEditName names(QStringLiteral("Edit Actor"), this);
    names.setNames(actor.firstName, actor.middleName, actor.lastName);
    filterOff();
    if (names.exec() != QDialog::Accepted)
        return;
    const QString refusal =
        ActorNames::rename(m_dataMod, actor.id, names.firstName(), names.middleName(), names.lastName());
    if (!refusal.isEmpty())
        Seam::showError(refusal);
    fillActors(actor.id);
    // The credits show the actor's name too, so they are reloaded after a rename.
    fillCredits(m_dbgSelected->currentRow());
}

// --- closing --------------------------------------------------------------------

void TfrmAddActors::bbtnOKClick()
{
    // Settles the changes before closing, after which undo() would do nothing.
    m_changes->keep();
    done(QDialog::Accepted);
}

void TfrmAddActors::bbtnCancelClick()
{
    // The undo comes first because done() may refill the actor list, which should show the
    // restored rows. The credits are reloaded last, as the data module's list may still hold
    // undone ones.
    m_changes->undo();
    done(QDialog::Rejected);
    fillCredits(0);
}

// Qt calls reject() for Escape and the window's close button, so both undo the changes.
// QDialog::done() does not call it back, so there is no loop.
void TfrmAddActors::reject() { bbtnCancelClick(); }

// OK and Cancel both pass through here, so the filter set in the data module does not outlast the
// dialog.
void TfrmAddActors::done(int result)
{
    filterOff();
    QDialog::done(result);
}
