// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "FilterClauses.h"
#include "OverviewIndex.h"

#include <QObject>
#include <QStringList>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;
class IMainWindow;
class TTabRows;

// The filter pages `pcFilter` above the title list: the title and overview
// filters of the page "General" and the six pages whose choices become the
// clause lists of the data module. Every change on a page rebuilds its clause
// list and reruns the collection query keeping the position; the two text
// filters only post a refilter request.
//
// Owned by the main window (as a child object); its controls live in
// `host` (pnlMovieFilters). Main thread only.
class TFilterPanel : public QObject
{
    Q_OBJECT
public:
    TFilterPanel(IMainWindow &main, QWidget *host);

    // First activation: the studio list, once.
    void FillStudios();
    // The actor name format changed: the actor list shows the new names and
    // keeps its checks.
    void RefillActorsForNameFormat();
    // Rebuilds the overview match list for the overview filter text.
    // Throws MovaraError when the overviews cannot be read.
    void ScanOverviews();
    QString overviewFilterText() const { return m_overviewFilterText; }

    QTabWidget *pcFilter() const { return m_pcFilter; }
    // The tabs of pcFilter, on several rows.
    TTabRows *pcFilterTabs() const { return m_pcFilterTabs; }
    // The height that shows the tab rows and every page whole at this width.
    int wholeHeight(int width) const;
    void showGeneralPage();
    // The title filter box: emptied (which posts a refilter) or given the focus.
    void clearTitleFilter();
    void focusTitleFilter();
    QString titleFilterText() const;

    // Set while a page is reset: the collection query is not rerun for each
    // control the reset changes, only once at its end.
    bool FilterResetInProgress = false;

public Q_SLOTS:
    void pcFilterChange(int index);

    void ebxCollectionMovieNameFilterChange();
    void sbtnClearMovieTitleFilterClick();
    void ebxFilterOverviewChange();
    void sbtnFilterOverviewClearClick();
    void bbtnClearAllFiltersClick();

    void clbFilterGenresClickCheck();
    void rbFilterGenreAndClick();
    void rbFilterGenreOrClick();
    void sbtnGenreFilterClearClick();

    void clbFilterActorsClickCheck();
    void rbFilterActorsAndClick();
    void rbFilterActorsOrClick();
    void sbtnActorsFilterClearClick();
    void clbFilterActorsDblClick();
    void ebxFilterActorFindChange();
    void sbtnFilterActorFindNextClick();
    void sbtnFilterActorFindClearClick();

    void clbFilterDirectorsClickCheck();
    void rbFilterDirectorsOrClick();
    void rbFilterDirectorsClearClick();
    void ebxFilterDirectorsFindChange();
    void sbtnFilterDirectorsFindNextClick();
    void sbtnFilterDirectorsFindClearClick();

    void clbFilterStudiosClickCheck();
    void rbFilterStudioAndClick();
    void rbFilterStudioOrClick();
    void sbtnStudioFilterClearClick();

    void cbxVideoFilterPanScanClick();
    void cbxVideoFilterFullFrameClick();
    void cbxVideoFilterWidescreenClick();
    void cbxVideoFilter16X9Click();
    void rbFilterVideoAndClick();
    void rbFilterVideoOrClick();
    void sbtnFilterVideoClearClick();

    void rgOtherFilterLoanedClick();
    void rbFilterOtherAndClick();
    void rbFilterOtherOrClick();
    void cbOtherFilterRatingComparitorChange();
    void cbOtherFilterRatingLevelChange();
    void cbOtherFilterReviewComparitorChange();
    void cbOtherFilterReviewLevelChange();
    void sbtnFilterOtherClearClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A check list with the IDs (or codes) of its entries at the same positions.
    struct CheckList
    {
        QListWidget *list = nullptr;
        std::vector<int> ids;
        QStringList texts;
    };
    // A find box under a check list.
    struct FindBox
    {
        QLineEdit *edit = nullptr;
        CheckList *list = nullptr;
        void (TFilterPanel::*rebuild)() = nullptr;
    };

    // Page building (TFilterPanelPages.cpp).
    void buildPages(QWidget *host);
    QWidget *buildGeneralPage();
    QWidget *buildCheckListPage(const char *pageName, CheckList &list, const char *listName, QLineEdit **findEdit,
                                const char *findName, const char *findNextName, const char *findFirstName,
                                QRadioButton **andButton, const char *andName, QRadioButton **orButton,
                                const char *orName, QAbstractButton **clearButton, const char *clearName);
    QWidget *buildVideoPage();
    QWidget *buildOtherPage();
    QWidget *bottomBar(QWidget *page, QRadioButton **andButton, const char *andName, QRadioButton **orButton,
                       const char *orName, QAbstractButton **clearButton, const char *clearName);
    void connectControls();
    void applyGeneralLayout();
    void applyOtherLayout();

