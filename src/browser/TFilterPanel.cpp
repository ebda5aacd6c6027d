// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TFilterPanel: the list fillings, the clause builders behind each page, the
// page resets, the text filters and the find boxes.
#include "TFilterPanel.h"

#include "FindInList.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "database/TextMatch.h"
#include "widgets/IMainWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace {

// Holds FilterResetInProgress for the lifetime of the object.
class ResetScope
{
public:
    // The value found is saved and put back, so a scope inside another one does not clear the flag
    // too early.
    explicit ResetScope(bool &flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~ResetScope() { m_flag = m_previous; }
    // A copy would put the old value back a second time, perhaps while another scope still holds
    // the flag.
    ResetScope(const ResetScope &) = delete;
    ResetScope &operator=(const ResetScope &) = delete;

private:
    bool &m_flag;
    bool m_previous;
};

// The partly checked state means that the format does not matter; it becomes Grey, which
// videoClause skips.
FilterClauses::Tri triState(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return FilterClauses::Tri::Checked;
    case Qt::Unchecked:
        return FilterClauses::Tri::Unchecked;
    case Qt::PartiallyChecked:
        break;
    }
    return FilterClauses::Tri::Grey;
}

std::optional<int> choice(const QComboBox *box)
{
    // Qt reports a box without a selection as -1, which becomes an unset value here.
    return box->currentIndex() >= 0 ? std::optional<int>(box->currentIndex()) : std::nullopt;
}

} // namespace

TFilterPanel::TFilterPanel(IMainWindow &main, QWidget *host) : QObject(main.widget()), m_main(main)
{
    setObjectName(QStringLiteral("FilterPanel"));
    buildPages(host);
    // Ties an edit field to its list and to the rebuild method that findBoxEnter runs after
    // toggling a check.
    m_actorFind = FindBox{m_ebxFilterActorFind, &m_actors, &TFilterPanel::rebuildActors};
    m_directorFind = FindBox{m_ebxFilterDirectorsFind, &m_directors, &TFilterPanel::rebuildDirectors};

    // The genre list is sorted by text; the code is the text's position in
    // the genre code list plus one.
    const QStringList codes = m_main.genreCodeList();
    QStringList sorted = codes;
    sorted.sort();
    std::vector<std::pair<int, QString>> genres;
    // With the codes Drama, Action the list shows Action with code 2, then Drama with code 1.
    // Equal texts would both get the code of the first one.
    for (const QString &text : sorted)
        genres.emplace_back(int(codes.indexOf(text)) + 1, text);
    fill(m_genres, genres);

    connectControls();
}

// --- lists -------------------------------------------------------------------

void TFilterPanel::fill(CheckList &list, const std::vector<std::pair<int, QString>> &entries)
{
    // Filling changes the list without any action of the user, so its signals are held back until
    // the method ends.
    const QSignalBlocker block(list.list);
    list.list->clear();
    // ids and texts run parallel to the rows: position i of each belongs to row i. Everything that
    // turns a row into an id or a name relies on this, so the three may only be changed together.
    list.ids.clear();
    list.texts.clear();
    list.ids.reserve(entries.size());
    for (const auto &[id, text] : entries) {
        auto *item = new QListWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item whose check state has been set. A refill therefore
        // also drops the earlier checks; RefillActorsForNameFormat puts them back itself.
        item->setCheckState(Qt::Unchecked);
        list.list->addItem(item);
        list.ids.push_back(id);
        list.texts << text;
    }
}

void TFilterPanel::FillStudios()
{
    std::vector<std::pair<int, QString>> entries;
    for (const StudioRow &s : m_main.dataModule()->studios())
        entries.emplace_back(s.id, s.name);
    fill(m_studios, entries);
}

// Serves actor and director rows alike; a row type needs only an id and a fullName.
template<typename Row>
void TFilterPanel::fillPeople(CheckList &list, const std::vector<Row> &rows)
{
    std::vector<std::pair<int, QString>> entries;
    entries.reserve(rows.size());
    for (const Row &r : rows)
        entries.emplace_back(r.id, r.fullName);
    fill(list, entries);
}

