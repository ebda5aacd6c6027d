// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "Loans.h"

#include "database/CollectionRow.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

#include <algorithm>

namespace Loans {

// Computes due dates, maintains the list of frequent renters and builds the loan pick list. The
// slot count is clamped here before the store is read, and AddFrequentRenter then loads the list,
// has frequentRentersAfter work out the new order and writes only if there is one. The list keeps
// its length throughout, since one entry leaves for the one put in front.
int renterSlots(int maxRenters) { return std::clamp(maxRenters, 0, MostRenters); }

QDateTime DueDateFrom(const QDateTime &start, int loanDefaultPeriod, bool increaseOnWeekend)
{
    QDateTime due = start.addDays(loanDefaultPeriod);
    if (increaseOnWeekend) {
        // The weekday is that of the date after the period was added: a Friday start with 8 days
        // lands on a Saturday and moves on to Monday, 10 days in all.
        const int day = due.date().dayOfWeek();
        if (day == Qt::Sunday)
            due = due.addDays(1);
        else if (day == Qt::Saturday)
            due = due.addDays(2);
    }
    return due;
}

QStringList LoadFrequentRenters(const SettingsStore &store, int maxRenters)
{
    return readRenters(store, renterSlots(maxRenters));
}

std::optional<QStringList> frequentRentersAfter(const QStringList &renters, const QString &name)
{
    if (renters.isEmpty() || renters.first() == name)
        return std::nullopt;
    QStringList next = renters;
    // Index 0 was ruled out above. From A, B, C, lending to C gives C, A, B, while lending to D
    // gives D, A, B. With a single slot its name is replaced.
    const qsizetype k = next.indexOf(name, 1);
    next.removeAt(k > 0 ? k : next.size() - 1);
    next.prepend(name);
    return next;
}

bool AddFrequentRenter(SettingsStore &store, int maxRenters, const QString &name)
{
    const auto next = frequentRentersAfter(LoadFrequentRenters(store, maxRenters), name);
    if (!next)
        return false;
    writeRenters(store, *next);
    return true;
}

std::vector<Entry> pickListEntries(const QString &loanedTo, const QStringList &renters)
{
    std::vector<Entry> entries;
    if (!loanedTo.isEmpty()) {
        entries.push_back(Entry{QStringLiteral("Return from ") + loanedTo, Action::ReturnFrom, QString()});
        entries.push_back(Entry{QStringLiteral("Change due date..."), Action::ChangeDueDate, QString()});
        return entries;
    }
    for (const QString &renter : renters)
        if (!renter.isEmpty())
            entries.push_back(Entry{QStringLiteral("Loan to ") + renter, Action::LoanTo, renter});
    entries.push_back(Entry{QStringLiteral("Loan to custom..."), Action::LoanToCustom, QString()});
    return entries;
}

void applyChange(CollectionRow &row, const Change &change)
{
    row.setText(Col::LOANED_TO, change.borrower);
    row.setDate(Col::LOANED_DUE, change.date);
    // Unset keeps the column's earlier value, whereas a set but empty string overwrites it.
    if (change.lastBorrower)
        row.setText(Col::LOANED_TO_LAST, *change.lastBorrower);
}

} // namespace Loans
