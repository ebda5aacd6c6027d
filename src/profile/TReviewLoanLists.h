// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "Loans.h"

#include <QObject>
#include <QRect>
#include <QStringList>
#include <vector>

class QComboBox;
class QTimer;
class QToolButton;
class QWidget;
class TProfileView;
class IMainWindow;

// The two transient pick lists of the information block: the review list
// over the stars and the loan list over the status line. A choice is stored
// in the current profile's collection row at once and the collection query
// is rerun keeping the UPC. The lists and the timer that hides an abandoned
// list are children of the information block's page.
//
// Errors of the store or of the settings propagate as MovaraError to the
// application's error handler; a failed store leaves the row as it was.
class TReviewLoanLists : public QObject
{
    Q_OBJECT
public:
    // page: the information block both lists open in; stars: where the
    // review list opens.
    TReviewLoanLists(IMainWindow &main, TProfileView &view, QToolButton *sbtnReview, QWidget *stars,
                     QToolButton *sbtnSetStatus, QWidget *page);
    ~TReviewLoanLists() override;

    // Where the loan list opens (the information block's layout rule).
    void setLoanListGeometry(const QRect &rect) { m_loanListRect = rect; }
    // The review list follows the review on screen.
    void setReviewPosition(int level);

    // The frequent renters, most recent first (MaxRenters entries).
    QStringList LoadFrequentRenters();
    void AddFrequentRenter(const QString &name);
    const QStringList &frequentRenters() const { return m_renters; }

public Q_SLOTS:
    void sbtnReviewClick();
    void cmbReviewClick(int index);
    void cmbReviewExit();
    void sbtnSetStatusClick();
    void cmbLoanStatusClick(int index);
    void cmbLoanStatusExit();
    void tmrHideItTimer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dropDown(QComboBox *list, const QRect &rect);

    IMainWindow &m_main;
    TProfileView &m_view;
    QComboBox *m_cmbReview = nullptr;
    QComboBox *m_cmbLoanStatus = nullptr;
    QTimer *m_tmrHideIt = nullptr;
    QWidget *m_stars;
    QWidget *m_page;
    QRect m_loanListRect;
    QStringList m_renters;
    std::vector<Loans::Entry> m_loanEntries;
};
