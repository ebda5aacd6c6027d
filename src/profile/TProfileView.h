// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "AudioTracks.h"
#include "CoverHandOver.h"
#include "ProfileLock.h"
#include "ProfilePaneHosts.h"
#include "VideoFormats.h"
#include "database/CollectionRow.h"
#include "database/TCollectionQuery.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class CreditsTableModel;
class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QWidget;
class TDataMod;
class TLinkLabel;
class TProfileEditor;
class TReviewLoanLists;
class TReviewStars;
class IMainWindow;
class TCoverImagePane;
struct ProfileSummary;

// The profile view of the main window's right side: it fills the containers
// of the profile sheet (the information block, the feature, audio/video and
// overview sheets, the credits panel) with their controls and shows the
// current profile in them whenever the collection query's current row
// changes. It keeps the state the main window holds for the current profile.
//
// Created by the main window after its frame and the cover images pane; the
// controls belong to the frame's containers (hosts). Storage errors propagate (MovaraError) to the
// application's error handler.
class TProfileView : public QObject
{
    Q_OBJECT
public:
    TProfileView(IMainWindow &main, const ProfilePaneHosts &hosts, TCoverImagePane &covers);
    ~TProfileView() override;

    // Follows the data source of the collection query from now on.
    void attachDataModule(TDataMod *dataModule);

    // --- state of the current profile ---------------------------------------
    QString currentUpc() const { return m_currentUpc; }
    bool hasProfile() const { return m_hasProfile; }
    // The collection row on screen (all blank when there is none).
    const CollectionRow &currentRow() const { return m_row; }
    QString statusShortText() const { return m_statusShort; }
    QString statusLongText() const { return m_statusLong; }
    // The profile on screen may not be edited (set by SetContributionAllowed).
    bool ProfileLocked = true;
    // A profile is being edited (set by the editor): the pane belongs to the
    // row being edited, and closing the window asks first.
    bool ProfileEditing = false;
    // The audio tracks of the current profile; the grid is drawn from it.
    AudioTrackBuffer AudioTracks{};

    // The lock state of the profile on screen. The title list's double-click
    // opens the editor when currentProfileOpensEditor() and Personalize otherwise.
    ProfileLockState GetLockState() const;
    bool currentProfileOpensEditor() const;

    // --- display ----------------------------------------------------------
    void ShowReview(int level);
    void ShowDiscDetails(const CollectionRow &row);
    void ShowAudioTracks();
    void FitStatusText();
    // The natural width of the information block's right-hand part
    // (pnlGenInfoRight), which its layout rule centres in the spare room.
    int genInfoBlockWidth() const { return m_genInfoBlockWidth; }
    void SetContributionAllowed(bool allowed);
    void ShowProfilePane(bool visible);
    void UnlockCurrentProfile();

    // The same pane as the editor of the current profile, or of a new one.
    TProfileEditor &editor() { return *m_editor; }

    // The filmography dialogs (credits information) plug in here.
    std::function<void(int directorId, const QString &name)> directorFilmography;
    std::function<void(int actorId, const QString &fullName)> actorFilmography;

public Q_SLOTS:
    void dsCollectionDataChange();
    void mnuDVDUnlockClick();
    void lblContributorClick();
    void lblDirectorClick();
    void dbgCreditsCellClick(const QModelIndex &index);
    void pcInfoChange();
    void pnlCreditsResize();
    void pmActorsFormatFMLClick();
    void pmActorsFormatLFMClick();
    void cbxFormatFullFrameClick();
    void cbxFormatPanScanClick();
    void cbxFormatLetterboxClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The editor switches this pane's controls and reads them back.
    friend class TProfileEditor;

    void buildGenInfoView();
    void buildFeatures();
    void buildAudioVideo();
    void buildOverview();
    void buildCredits();
    void connectControls();
    void showGeneralInformation(const ProfileSummary &summary);
    void showLoanStatus(const ProfileSummary &summary);
    void showContributor(const ProfileSummary &summary);
    void showCredits();
    void handOverCoverImages();
    void showProfileSheet();
    void applyGenInfoViewRule();
    void setActorNameFormat(int format);
    VideoFormats videoBoxes() const;
    void setVideoBoxes(const VideoFormats &formats);

    // The collection query's change: the display, unless the same row of the
    // same run is on screen already (a refilter that kept the title).
    void followCurrentRow();

