// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "LoanStatus.h"

#include "ProfileTexts.h"
#include "database/CollectionRow.h"

namespace {

// Derives the icon, colour and two texts of the loan line from the borrower, the due date and the
// last borrower, then picks the text that fits a label. The row overload reads the three columns
// and passes them on; the time comes in as an argument, so nothing here reads the clock. A loan
// due on the 10th is still out at 23:59 that day and overdue from 00:00 on the 11th.
bool isOverdue(const QDate &due, const QDateTime &now)
{
    // The due date is a midnight: the difference reaches one day when the
    // calendar day after it begins, whatever the clock change in between.
    return !due.isValid() || now.date() > due;
}

} // namespace

LoanStatus loanStatus(const QString &loanedTo, const QDate &loanedDue, const QString &loanedToLast,
                      const QDateTime &now)
{
    LoanStatus s;
    const QString date = ProfileTexts::shortDate(loanedDue);
    if (!loanedTo.isEmpty()) {
        const bool overdue = isOverdue(loanedDue, now);
        s.icon = overdue ? LoanIcon::Overdue : LoanIcon::Out;
        s.colour = overdue ? QColor(Qt::red) : QColor(Qt::blue);
        s.shortText = (overdue ? QStringLiteral("Overdue from ") : QStringLiteral("Loaned to ")) + loanedTo;
        s.longText = s.shortText + QStringLiteral(", due ") + date;
    } else if (!loanedToLast.isEmpty()) {
        s.icon = LoanIcon::In;
        s.colour = QColor(Qt::black);
        s.shortText = QStringLiteral("Last loaned to ") + loanedToLast;
        // With no current borrower, the same date is shown as the day of return.
        s.longText = s.shortText + QStringLiteral(", back ") + date;
    } else {
        s.icon = LoanIcon::In;
        s.colour = QColor(Qt::black);
        s.shortText = QStringLiteral("Never loaned");
        s.longText = s.shortText;
    }
    return s;
}

LoanStatus loanStatus(const CollectionRow &row, const QDateTime &now)
{
    return loanStatus(row.text(Col::LOANED_TO), row.date(Col::LOANED_DUE), row.text(Col::LOANED_TO_LAST), now);
}

StatusFit fitStatusText(const LoanStatus &status, int longTextWidth, int labelWidth)
{
    // An exact fit still takes the long text, and the hint stays empty because nothing was left
    // out.
    if (longTextWidth <= labelWidth)
        return StatusFit{status.longText, QString()};
    return StatusFit{status.shortText, status.longText};
}