    // Lists.
    void fill(CheckList &list, const std::vector<std::pair<int, QString>> &entries);
    template<typename Row>
    void fillPeople(CheckList &list, const std::vector<Row> &rows);
    void fillActors();
    void fillDirectors();
    static std::vector<int> checkedIds(const CheckList &list);

    // Clause builders.
    void rebuildGenres();
    void rebuildStudios();
    void rebuildActors();
    void rebuildDirectors();
    void rebuildVideo();
    void rebuildOther();
    void rebuildAndRun(void (TFilterPanel::*rebuild)());
    FilterClauses::OtherCriteria otherCriteria() const;

    // Page resets; each holds FilterResetInProgress while it runs.
    void resetGenres();
    void resetStudios();
    void resetActors();
    void resetDirectors();
    void resetVideo();
    void resetOther();
    void resetAndRun(void (TFilterPanel::*reset)());
    static void uncheckAll(CheckList &list);

    // Find boxes and keys.
    void findBoxChange(FindBox &box);
    void findBoxNext(FindBox &box);
    void findBoxFirst(FindBox &box);
    void findBoxEnter(FindBox &box);
    bool ebxCollectionMovieNameFilterKeyDown(QKeyEvent *key);

    IMainWindow &m_main;
    OverviewIndex m_overviewIndex;
    QString m_overviewFilterText;

    QTabWidget *m_pcFilter = nullptr;
    TTabRows *m_pcFilterTabs = nullptr;

    QWidget *m_tsFilterGeneral = nullptr;
    QGroupBox *m_gbxFilterTitle = nullptr;
    QLineEdit *m_ebxCollectionMovieNameFilter = nullptr;
    QToolButton *m_sbtnClearMovieTitleFilter = nullptr;
    QGroupBox *m_gbxFilterOverview = nullptr;
    QLineEdit *m_ebxFilterOverview = nullptr;
    QToolButton *m_sbtnFilterOverviewClear = nullptr;
    QWidget *m_bvlFilterGeneral = nullptr;
    QPushButton *m_bbtnClearAllFilters = nullptr;

    QWidget *m_tsFilterGenres = nullptr;
    CheckList m_genres;
    QRadioButton *m_rbFilterGenreAnd = nullptr;
    QRadioButton *m_rbFilterGenreOr = nullptr;
    QAbstractButton *m_sbtnGenreFilterClear = nullptr;

    QWidget *m_tsFilterActors = nullptr;
    CheckList m_actors;
    QLineEdit *m_ebxFilterActorFind = nullptr;
    QRadioButton *m_rbFilterActorsAnd = nullptr;
    QRadioButton *m_rbFilterActorsOr = nullptr;
    QAbstractButton *m_sbtnActorsFilterClear = nullptr;
    FindBox m_actorFind;

    QWidget *m_tsFilterDirectors = nullptr;
    CheckList m_directors;
    QLineEdit *m_ebxFilterDirectorsFind = nullptr;
    QRadioButton *m_rbFilterDirectorsOr = nullptr;
    QAbstractButton *m_rbFilterDirectorsClear = nullptr;
    FindBox m_directorFind;

    QWidget *m_tsFilterStudio = nullptr;
    CheckList m_studios;
    QRadioButton *m_rbFilterStudioAnd = nullptr;
    QRadioButton *m_rbFilterStudioOr = nullptr;
    QAbstractButton *m_sbtnStudioFilterClear = nullptr;

    QWidget *m_tsFilterVideo = nullptr;
    QCheckBox *m_cbxVideoFilterPanScan = nullptr;
    QCheckBox *m_cbxVideoFilterFullFrame = nullptr;
    QCheckBox *m_cbxVideoFilterWidescreen = nullptr;
    QCheckBox *m_cbxVideoFilter16X9 = nullptr;
    QRadioButton *m_rbFilterVideoAnd = nullptr;
    QRadioButton *m_rbFilterVideoOr = nullptr;
    QAbstractButton *m_sbtnFilterVideoClear = nullptr;

    QWidget *m_tsFilterOther = nullptr;
    QWidget *m_pnlFilterOther = nullptr;
    QGroupBox *m_rgOtherFilterLoaned = nullptr;
    QButtonGroup *m_loanedChoices = nullptr;
    QGroupBox *m_gbxOtherFilterRating = nullptr;
    QComboBox *m_cbOtherFilterRatingComparitor = nullptr;
    QComboBox *m_cbOtherFilterRatingLevel = nullptr;
    QGroupBox *m_gbxOtherFilterReview = nullptr;
    QComboBox *m_cbOtherFilterReviewComparitor = nullptr;
    QComboBox *m_cbOtherFilterReviewLevel = nullptr;
    QRadioButton *m_rbFilterOtherAnd = nullptr;
    QRadioButton *m_rbFilterOtherOr = nullptr;
    QAbstractButton *m_sbtnFilterOtherClear = nullptr;
};
