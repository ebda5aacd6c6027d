// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TReviewLoanLists.h"

#include "TProfileView.h"
#include "TfrmLoanToCustom.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "database/Vocabulary.h"
#include "settings/AppSettings.h"
#include "widgets/IMainWindow.h"
#include "widgets/TElidingComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QTimer>
#include <QToolButton>

namespace {

// A combo box can be visible while its popup is already closed. tmrHideItTimer and eventFilter use
// this test to tell a list that is still being picked from apart from one that was left.
bool droppedDown(const QComboBox *list) { return list->view() && list->view()->isVisible(); }

// Keeps the profile display off for a stretch and on again afterwards, also
// when the stretch fails.
class DisplayPause
{
public:
    explicit DisplayPause(TDataMod &dm) : m_dm(dm) { m_dm.ProfileDisplayEnabled = false; }
    // Writes true, not the value found on entry, so pauses must not be nested: the end of an inner
    // one would switch the display on inside the outer one.
    ~DisplayPause() { m_dm.ProfileDisplayEnabled = true; }

private:
    TDataMod &m_dm;
};

} // namespace

// The object has no Qt parent, so its creator owns it, while page owns the lists and the timer.
// main and view are kept as references and must outlive this object.
TReviewLoanLists::TReviewLoanLists(IMainWindow &main, TProfileView &view, QToolButton *sbtnReview, QWidget *stars,
                                   QToolButton *sbtnSetStatus, QWidget *page)
    : QObject(nullptr), m_main(main), m_view(view), m_stars(stars), m_page(page)
{
    // Their drop-downs are as wide as their longest entry.
    m_cmbReview = new TElidingComboBox(page);
    m_cmbReview->setObjectName(QStringLiteral("cmbReview"));
    // The position of a name is its review level: cmbReviewClick stores the picked index as
    // REVIEW_ID and setReviewPosition selects by level, so the order of these names must not
    // change.
    m_cmbReview->addItems(Vocabulary::ReviewLevelNames());
    m_cmbReview->hide();
    m_cmbReview->installEventFilter(this);

    m_cmbLoanStatus = new TElidingComboBox(page);
    m_cmbLoanStatus->setObjectName(QStringLiteral("cmbLoanStatus"));
    m_cmbLoanStatus->hide();
    m_cmbLoanStatus->installEventFilter(this);

    m_tmrHideIt = new QTimer(page);
    m_tmrHideIt->setObjectName(QStringLiteral("tmrHideIt"));
    // Only sets the polling pace; dropDown starts the timer each time a list opens.
    m_tmrHideIt->setInterval(50);

    connect(sbtnReview, &QToolButton::clicked, this, &TReviewLoanLists::sbtnReviewClick);
    // activated is emitted for a choice by the user and not for setCurrentIndex, so
    // setReviewPosition can move the selection without storing anything.
    connect(m_cmbReview, &QComboBox::activated, this, &TReviewLoanLists::cmbReviewClick);
    connect(sbtnSetStatus, &QToolButton::clicked, this, &TReviewLoanLists::sbtnSetStatusClick);
    connect(m_cmbLoanStatus, &QComboBox::activated, this, &TReviewLoanLists::cmbLoanStatusClick);
    connect(m_tmrHideIt, &QTimer::timeout, this, &TReviewLoanLists::tmrHideItTimer);
}

TReviewLoanLists::~TReviewLoanLists() = default;

void TReviewLoanLists::setReviewPosition(int level)
{
    // A level without an entry clears the selection: with ten names, 9 selects the last one, while
    // 10 and -1 both give -1.
    m_cmbReview->setCurrentIndex(level >= 0 && level < m_cmbReview->count() ? level : -1);
}

// Shared by both lists. The box gets its place and is shown first because the popup opens relative
// to it, and raise() puts it above its siblings on the page. The timer comes last, since a tick
// that finds a visible box with a closed popup hides the box.
void TReviewLoanLists::dropDown(QComboBox *list, const QRect &rect)
{
    list->setGeometry(rect);
    list->raise();
    list->show();
    list->repaint();
    list->setFocus(Qt::OtherFocusReason);
    list->showPopup();
    m_tmrHideIt->start();
}