    IMainWindow &m_main;
    ProfilePaneHosts m_hosts;
    TCoverImagePane &m_covers;
    QPointer<TDataMod> m_dataMod;
    TCollectionQuery::RowKey m_shownRow;
    QString m_currentUpc;
    bool m_hasProfile = false;
    CollectionRow m_row;
    QString m_statusShort;
    QString m_statusLong;
    CoverHandOver m_coverHandOver;
    int m_genInfoBlockWidth = 0;
    bool m_paneShown = true;

    // General information block (tsGenInfoView).
    QWidget *m_tsGenInfoView = nullptr;
    QWidget *m_pnlGenInfoRight = nullptr;
    QFrame *m_bvlInfo = nullptr;
    QLabel *m_lblMovieTitle = nullptr;
    QLabel *m_lblGenre = nullptr;
    QLabel *m_lblStudio = nullptr;
    QLabel *m_lblUPC = nullptr;
    QLabel *m_lblProductionYear = nullptr;
    QLabel *m_lblCollectionNumber = nullptr;
    QLabel *m_lblRunningTime = nullptr;
    QLabel *m_imgDVDStatus = nullptr;
    QLabel *m_lblStatus = nullptr;
    QToolButton *m_sbtnSetStatus = nullptr;
    QLabel *m_lblRegion = nullptr;
    QLabel *m_lblMPAA = nullptr;
    QLabel *m_lblDVDReleaseDate = nullptr;
    QLabel *m_lblPurchaseDate = nullptr;
    TLinkLabel *m_lblContributor = nullptr;
    QLabel *m_lblCaseType = nullptr;
    TReviewStars *m_stars = nullptr;
    QToolButton *m_sbtnReview = nullptr;
    std::vector<QLabel *> m_fullWidthValues;   // stretch to the page's right edge
    std::vector<QLabel *> m_leftValues;        // end at the bevel
    std::vector<QLabel *> m_rightValues;       // end at the block's right edge

    // Features, audio/video and overview sheets.
    QGroupBox *m_gbxDiscExtras = nullptr;
    QGroupBox *m_gbxDiscFormats = nullptr;
    QGroupBox *m_gbxAudioFormats = nullptr;
    QGroupBox *m_gbxVideoFormats = nullptr;
    QGroupBox *m_gbxSubtitles = nullptr;
    QCheckBox *m_cbxFeatureSceneAccess = nullptr;
    QCheckBox *m_cbxFeatureCommentary = nullptr;
    QCheckBox *m_cbxFeatureProdNotes = nullptr;
    QCheckBox *m_cbxFeatureTrailer = nullptr;
    QCheckBox *m_cbxFeatureDeleted = nullptr;
    QCheckBox *m_cbxFeatureMakingOf = nullptr;
    QCheckBox *m_cbxFeatureGame = nullptr;
    QLabel *m_lblFeaturesOtherFeatures = nullptr;
    QLineEdit *m_ebxFeaturesOtherFeatures = nullptr;  // edit mode only
    QCheckBox *m_cbxFormatDualSided = nullptr;
    QCheckBox *m_cbxFormatDualLayer = nullptr;
    QCheckBox *m_cbxFormatFlipper = nullptr;
    QCheckBox *m_cbxFormatPanScan = nullptr;
    QCheckBox *m_cbxFormatFullFrame = nullptr;
    QCheckBox *m_cbxFormatLetterbox = nullptr;
    QCheckBox *m_cbxFormat16x9 = nullptr;
    QLineEdit *m_ebxInfoRatio = nullptr;
    std::array<QCheckBox *, 6> m_cbxSubtitles{};
    QTableWidget *m_sgAudioFormats = nullptr;
    QWidget *m_pnlAudioButtons = nullptr;               // edit mode only
    std::array<QToolButton *, 8> m_sbtnAudio{};
    QPlainTextEdit *m_mmoInfoOverview = nullptr;

    // Credits panel.
    QWidget *m_pnlCredits = nullptr;
    TLinkLabel *m_lblDirector = nullptr;
    QPushButton *m_bbtnDirectorEdit = nullptr;          // edit mode only
    QTableView *m_dbgCredits = nullptr;
    CreditsTableModel *m_credits = nullptr;
    QMenu *m_pmActors = nullptr;
    QAction *m_pmActorsFormatFML = nullptr;
    QAction *m_pmActorsFormatLFM = nullptr;

    QAction *m_mnuDVDUnlock = nullptr;
    std::unique_ptr<TReviewLoanLists> m_lists;
    // Last: it works on the controls above.
    std::unique_ptr<TProfileEditor> m_editor;
};
