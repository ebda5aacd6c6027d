// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmDirectProduce.h"

#include "DirectorNames.h"
#include "NameRules.h"
#include "RecordGrid.h"
#include "TfrmAddEditName.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "widgets/NamedWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the controls and then loads the list, since fillNames needs the grid. The name filter is
// held by the data module, not here, so each change of it is followed by a reread through
// fillNames.
TfrmDirectProduce::TfrmDirectProduce(TDataMod &dataMod, const QString &kindWord, QWidget *parent)
    : TActivatingDialog(parent), m_dataMod(dataMod), m_kindWord(kindWord)
{
    setObjectName(QStringLiteral("frmDirectProduce"));
    setWindowTitle(QStringLiteral("Assign ") + m_kindWord);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_dbgActors = named(new RecordGrid({QStringLiteral("Name")}, this), "dbgActors");
    m_dbgActors->setMinimumSize(260, 300);
    m_ebxNameFilter = named(new QLineEdit(this), "ebxNameFilter");
    auto *filterLabel = new QLabel(QStringLiteral("Fi&lter:"), this);
    filterLabel->setBuddy(m_ebxNameFilter);
    m_bbtnAddName = named(new QPushButton(QStringLiteral("A&dd Name..."), this), "bbtnAddName");
    m_bbtnEditName = named(new QPushButton(QStringLiteral("&Edit Name..."), this), "bbtnEditName");
    m_bbtnDeleteName = named(new QPushButton(QStringLiteral("De&lete Name"), this), "bbtnDeleteName");
    m_bbtnDeleteName->setEnabled(false);
    m_bbtnOK = named(new QPushButton(QStringLiteral("OK"), this), "bbtnOK");
    m_bbtnOK->setDefault(true);
    m_bbtnCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "bbtnCancel");
    // Keeps Enter on OK even when one of these buttons has the focus.
    for (QPushButton *b : {m_bbtnAddName, m_bbtnEditName, m_bbtnDeleteName})
        b->setAutoDefault(false);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_ebxNameFilter, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(filterRow);
    left->addWidget(m_dbgActors, 1);
    auto *right = new QVBoxLayout;
    right->addSpacing(30);
    right->addWidget(m_bbtnAddName);
    right->addWidget(m_bbtnEditName);
    right->addWidget(m_bbtnDeleteName);
    right->addStretch(1);
    right->addWidget(m_bbtnOK);
    right->addWidget(m_bbtnCancel);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ebxNameFilter, &QLineEdit::textChanged, this, &TfrmDirectProduce::ebxNameFilterChange);
    connect(m_bbtnAddName, &QPushButton::clicked, this, &TfrmDirectProduce::bbtnAddNameClick);
    connect(m_bbtnEditName, &QPushButton::clicked, this, &TfrmDirectProduce::bbtnEditNameClick);
    connect(m_bbtnOK, &QPushButton::clicked, this, &TfrmDirectProduce::bbtnOKClick);
    // QDialog::reject ends in the virtual done(), so Cancel and Esc also take the filter off.
    connect(m_bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    fillNames(0);
}

void TfrmDirectProduce::FormActivate() { m_ebxNameFilter->setFocus(); }

void TfrmDirectProduce::FormDeactivate() { filterOff(); }

// Rereads the people and selects the one with `selectId`, or the first row when the id is absent.
// With ids 4, 9 and 12, selecting 9 gives row 1 and selecting 7 gives row 0. m_names and the grid
// rows stay in step, as the other methods index one by the row of the other.
void TfrmDirectProduce::fillNames(int selectId)
{
    m_names = m_dataMod.directors();
    std::vector<QStringList> rows;
    rows.reserve(m_names.size());
    int select = 0;
    for (const DirectorRow &person : m_names) {
        if (person.id == selectId)
            select = int(rows.size());
        rows.push_back({person.fullName});
    }
    m_dbgActors->setRows(std::move(rows), select);
}

// Returns 0 when no row is current.
int TfrmDirectProduce::selectedId() const
{
    const int row = m_dbgActors->currentRow();
    return row >= 0 && row < int(m_names.size()) ? m_names[row].id : 0;
}

// The early return saves a reread when no filter is set.
void TfrmDirectProduce::filterOff()
{
    if (m_dataMod.directorFilter().isEmpty())
        return;
    m_dataMod.setDirectorFilter(QString());
    // The id is read from the old m_names before fillNames replaces them, so the same person stays
    // selected although the row number may change.
    fillNames(selectedId());
}

void TfrmDirectProduce::ebxNameFilterChange()
{
    m_dataMod.setDirectorFilter(m_ebxNameFilter->text().trimmed());
    fillNames(selectedId());
}

// Whatever was typed as a filter is offered as the first name, so it has to be read before the box
// is cleared.
void TfrmDirectProduce::bbtnAddNameClick()
{
    TfrmAddEditName names(QStringLiteral("Add ") + m_kindWord, this);
    names.setNames(NameRules::CapitalizeFirst(m_ebxNameFilter->text()), QString(), QString());
    names.useFirstAndLastOnly();
    // Clearing a box that holds text triggers ebxNameFilterChange, which already resets the filter
    // and the list. An empty box sends no signal, and filterOff then covers a filter that is still
    // set.
    m_ebxNameFilter->clear();
    filterOff();
    if (names.exec() != QDialog::Accepted)
        return;
    const DirectorNames::Added added = DirectorNames::add(m_dataMod, names.firstName(), names.lastName());
    if (!added.refusal.isEmpty()) {
        Seam::showError(added.refusal);
        return;
    }
    // With the filter off the new person is not filtered out of the list, so it can be found and
    // selected.
    fillNames(added.id);
}

void TfrmDirectProduce::bbtnEditNameClick()
{
    const int row = m_dbgActors->currentRow();
    if (row < 0 || row >= int(m_names.size()))
        return;
    // This must be a copy: filterOff may refill m_names, which would leave a reference dangling
    // before the rename uses the id.
    const DirectorRow person = m_names[row];
    TfrmAddEditName names(QStringLiteral("Edit ") + m_kindWord, this);
    names.setNames(person.firstName, QString(), person.lastName);
    names.useFirstAndLastOnly();
    filterOff();
    if (names.exec() != QDialog::Accepted)
        return;
    const QString refusal = DirectorNames::rename(m_dataMod, person.id, names.firstName(), names.lastName());
    if (!refusal.isEmpty()) {
        Seam::showError(refusal);
        return;
    }
    fillNames(person.id);
}

// Stores the result before done(), because done() may take the filter off and reload m_names. Row
// 0 of a filtered list could be row 7 of the full one, so `row` would then point at someone else.
void TfrmDirectProduce::bbtnOKClick()
{
    const int row = m_dbgActors->currentRow();
    if (row >= 0 && row < int(m_names.size())) {
        m_resultId = m_names[row].id;
        m_resultName = m_names[row].fullName;
    } else {
        m_resultId = 0;
        m_resultName.clear();
    }
    done(QDialog::Accepted);
}

// The data module outlives this dialog, so the filter is removed on closing, whatever the result,
// and does not carry over to its other users.
void TfrmDirectProduce::done(int result)
{
    filterOff();
    QDialog::done(result);
}