// --- review -----------------------------------------------------------------

void TReviewLoanLists::sbtnReviewClick()
{
    // mapTo needs m_page to be an ancestor of the stars widget.
    const QPoint at = m_stars->mapTo(m_page, QPoint(0, 0));
    const QSize size = m_cmbReview->sizeHint();
    // Keeps the list inside the page. With a page 300 wide, a list 120 wide and stars at x = 200,
    // min(200, 180) puts it at 180. If the page is narrower than the list, the difference is
    // negative and max() pins the list to 0.
    const int left = std::max(0, std::min(at.x(), m_page->width() - size.width()));
    // Centres the list vertically on the stars; a list taller than they are starts above them.
    dropDown(m_cmbReview, QRect(left, at.y() + (m_stars->height() - size.height()) / 2, size.width(), size.height()));
}

void TReviewLoanLists::cmbReviewClick(int index)
{
    // Hidden before anything can return early or throw, so the box goes away whatever becomes of
    // the choice.
    m_cmbReview->hide();
    TDataMod *dm = m_main.dataModule();
    if (index < 0 || !dm)
        return;
    // The UPC is taken before the query is rerun, because locate() needs it afterwards to return
    // to the same profile. Without a UPC or a stored row nothing is changed.
    const QString upc = dm->qryCollection().currentUpc();
    std::optional<CollectionRow> row = upc.isEmpty() ? std::nullopt : dm->findCollection(upc);
    if (!row)
        return;
    row->setInteger(Col::REVIEW_ID, index);
    dm->storeCollection(*row);
    {
        // The inner block ends the pause before locate(), so the move back to the profile happens
        // with the display on.
        const DisplayPause pause(*dm);
        m_main.RunCollectionQuery(true);
    }
    dm->qryCollection().locate(upc);
    m_view.dsCollectionDataChange();
    m_main.focusTitleFilter();
}

void TReviewLoanLists::cmbReviewExit() { m_cmbReview->hide(); }

// --- loans ------------------------------------------------------------------

QStringList TReviewLoanLists::LoadFrequentRenters()
{
    m_renters = Loans::LoadFrequentRenters(m_main.settingsStore(), m_main.settings().maxRenters);
    return m_renters;
}

void TReviewLoanLists::AddFrequentRenter(const QString &name)
{
    Loans::AddFrequentRenter(m_main.settingsStore(), m_main.settings().maxRenters, name);
    // Reloads the cached names so that m_renters matches the store after the addition.
    LoadFrequentRenters();
}

void TReviewLoanLists::sbtnSetStatusClick()
{
    // Box rows and m_loanEntries are rebuilt together on each click and in the same order, because
    // cmbLoanStatusClick uses the row index to find the entry.
    m_cmbLoanStatus->clear();
    LoadFrequentRenters();
    m_loanEntries = Loans::pickListEntries(m_view.currentRow().text(Col::LOANED_TO), m_renters);
    for (const Loans::Entry &entry : m_loanEntries)
        m_cmbLoanStatus->addItem(entry.text);
    // A combo box selects its first item by itself when filled; this takes that selection away so
    // no action looks chosen.
    m_cmbLoanStatus->setCurrentIndex(-1);
    const int height = m_cmbLoanStatus->sizeHint().height();
    // Centres the box on the status line. For a rectangle with top 100 and height 20, center().y()
    // is 109, so a box 24 high starts at 97.
    dropDown(m_cmbLoanStatus, QRect(m_loanListRect.left(), m_loanListRect.center().y() - height / 2,
                                  m_loanListRect.width(), height));
}

