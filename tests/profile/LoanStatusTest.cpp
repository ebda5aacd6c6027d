// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "profile/LoanStatus.h"
#include "profile/ProfileTexts.h"

#include <gtest/gtest.h>

namespace {

// Checks how a loan turns into an icon, a colour, a short and a long text, and which text is shown
// in a given width. Each LoanCase passes through LoanForms, which calls loanStatus with this one
// due date and compares all four results. The current time is handed in, so the outcome does not
// depend on the day the tests run.
const QDate Due(2026, 3, 10);

// Goes through ProfileTexts, so the expected texts follow its short date form and these tests do
// not pin that form.
QString date(const QDate &d) { return ProfileTexts::shortDate(d); }

struct LoanCase
{
    // Becomes the end of the test's name, so it must be unique in the suite and made of letters
    // and digits.
    const char *name;
    const char *loanedTo;
    // Counts only when loanedTo is empty: one row has Sam here while Pat holds the loan, and Sam
    // must not show.
    const char *loanedToLast;
    QDateTime now;
    LoanIcon icon;
    QColor colour;
    QString shortText;
    QString longText;
};

class LoanForms : public ::testing::TestWithParam<LoanCase> {};
TEST_P(LoanForms, ShowTheirTextsIconAndColour)
{
    const LoanCase &c = GetParam();
    const LoanStatus s = loanStatus(QString::fromLatin1(c.loanedTo), Due, QString::fromLatin1(c.loanedToLast), c.now);
    EXPECT_EQ(s.icon, c.icon);
    EXPECT_EQ(s.colour, c.colour);
    EXPECT_EQ(s.shortText, c.shortText);
    EXPECT_EQ(s.longText, c.longText);
}

// The due day itself, to its last second, is not overdue; the first second of
// the next day is.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoanForms,
    ::testing::Values(
        LoanCase{"DueTodayMorning", "Pat", "", QDateTime(Due, QTime(0, 0)), LoanIcon::Out, Qt::blue,
                 QStringLiteral("Loaned to Pat"), QStringLiteral("Loaned to Pat, due ") + date(Due)},
        LoanCase{"DueTodayBeforeMidnight", "Pat", "Sam", QDateTime(Due, QTime(23, 59, 59)), LoanIcon::Out, Qt::blue,
                 QStringLiteral("Loaned to Pat"), QStringLiteral("Loaned to Pat, due ") + date(Due)},
        LoanCase{"AfterMidnight", "Pat", "", QDateTime(Due.addDays(1), QTime(0, 0)), LoanIcon::Overdue, Qt::red,
                 QStringLiteral("Overdue from Pat"), QStringLiteral("Overdue from Pat, due ") + date(Due)},
        LoanCase{"WeeksLater", "Pat", "", QDateTime(Due.addDays(30), QTime(12, 0)), LoanIcon::Overdue, Qt::red,
                 QStringLiteral("Overdue from Pat"), QStringLiteral("Overdue from Pat, due ") + date(Due)},
        LoanCase{"Returned", "", "Sam", QDateTime(Due.addDays(30), QTime(12, 0)), LoanIcon::In, Qt::black,
                 QStringLiteral("Last loaned to Sam"), QStringLiteral("Last loaned to Sam, back ") + date(Due)},
        LoanCase{"NeverLoaned", "", "", QDateTime(Due, QTime(12, 0)), LoanIcon::In, Qt::black,
                 QStringLiteral("Never loaned"), QStringLiteral("Never loaned")}),
    [](const auto &info) { return std::string(info.param.name); });

// A null due date counts as passed, and its date text is empty, so the long text ends right after
// "due ".
TEST(LoanStatus, ALoanWithoutDueDateIsLongOverdue)
{
    const LoanStatus s = loanStatus(QStringLiteral("Pat"), QDate(), QString(), QDateTime(Due, QTime(9, 0)));
    EXPECT_EQ(s.icon, LoanIcon::Overdue);
    EXPECT_EQ(s.longText, QStringLiteral("Overdue from Pat, due "));
}

TEST(LoanStatus, FitShowsTheLongTextOnlyWhenItFits)
{
    LoanStatus s;
    s.shortText = QStringLiteral("Loaned to Pat");
    s.longText = QStringLiteral("Loaned to Pat, due 1/1/26");
    // The first number is the width the long text needs, the second the room there is. Equal
    // widths still fit.
    StatusFit fit = fitStatusText(s, 120, 120);
    EXPECT_EQ(fit.text, s.longText);
    EXPECT_TRUE(fit.hint.isEmpty());
    // One more than the room switches to the short text, and the long one moves to the hint.
    fit = fitStatusText(s, 121, 120);
    EXPECT_EQ(fit.text, s.shortText);
    EXPECT_EQ(fit.hint, s.longText);
}

} // namespace