void TFilterPanel::fillActors()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, also when reading the actors throws.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    fillPeople(m_actors, m_main.dataModule()->actors());
}

void TFilterPanel::fillDirectors()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    fillPeople(m_directors, m_main.dataModule()->directors());
}

// Reloads the actors and puts the checks and the current row back by id, since a row number may
// belong to someone else once the names have changed. An actor who is no longer in the data loses
// the check. The clause is not rebuilt and no query runs.
void TFilterPanel::RefillActorsForNameFormat()
{
    // The checks stay with their actors, so the list keeps matching the clause.
    const std::vector<int> checked = checkedIds(m_actors);
    // Has to be read before fillActors replaces the ids; -1 stands for no current row.
    const int currentId = m_actors.list->currentRow() >= 0 ? m_actors.ids[m_actors.list->currentRow()] : -1;
    fillActors();
    // The blocker inside fill has ended by now, and without this one each restored check would be
    // reported as a change.
    const QSignalBlocker block(m_actors.list);
    for (int i = 0; i < int(m_actors.ids.size()); ++i) {
        if (std::find(checked.begin(), checked.end(), m_actors.ids[i]) != checked.end())
            m_actors.list->item(i)->setCheckState(Qt::Checked);
        if (m_actors.ids[i] == currentId)
            m_actors.list->setCurrentRow(i);
    }
}

// The ids come in list order, which is also the order of the conditions in the clause: ids 7, 2, 9
// with the first and last row checked give 7, 9.
std::vector<int> TFilterPanel::checkedIds(const CheckList &list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.list->count(); ++i)
        if (list.list->item(i)->checkState() == Qt::Checked)
            ids.push_back(list.ids[i]);
    return ids;
}

// The actor and director lists are not filled by the constructor but when their page is opened,
// which spares the reading for someone who never opens it.
void TFilterPanel::pcFilterChange(int index)
{
    QWidget *page = m_pcFilter->widget(index);
    TDataMod *dm = m_main.dataModule();
    if (!dm)
        return;
    if (page == m_tsFilterActors) {
        // A clause that is not empty stands for checked rows, and a refill would clear the checks
        // while the query still used them, so the list is kept. Without a clause nothing is lost
        // and the rows are read afresh.
        if (dm->Clauses.actor.isEmpty() || m_actors.list->count() == 0)
            fillActors();
        m_ebxFilterActorFind->setFocus();
    } else if (page == m_tsFilterDirectors) {
        // Same rule as for the actors: refill only when no check can be lost.
        if (dm->Clauses.director.isEmpty() || m_directors.list->count() == 0)
            fillDirectors();
        m_ebxFilterDirectorsFind->setFocus();
    }
}

void TFilterPanel::clbFilterActorsDblClick()
{
    // The row is -1 when the list has no current item, and it must not be used as an index then.
    const int row = m_actors.list->currentRow();
    if (row >= 0)
        m_main.ShowActorCredits(m_actors.ids[row], m_actors.texts.at(row));
}

// --- clauses -------------------------------------------------------------------

void TFilterPanel::rebuildGenres()
{
    // The clause is always built anew from all the checks, so the order of the clicks does not
    // matter. Without a check it becomes empty and the condition drops out of the query.
    m_main.dataModule()->Clauses.genre =
        FilterClauses::genreClause(checkedIds(m_genres), m_rbFilterGenreAnd->isChecked());
}

void TFilterPanel::rebuildStudios()
{
    m_main.dataModule()->Clauses.studio =
        FilterClauses::studioClause(checkedIds(m_studios), m_rbFilterStudioAnd->isChecked());
}

void TFilterPanel::rebuildActors()
{
    const FilterClauses::ActorClause clause =
        FilterClauses::actorClause(checkedIds(m_actors), m_rbFilterActorsAnd->isChecked());
    // Lines and count must be set together: the lines select credits of any checked actor, and in
    // "And" mode the count makes the query ask for all of them.
    m_main.dataModule()->Clauses.actor = clause.lines;
    m_main.dataModule()->ActorMatchCount = clause.matchCount;
}

