// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class CollectionRow;
class SettingsStore;

namespace Loans {

// The Options dialog keeps MaxRenters within 0..20; a store edited by hand
// is held to the same range, so a huge count never walks the store.
constexpr int MostRenters = 20;
int renterSlots(int maxRenters);

// start + period days; with the weekend push a Sunday moves to Monday (+1)
// and a Saturday to Monday (+2). The time of day of `start` is kept.
QDateTime DueDateFrom(const QDateTime &start, int loanDefaultPeriod, bool increaseOnWeekend);

// Renter1..RenterN in order, N = renterSlots(maxRenters); missing values are
// empty names.
QStringList LoadFrequentRenters(const SettingsStore &store, int maxRenters);

// The list after lending to `name`: nullopt when nothing is to be written
// (no slots, or the name is already first, compared exactly). Otherwise the
// name moves (or comes) to the front and the rest shift down, the last
// dropping out when the name was not in the list.
std::optional<QStringList> frequentRentersAfter(const QStringList &renters, const QString &name);

// Loads, updates and writes all N entries back; returns whether it wrote.
// Throws MovaraError when the store refuses a write.
bool AddFrequentRenter(SettingsStore &store, int maxRenters, const QString &name);

enum class Action { ReturnFrom, ChangeDueDate, LoanTo, LoanToCustom };
struct Entry
{
    QString text;
    Action action;
    QString renter;  // LoanTo only
};
// The loan pick list: for a DVD on loan "Return from " + borrower and
// "Change due date..."; at home "Loan to " + each non-empty renter in list
// order and last "Loan to custom...".
std::vector<Entry> pickListEntries(const QString &loanedTo, const QStringList &renters);

// What a chosen entry writes into the row.
struct Change
{
    QString borrower;                   // LOANED_TO
    QDate date;                         // LOANED_DUE (date part)
    std::optional<QString> lastBorrower; // LOANED_TO_LAST when set
};
void applyChange(CollectionRow &row, const Change &change);

} // namespace Loans
