// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "base/AppFolders.h"
#include "images/TCoverImagePane.h"
#include "profile/ProfilePaneHosts.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "widgets/IMainWindow.h"
#include "widgets/MainLayoutRules.h"

#include <QDateTime>
#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <vector>

class BackupCommands;
class CollectionListingCommands;
class DialUpSession;
class DvdCommands;
class MainMenu;
class OnlineCommands;
struct OptionsServices;
class ParentalSessionSwitch;
class QAction;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QWidget;
class TCollectionQueryThread;
class TCoverImagePane;
class TDataMod;
class TFilterPanel;
class TImageLoadThread;
class TProfileView;
class TQMSAdvertisement;
class TTitleList;
class TitleJump;
class TfrmSplash;
class TfrmTransport;

// The main window: the frame of the program, its settings in memory, the
// working folders, and the order of its first show, first activation and close.
// The browser fills the left pane, the profile view the right pane; both reach
// the window only through IMainWindow.
class TfrmMain : public QMainWindow, public IMainWindow
{
    Q_OBJECT
public:
    // Creation: reads the settings, creates the working folders and the frame.
    // settings may be given (tests); otherwise the default store is opened.
    explicit TfrmMain(const AppFolders &folders, std::unique_ptr<SettingsStore> settings = nullptr,
                      QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The data module is created after the main window (start-up order).
    void attachDataModule(TDataMod *dataModule);
    TDataMod *dataModule() const override { return m_dataMod; }
    QWidget *widget() override { return this; }
    void setSplash(TfrmSplash *splash) { m_splash = splash; }
    // The transfer window is created after the data module and released before it.
    void attachTransport(TfrmTransport *transport);
    TfrmTransport *transport() const { return m_transport; }
    // The "&Online" commands and the run's online state.
    OnlineCommands &online() { return *m_onlineCommands; }
    // The "&DVD" commands: add, remove, edit, personalize.
    DvdCommands &dvdCommands() { return *m_dvdCommands; }
    // The catalogue's backups: before bulk commands, at the end, the restore.
    BackupCommands &backupCommands() { return *m_backupCommands; }

    // Release of the main window: saves the layout when it is remembered.
    // Throws MovaraError when the settings cannot be written.
    void saveLayout();

    const AppFolders &folders() const override { return m_folders; }
    SettingsStore &settingsStore() override { return *m_settings; }
    AppSettings &settings() override { return m_values; }
    const AppSettings &settings() const override { return m_values; }
    void readAllSettings() override;
    int actorNameFormat() const override { return m_actorNameFormat; }
    // Also tells the lists that show actor names (actorNameFormatChanged).
    void setActorNameFormat(int format) override;
    QDateTime listLastReceived() const { return m_listLastReceived; }
    void setListLastReceived(const QDateTime &when) { m_listLastReceived = when; }
    const MainLayoutRules::DesignSizes &designSizes() const override { return m_design; }
    QStringList genreCodeList() const override { return m_genreCodes; }

    // --- the collection browser (TfrmMainCollection.cpp) --------------------
    // Builds the collection query from the sort order, the parental condition
    // and the filter clauses and runs it; with keepPosition the title list
    // stays on the same UPC when that row is still in the result. Updates both
    // counts and shows or hides the profile pane. Does nothing while the
    // filter panel resets a page. Throws MovaraError when the store rejects
    // the query; the hourglass is gone and the list follows the query again.
    void RunCollectionQuery(bool keepPosition) override;
    QString hiddenTitlesCondition() const override;
    void RequestRefilter() override;
    void setCounts(int total, int filtered) override;
    void clearTitleFilter() override;
    void focusTitleFilter() override;
    void focusTitleList() override;
    void showGeneralFilterPage() override;
    // Shutdown: waits for the query thread's end while handling events.
    void StopQueryThread();
    TCollectionQueryThread &queryThread() { return *m_queryThread; }
    TFilterPanel &filterPanel() { return *m_filterPanel; }
    TTitleList &titleList() { return *m_titleList; }
    ParentalSessionSwitch &parentalSession() { return *m_parentalSession; }
    // Double-click on a title: personalize a locked or corrupted profile,
    // edit any other.
    void EditOrPersonalizeCurrentProfile() override;
    // The filmography dialogs: an actor's titles (the actor filter list's
    // double-click, the credits grid) and a director's (the director link).
    void ShowActorCredits(int actorId, const QString &name) override;
    void ShowDirectorCredits(int directorId, const QString &name) override;
    // An exact match of the UPC.
    void JumpToTitle(const QString &upc) override;

    // The cover loader, alive from creation to release; stopped at shutdown.
    TImageLoadThread &imageThread() { return *m_imageThread; }
    TCoverImagePane &coverImages() { return *m_coverImages; }
    // The profile view of the right pane; shown exactly when the filtered
    // title list holds a title.
    TProfileView &profileView() { return *m_profileView; }
    void ShowProfilePane(bool visible) override;
    void HandOverCoverImages(const QString &prefix, bool newRequest) override;

    QAction *command(const QString &name) const override;
    MainMenu &mainMenu() { return *m_menu; }

    // The run's dial-up state: dials at the first show or when the service is
    // first needed, and offers to hang up at close.
    DialUpSession &dialUp() { return *m_dialUp; }
    // What the Options dialog uses of the online profiles and the dial-up session.
    OptionsServices optionsServices();

    bool firstActivationDone() const { return m_activated; }

public Q_SLOTS:
    void mnuFileExitClick();
    void mnuReportsDVDListingClick();
    void mnuSpecialDVDDefClick();
    void mnuHelpAboutClick();
    void mnuToolsOptionsClick();

Q_SIGNALS:
    // Every actor name is to be recalculated (the actor filter list rebuilt).
    void actorNameFormatChanged(int format);
    // The cover loader's side of HandOverCoverImages.
    void coverImagesHandedOver(const QString &prefix, bool newRequest);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFrame();
    QWidget *buildLeftPane();
    QWidget *buildRightPane();
    QWidget *buildProfileSheet();
    void connectCommands();
    void buildBrowser();
    void RefilterStep();
    void firstShow();
    void firstActivation();
    struct PaneSizes
    {
        int leftWidth;
        int filterHeight;
    };
    PaneSizes restoreLayout();
    void setPaneSizes(const PaneSizes &panes);
    void fixLeastSize(int leftWidth);
    void fitDesignSizes();
    void applyLeftPaneRule();
    void applyRightPaneRule();
    void applySecondRightRule();
    void applyInfoPagesRule(bool force);
    void applyAdvertisementRule();
    bool closeQuery();

    std::unique_ptr<TImageLoadThread> m_imageThread;
    TCoverImagePane *m_coverImages = nullptr;
    AppFolders m_folders;
    std::unique_ptr<SettingsStore> m_settings;
    AppSettings m_values;
    QDateTime m_listLastReceived;
    int m_actorNameFormat = 0;
    QStringList m_genreCodes;
    MainLayoutRules::DesignSizes m_design;
    std::unique_ptr<MainMenu> m_menu;
    std::unique_ptr<TProfileView> m_profileView;
    CollectionListingCommands *m_listingCommands = nullptr;  // child object
    OnlineCommands *m_onlineCommands = nullptr;              // child object
    DvdCommands *m_dvdCommands = nullptr;                    // child object
    BackupCommands *m_backupCommands = nullptr;              // child object
    TfrmTransport *m_transport = nullptr;
    TDataMod *m_dataMod = nullptr;
    TfrmSplash *m_splash = nullptr;
    std::unique_ptr<DialUpSession> m_dialUp;
    bool m_shown = false;
    bool m_activated = false;
    int m_lastInfoBigPicHeight = -1;
    // The left pane's width as the user set it (or as restored); a wide
    // window may show it wider (MainLayoutRules::leftPaneWidth).
    int m_chosenLeftWidth = 224;

    // Frame containers the panes fill, handed to them at their creation.
    ProfilePaneHosts m_profileHosts;
    TCoverImagePane::Hosts m_coverHosts;
    QWidget *m_pnlCollectionView = nullptr;
    QLabel *m_lblTotalDVDs = nullptr;
    QLabel *m_lblFilteredDVDs = nullptr;

    // Frame controls the layout rules move.
    QWidget *m_pnlLeft = nullptr;
    QWidget *m_pnlRight = nullptr;
    QSplitter *m_spltLeftRight = nullptr;
    QSplitter *m_spltInfoCollectionList = nullptr;
    QWidget *m_pnlAdvertisement = nullptr;
    TQMSAdvertisement *m_qadAdvertisement = nullptr;
    QWidget *m_pnlMovieFilters = nullptr;
    QStackedWidget *m_pcInfoBigPic = nullptr;
    QWidget *m_tsInfo = nullptr;
    QWidget *m_tsBigPic = nullptr;
    QTabWidget *m_pcInfo = nullptr;
    QWidget *m_tsCredits = nullptr;
    QWidget *m_pnlSecondRight = nullptr;
    QWidget *m_pnlCredits = nullptr;
    QWidget *m_gbxInfo = nullptr;
    QTabWidget *m_pcInfo1 = nullptr;
    QWidget *m_tsAudioVideo = nullptr;
    QWidget *m_tsOverview = nullptr;
    QWidget *m_pnlAudioVideo = nullptr;
    QWidget *m_mmoInfoOverview = nullptr;
    QWidget *m_pnlInfo2 = nullptr;
    QWidget *m_pnlInfo3 = nullptr;
    QWidget *m_pnlEditOKCancel = nullptr;

    TFilterPanel *m_filterPanel = nullptr;
    TTitleList *m_titleList = nullptr;
    ParentalSessionSwitch *m_parentalSession = nullptr;
    std::unique_ptr<TitleJump> m_titleJump;
    // Last, so it is stopped before anything its step uses goes away.
    std::unique_ptr<TCollectionQueryThread> m_queryThread;
};