void TFilterPanel::rebuildDirectors()
{
    // No "And" button is read here, because directorClause joins by OR in any case.
    m_main.dataModule()->Clauses.director = FilterClauses::directorClause(checkedIds(m_directors));
}

void TFilterPanel::rebuildVideo()
{
    // The values are given by position and must follow the fields of VideoFormats: panScan,
    // fullFrame, widescreen, enhanced16x9.
    const FilterClauses::VideoFormats formats{triState(m_cbxVideoFilterPanScan), triState(m_cbxVideoFilterFullFrame),
                                              triState(m_cbxVideoFilterWidescreen), triState(m_cbxVideoFilter16X9)};
    m_main.dataModule()->Clauses.video = FilterClauses::videoClause(formats, m_rbFilterVideoAnd->isChecked());
}

FilterClauses::OtherCriteria TFilterPanel::otherCriteria() const
{
    FilterClauses::OtherCriteria c;
    // Qt gives -1 when no button is checked, which leaves loaned unset. The button ids must equal
    // the values of Loaned for the cast below.
    const int loaned = m_loanedChoices->checkedId();
    if (loaned >= 0 && loaned <= 2)
        c.loaned = FilterClauses::Loaned(loaned);
    c.ratingComparator = FilterClauses::comparatorAt(m_cbOtherFilterRatingComparitor->currentIndex());
    c.ratingLevel = choice(m_cbOtherFilterRatingLevel);
    c.reviewComparator = FilterClauses::comparatorAt(m_cbOtherFilterReviewComparitor->currentIndex());
    c.reviewLevel = choice(m_cbOtherFilterReviewLevel);
    return c;
}

void TFilterPanel::rebuildOther()
{
    m_main.dataModule()->Clauses.other = FilterClauses::otherClause(otherCriteria(), m_rbFilterOtherAnd->isChecked());
}

// Common path of the filter clicks: one clause is rebuilt, then the query runs. The rebuild
// methods use the data module without a test of their own, so the test here has to come first.
void TFilterPanel::rebuildAndRun(void (TFilterPanel::*rebuild)())
{
    if (!m_main.dataModule())
        return;
    (this->*rebuild)();
    m_main.RunCollectionQuery(true);
}

// The checks and the And/Or buttons of a page lead to the same rebuild, because a rebuild reads
// the whole page and need not know what was clicked.
void TFilterPanel::clbFilterGenresClickCheck() { rebuildAndRun(&TFilterPanel::rebuildGenres); }
void TFilterPanel::rbFilterGenreAndClick() { rebuildAndRun(&TFilterPanel::rebuildGenres); }
void TFilterPanel::rbFilterGenreOrClick() { rebuildAndRun(&TFilterPanel::rebuildGenres); }
void TFilterPanel::clbFilterStudiosClickCheck() { rebuildAndRun(&TFilterPanel::rebuildStudios); }
void TFilterPanel::rbFilterStudioAndClick() { rebuildAndRun(&TFilterPanel::rebuildStudios); }
void TFilterPanel::rbFilterStudioOrClick() { rebuildAndRun(&TFilterPanel::rebuildStudios); }
void TFilterPanel::clbFilterActorsClickCheck() { rebuildAndRun(&TFilterPanel::rebuildActors); }
void TFilterPanel::rbFilterActorsAndClick() { rebuildAndRun(&TFilterPanel::rebuildActors); }
void TFilterPanel::rbFilterActorsOrClick() { rebuildAndRun(&TFilterPanel::rebuildActors); }
void TFilterPanel::clbFilterDirectorsClickCheck() { rebuildAndRun(&TFilterPanel::rebuildDirectors); }
void TFilterPanel::rbFilterDirectorsOrClick() { rebuildAndRun(&TFilterPanel::rebuildDirectors); }
void TFilterPanel::cbxVideoFilterPanScanClick() { rebuildAndRun(&TFilterPanel::rebuildVideo); }
void TFilterPanel::cbxVideoFilterFullFrameClick() { rebuildAndRun(&TFilterPanel::rebuildVideo); }
void TFilterPanel::cbxVideoFilterWidescreenClick() { rebuildAndRun(&TFilterPanel::rebuildVideo); }
void TFilterPanel::cbxVideoFilter16X9Click() { rebuildAndRun(&TFilterPanel::rebuildVideo); }
void TFilterPanel::rbFilterVideoAndClick() { rebuildAndRun(&TFilterPanel::rebuildVideo); }
void TFilterPanel::rbFilterVideoOrClick() { rebuildAndRun(&TFilterPanel::rebuildVideo); }
void TFilterPanel::rgOtherFilterLoanedClick() { rebuildAndRun(&TFilterPanel::rebuildOther); }
void TFilterPanel::rbFilterOtherAndClick() { rebuildAndRun(&TFilterPanel::rebuildOther); }
void TFilterPanel::rbFilterOtherOrClick() { rebuildAndRun(&TFilterPanel::rebuildOther); }

