// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

class CollectionRow;

enum class LoanIcon { Overdue, Out, In };

// The loan status line of a profile in its two lengths.
struct LoanStatus
{
    LoanIcon icon = LoanIcon::In;
    QColor colour;
    QString shortText;
    QString longText;
};

// From LOANED_TO, LOANED_DUE (a date; blank is an invalid QDate, which reads
// as the earliest day and so as long overdue) and LOANED_TO_LAST. A loan is
// overdue once `now` is a whole day or more past midnight of the due day.
LoanStatus loanStatus(const QString &loanedTo, const QDate &loanedDue, const QString &loanedToLast,
                      const QDateTime &now);
LoanStatus loanStatus(const CollectionRow &row, const QDateTime &now);

struct StatusFit
{
    QString text;
    QString hint;
};
// The long text when it fits the label's width, else the short text with the
// long text as hint.
StatusFit fitStatusText(const LoanStatus &status, int longTextWidth, int labelWidth);