void TReviewLoanLists::cmbLoanStatusClick(int index)
{
    m_cmbLoanStatus->hide();
    TDataMod *dm = m_main.dataModule();
    if (index < 0 || index >= int(m_loanEntries.size()) || !dm)
        return;
    // Held by value, so the choice does not depend on m_loanEntries while a dialog below runs its
    // own event loop.
    const Loans::Entry entry = m_loanEntries[std::size_t(index)];
    const QString upc = dm->qryCollection().currentUpc();
    std::optional<CollectionRow> row = upc.isEmpty() ? std::nullopt : dm->findCollection(upc);
    if (!row)
        return;

    const AppSettings &settings = m_main.settings();
    const QDateTime now = Seam::now();
    // Evaluated only by the two loan actions; returning a film or changing its date does not use
    // the default period.
    const auto dueFromNow = [&] {
        return Loans::DueDateFrom(now, settings.loanDefaultPeriod, settings.loanIncreaseOnWeekend).date();
    };
    // Starts from the stored loan, so each case overwrites just what it changes. lastBorrower
    // stays unset unless the film is returned.
    Loans::Change change{row->text(Col::LOANED_TO), row->date(Col::LOANED_DUE), std::nullopt};
    switch (entry.action) {
    case Loans::Action::ReturnFrom:
        // The name must be copied before it is cleared: a loan to "Ann" becomes lastBorrower "Ann"
        // with an empty borrower and today's date.
        change.lastBorrower = change.borrower;
        change.borrower.clear();
        change.date = now.date();
        break;
    case Loans::Action::ChangeDueDate: {
        TfrmLoanToCustom dialog(TfrmLoanToCustom::Mode::ChangeDueDate, row->name(), change.borrower,
                                change.date.isValid() ? change.date : now.date(), m_main.widget());
        // Cancelling leaves here, before applyChange and storeCollection, so the row keeps its
        // loan.
        if (dialog.exec() != QDialog::Accepted)
            return;
        change.date = dialog.dueDate();
        break;
    }
    case Loans::Action::LoanToCustom: {
        TfrmLoanToCustom dialog(TfrmLoanToCustom::Mode::Loan, row->name(), QString(), dueFromNow(), m_main.widget());
        if (dialog.exec() != QDialog::Accepted)
            return;
        change.borrower = dialog.borrower();
        change.date = dialog.dueDate();
        AddFrequentRenter(change.borrower);
        break;
    }
    case Loans::Action::LoanTo:
        change.borrower = entry.renter;
        AddFrequentRenter(change.borrower);
        change.date = dueFromNow();
        break;
    }
    Loans::applyChange(*row, change);
    dm->storeCollection(*row);
    m_main.RunCollectionQuery(true);
    dm->ProfileDisplayEnabled = true;
    m_main.focusTitleFilter();
}

void TReviewLoanLists::cmbLoanStatusExit() { m_cmbLoanStatus->hide(); }

void TReviewLoanLists::tmrHideItTimer()
{
    // A visible box whose popup has closed was left without a choice, for example with Escape.
    if (m_cmbReview->isVisible() && !droppedDown(m_cmbReview)) {
        m_cmbReview->hide();
        m_tmrHideIt->stop();
    }
    if (m_cmbLoanStatus->isVisible() && !droppedDown(m_cmbLoanStatus)) {
        m_cmbLoanStatus->hide();
        m_tmrHideIt->stop();
    }
    // Covers boxes already hidden by a choice or by loss of focus. isHidden() looks at the box
    // itself, so a page hidden around an open box does not stop the timer.
    if (m_cmbReview->isHidden() && m_cmbLoanStatus->isHidden())
        m_tmrHideIt->stop();
}

bool TReviewLoanLists::eventFilter(QObject *watched, QEvent *event)
{
    // Focus going to a list's own drop-down is not leaving it.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        // An open popup means the pick is still going on, whatever reason the focus event gives.
        if (watched == m_cmbReview && !droppedDown(m_cmbReview))
            cmbReviewExit();
        else if (watched == m_cmbLoanStatus && !droppedDown(m_cmbLoanStatus))
            cmbLoanStatusExit();
    }
    // The base class returns false, so the combo box still gets its own focus event.
    return QObject::eventFilter(watched, event);
}