// otherClause needs both comparator and level, so a comparator chosen first changes nothing and
// the query is spared until a level is there.
void TFilterPanel::cbOtherFilterRatingComparitorChange()
{
    if (m_cbOtherFilterRatingLevel->currentIndex() >= 0)
        rebuildAndRun(&TFilterPanel::rebuildOther);
}

// The same the other way round: a level alone does not run the query.
void TFilterPanel::cbOtherFilterRatingLevelChange()
{
    if (m_cbOtherFilterRatingComparitor->currentIndex() >= 0)
        rebuildAndRun(&TFilterPanel::rebuildOther);
}

// The review pair follows the same rule as the rating pair.
void TFilterPanel::cbOtherFilterReviewComparitorChange()
{
    if (m_cbOtherFilterReviewLevel->currentIndex() >= 0)
        rebuildAndRun(&TFilterPanel::rebuildOther);
}

void TFilterPanel::cbOtherFilterReviewLevelChange()
{
    if (m_cbOtherFilterReviewComparitor->currentIndex() >= 0)
        rebuildAndRun(&TFilterPanel::rebuildOther);
}

// --- resets --------------------------------------------------------------------

void TFilterPanel::uncheckAll(CheckList &list)
{
    // Signals are not blocked here, so each item that changes still reports it; the calling reset
    // methods hold FilterResetInProgress meanwhile.
    for (int i = 0; i < list.list->count(); ++i)
        list.list->item(i)->setCheckState(Qt::Unchecked);
}

// Empties the clause directly instead of rebuilding it, and leaves the query to the caller. This
// lets bbtnClearAllFiltersClick put several resets before a single query. The other reset methods
// work the same way.
void TFilterPanel::resetGenres()
{
    const ResetScope scope(FilterResetInProgress);
    uncheckAll(m_genres);
    m_main.dataModule()->Clauses.genre.clear();
}

void TFilterPanel::resetStudios()
{
    const ResetScope scope(FilterResetInProgress);
    uncheckAll(m_studios);
    m_main.dataModule()->Clauses.studio.clear();
}

void TFilterPanel::resetActors()
{
    const ResetScope scope(FilterResetInProgress);
    uncheckAll(m_actors);
    // The list may not have been filled yet, and then there is no row 0 to select.
    if (m_actors.list->count() > 0)
        m_actors.list->setCurrentRow(0);
    m_ebxFilterActorFind->clear();
    m_main.dataModule()->Clauses.actor.clear();
    // The count belongs to the clause just emptied and goes with it.
    m_main.dataModule()->ActorMatchCount = 0;
}

void TFilterPanel::resetDirectors()
{
    // The scope also covers the find field, whose text changes further down.
    const ResetScope scope(FilterResetInProgress);
    uncheckAll(m_directors);
    if (m_directors.list->count() > 0)
        m_directors.list->setCurrentRow(0);
    m_ebxFilterDirectorsFind->clear();
    m_main.dataModule()->Clauses.director.clear();
}

void TFilterPanel::resetVideo()
{
    const ResetScope scope(FilterResetInProgress);
    // Partly checked is the neutral state of these boxes; unchecked would ask for titles without
    // the format.
    for (QCheckBox *box : {m_cbxVideoFilterPanScan, m_cbxVideoFilterFullFrame, m_cbxVideoFilterWidescreen,
                           m_cbxVideoFilter16X9})
        box->setCheckState(Qt::PartiallyChecked);
    m_main.dataModule()->Clauses.video.clear();
}

void TFilterPanel::resetOther()
{
    const ResetScope scope(FilterResetInProgress);
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // the loop and set again after it.
    m_loanedChoices->setExclusive(false);
    for (QAbstractButton *b : m_loanedChoices->buttons())
        b->setChecked(false);
    m_loanedChoices->setExclusive(true);
    // Index -1 leaves a box without a selection, which otherCriteria reads as an unset value.
    for (QComboBox *box : {m_cbOtherFilterRatingComparitor, m_cbOtherFilterRatingLevel,
                           m_cbOtherFilterReviewComparitor, m_cbOtherFilterReviewLevel})
        box->setCurrentIndex(-1);
    m_main.dataModule()->Clauses.other.clear();
}

// Counterpart of rebuildAndRun for the clear buttons. The reset methods write to the data module,
// so it must exist, and the query runs only after the page's clause has been emptied.
void TFilterPanel::resetAndRun(void (TFilterPanel::*reset)())
{
    if (!m_main.dataModule())
        return;
    (this->*reset)();
    m_main.RunCollectionQuery(true);
}

void TFilterPanel::sbtnGenreFilterClearClick() { resetAndRun(&TFilterPanel::resetGenres); }

void TFilterPanel::sbtnStudioFilterClearClick() { resetAndRun(&TFilterPanel::resetStudios); }

void TFilterPanel::sbtnActorsFilterClearClick() { resetAndRun(&TFilterPanel::resetActors); }

void TFilterPanel::rbFilterDirectorsClearClick() { resetAndRun(&TFilterPanel::resetDirectors); }

void TFilterPanel::sbtnFilterVideoClearClick() { resetAndRun(&TFilterPanel::resetVideo); }

void TFilterPanel::sbtnFilterOtherClearClick() { resetAndRun(&TFilterPanel::resetOther); }

void TFilterPanel::bbtnClearAllFiltersClick()
{
    if (!m_main.dataModule())
        return;
    // The resets are called directly and not through resetAndRun, so the query runs once at the
    // end and not six times.
    resetGenres();
    resetStudios();
    resetActors();
    resetDirectors();
    resetVideo();
    resetOther();
    {
        // The scopes inside the resets have ended, so the flag is set again while the two text
        // fields change.
        const ResetScope scope(FilterResetInProgress);
        m_ebxCollectionMovieNameFilter->clear();
        m_ebxFilterOverview->clear();
    }
    m_main.RunCollectionQuery(true);
}

// --- text filters ----------------------------------------------------------------

void TFilterPanel::ebxCollectionMovieNameFilterChange()
{
    const QString text = m_ebxCollectionMovieNameFilter->text();
    // The new text is stored before the refilter is requested, so the step that follows finds it
    // in place. The clear button goes by the text as typed, without the upper-casing.
    if (TDataMod *dm = m_main.dataModule())
        dm->TitleFilterText = TextMatch::upperAZ(text);
    m_sbtnClearMovieTitleFilter->setEnabled(!text.isEmpty());
    m_main.RequestRefilter();
}

void TFilterPanel::sbtnClearMovieTitleFilterClick()
{
    m_ebxCollectionMovieNameFilter->clear();
    m_ebxCollectionMovieNameFilter->setFocus();
}

void TFilterPanel::showGeneralPage() { m_pcFilter->setCurrentWidget(m_tsFilterGeneral); }

void TFilterPanel::clearTitleFilter() { m_ebxCollectionMovieNameFilter->clear(); }

void TFilterPanel::focusTitleFilter() { m_ebxCollectionMovieNameFilter->setFocus(); }

QString TFilterPanel::titleFilterText() const { return m_ebxCollectionMovieNameFilter->text(); }

void TFilterPanel::ebxFilterOverviewChange()
{
    const QString text = m_ebxFilterOverview->text();
    // Kept in the panel and not in the data module; ScanOverviews passes it to the index later. It
    // is upper-cased because the index compares it with upper-cased overviews.
    m_overviewFilterText = TextMatch::upperAZ(text);
    m_sbtnFilterOverviewClear->setEnabled(!text.isEmpty());
    m_main.RequestRefilter();
}

void TFilterPanel::sbtnFilterOverviewClearClick()
{
    m_ebxFilterOverview->clear();
    m_main.RunCollectionQuery(true);
}

void TFilterPanel::ScanOverviews()
{
    // The index writes its matches into the data module, so without one there is nothing to scan
    // or fill.
    if (TDataMod *dm = m_main.dataModule())
        m_overviewIndex.ScanOverviews(*dm, m_overviewFilterText);
}

// True tells the caller that the key has been dealt with. The arrows move through the collection's
// records while the user stays in the text field; without a data module they do nothing but still
// count as handled.
bool TFilterPanel::ebxCollectionMovieNameFilterKeyDown(QKeyEvent *key)
{
    TDataMod *dm = m_main.dataModule();
    switch (key->key()) {
    case Qt::Key_Down:
        if (dm)
            dm->qryCollection().next();
        return true;
    case Qt::Key_Up:
        if (dm)
            dm->qryCollection().prior();
        return true;
    case Qt::Key_Escape:
        m_ebxCollectionMovieNameFilter->clear();
        return true;
    default:
        return false;
    }
}

// --- find boxes ------------------------------------------------------------------

void TFilterPanel::findBoxChange(FindBox &box)
{
    // Each change searches from the top again, so a longer text may stay on the current row or
    // move to another. An empty text or no match gives -1 and leaves the current row where it is.
    const int found = FindInList::findFirst(box.list->texts, box.edit->text());
    if (found >= 0)
        box.list->list->setCurrentRow(found);
}

void TFilterPanel::findBoxNext(FindBox &box)
{
    // The search wraps round but does not test the current row, so the message also appears when
    // that row is the only match, or when the field is empty.
    const int found = FindInList::findNext(box.list->texts, box.list->list->currentRow(), box.edit->text());
    if (found < 0) {
        Seam::showInformation(QStringLiteral("Not found."));
        return;
    }
    box.list->list->setCurrentRow(found);
}

void TFilterPanel::findBoxFirst(FindBox &box)
{
    // An emptied field finds nothing, so the current row of the list stays.
    box.edit->clear();
    box.edit->setFocus();
}

void TFilterPanel::findBoxEnter(FindBox &box)
{
    QListWidgetItem *item = box.list->list->currentItem();
    // The data module is tested before the toggle: rebuildAndRun would return without one and
    // leave a changed check that no clause reflects.
    if (!item || !m_main.dataModule())
        return;
    {
        // With the signals held back the toggle is not reported as a change, and the rebuild below
        // runs just once for it.
        const QSignalBlocker block(box.list->list);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // This is rebuildActors or rebuildDirectors, as set in the constructor.
    rebuildAndRun(box.rebuild);
}

// The actor and director pages share the findBox methods; the FindBox passed in tells them which
// field, list and rebuild to use.
void TFilterPanel::ebxFilterActorFindChange() { findBoxChange(m_actorFind); }
void TFilterPanel::sbtnFilterActorFindNextClick() { findBoxNext(m_actorFind); }
void TFilterPanel::sbtnFilterActorFindClearClick() { findBoxFirst(m_actorFind); }
void TFilterPanel::ebxFilterDirectorsFindChange() { findBoxChange(m_directorFind); }
void TFilterPanel::sbtnFilterDirectorsFindNextClick() { findBoxNext(m_directorFind); }
void TFilterPanel::sbtnFilterDirectorsFindClearClick() { findBoxFirst(m_directorFind); }
