// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TfrmMain: creation, first show, first activation, close and release.
#include "TfrmMain.h"

#include "BackupCommands.h"
#include "CollectionListingCommands.h"
#include "DvdCommands.h"
#include "ForeignCatalogueCommands.h"
#include "MainMenu.h"
#include "OnlineCommands.h"
#include "TfrmSplash.h"
#include "advert/TQMSAdvertisement.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "base/WaitWithoutUserInput.h"
#include "browser/ParentalSessionSwitch.h"
#include "browser/TCollectionQueryThread.h"
#include "browser/TFilterPanel.h"
#include "browser/TTitleList.h"
#include "database/TDataMod.h"
#include "database/Vocabulary.h"
#include "dialup/DialUpSession.h"
#include "images/TCoverImagePane.h"
#include "images/TImageLoadThread.h"
#include "people/TitleJump.h"
#include "profile/TProfileView.h"
#include "settings/SettingsStore.h"
#include "settings/WindowLayoutSettings.h"
#include "widgets/ScreenCentre.h"
#include "widgets/WindowCommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QCloseEvent>
#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

// Runs the main window's life from creation to close. The constructor reads the settings before it
// builds the frame, cover pane, browser, commands and profile view, since the later parts use the
// earlier ones. The data module and the transport are attached afterwards and detached with null
// before they are released. The first show dials, and the first activation restores the layout,
// because panes can be sized only once they are laid out. Closing passes through closeQuery, which
// may refuse; the threads are then told to end, and saveLayout is called separately during
// shutdown.
TfrmMain::TfrmMain(const AppFolders &folders, std::unique_ptr<SettingsStore> settings, QWidget *parent)
    : QMainWindow(parent), m_imageThread(std::make_unique<TImageLoadThread>()), m_folders(folders),
      m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("frmMain"));
    // The callback captures this window, so the thread has to be stopped before the members that
    // RefilterStep uses go away.
    m_queryThread = std::make_unique<TCollectionQueryThread>(this, [this] { RefilterStep(); });
    setWindowTitle(QStringLiteral("Quillmark Software Movara"));
    // The build steps below start from this size; the smaller opening size is set only after they
    // are done.
    resize(801, 661);

    // A store handed in by the caller wins. The default one is opened from m_folders, which the
    // initialiser list has already filled.
    if (!m_settings)
        m_settings = SettingsStore::openDefault(m_folders);
    m_listLastReceived = readListLastReceived(*m_settings);
    readAllSettings();
    // The choice is worked out from m_values whenever the session asks, so later changes to the
    // settings count without building the session again.
    m_dialUp = std::make_unique<DialUpSession>([this] { return dialUpChoiceFrom(m_values, *m_settings); });
    Seam::random().seed(quint32(Seam::now().toMSecsSinceEpoch()));
    // Only 1 selects the second format; 0, 2 or a negative value all become 0, as in
    // setActorNameFormat.
    m_actorNameFormat = m_values.defaultANF == 1 ? 1 : 0;
    // Leaves out the first entry of the vocabulary's genre list, so index 0 here is index 1 there.
    m_genreCodes = Vocabulary::GenreNames().mid(1);

    m_folders.createWorkingFolders();

    buildFrame();
    m_coverImages = new TCoverImagePane(m_coverHosts, *m_imageThread, this);
    buildBrowser();
    // Needs the menu and the parental session switch to exist, so it must stay after the frame and
    // the browser are built.
    connectCommands();
    new WindowCommandKeys(this, [this] { return m_menu->commandActions(); });
    // Takes the cover pane by reference, so the pane must have been created before this.
    m_profileView = std::make_unique<TProfileView>(*this, m_profileHosts, *m_coverImages);
    fitDesignSizes();
    m_profileView->actorFilmography = [this](int id, const QString &name) { ShowActorCredits(id, name); };
    m_profileView->directorFilmography = [this](int id, const QString &name) { ShowDirectorCredits(id, name); };
    connect(this, &TfrmMain::coverImagesHandedOver, m_coverImages, &TCoverImagePane::HandOverImagePrefix);
    connect(this, &TfrmMain::actorNameFormatChanged, m_filterPanel, &TFilterPanel::RefillActorsForNameFormat);

    m_pcInfo->setCurrentIndex(0);
    m_pnlInfo2->hide();
    m_pnlInfo3->hide();
    resize(740, 580);
    // Centres the window with its new size. On a free area of 1920 by 1040 starting at 0,0 the
    // centre is 959,519, and a 740 by 580 window goes to 589,229.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    m_pcInfoBigPic->setCurrentWidget(m_tsInfo);
}

TfrmMain::~TfrmMain()
{
    // Steps the threads have handed over still run on this window.
    StopQueryThread();
    // In a normal run runMovara has already stopped both threads, so both calls must bear being
    // repeated. They matter here for a window released without runMovara.
    m_imageThread->Stop();
}

void TfrmMain::setActorNameFormat(int format)
{
    m_actorNameFormat = format == 1 ? 1 : 0;
    if (m_dataMod)
        m_dataMod->setActorNameFormat(CalculatedNames::formatFromSetting(m_actorNameFormat));
    // Sent after the data module has the new format, so a list that refills on the signal gets
    // names in that format. It is sent even when the format stays the same.
    Q_EMIT actorNameFormatChanged(m_actorNameFormat);
}

void TfrmMain::ShowProfilePane(bool visible) { m_profileView->ShowProfilePane(visible); }

void TfrmMain::HandOverCoverImages(const QString &prefix, bool newRequest)
{
    Q_EMIT coverImagesHandedOver(prefix, newRequest);
}

void TfrmMain::attachDataModule(TDataMod *dataModule)
{
    m_dataMod = dataModule;
    // With a null module the list lets go of its query, which belongs to the module and would
    // otherwise dangle once the module is released.
    m_titleList->setQuery(m_dataMod ? &m_dataMod->qryCollection() : nullptr);
    if (m_dataMod) {
        // A module attached late has missed the settings read in the constructor, so they are
        // handed to it now.
        m_dataMod->setShowYearInTitleList(m_values.showYearInTitleList);
        m_dataMod->setActorNameFormat(CalculatedNames::formatFromSetting(m_actorNameFormat));
    }
    m_profileView->attachDataModule(m_dataMod);
}

void TfrmMain::attachTransport(TfrmTransport *transport)
{
    m_transport = transport;
    // Null only clears the pointer. A real transport is also given its source for the service
    // address, which needs the commands made in connectCommands.
    if (m_transport)
        m_onlineCommands->attachTransport(*m_transport);
}

void TfrmMain::readAllSettings()
{
    // The leading :: picks the free function, which this method's own name would hide. The whole
    // of m_values is replaced, so changes held only in memory are lost.
    m_values = ::readAllSettings(*m_settings).settings;
    if (m_dataMod)
        m_dataMod->setShowYearInTitleList(m_values.showYearInTitleList);
}

QAction *TfrmMain::command(const QString &name) const { return m_menu->action(name); }

void TfrmMain::connectCommands()
{
    // Commands whose windows are not part of the program yet stay disabled.
    for (QAction *a : m_menu->commandActions())
        a->setEnabled(false);
    // Enables one menu command and connects it to its slot. The action is used without a check, so
    // the name must be one the menu knows.
    const auto live = [this](const char *name, auto *receiver, auto slot) {
        QAction *action = command(QLatin1String(name));
        action->setEnabled(true);
        connect(action, &QAction::triggered, receiver, slot);
    };
    live("mnuFileExit", this, &TfrmMain::mnuFileExitClick);
    m_backupCommands = new BackupCommands(*this);
    live("mnuFileRestoreBackup", m_backupCommands, &BackupCommands::mnuFileRestoreBackupClick);
    live("mnuReportsDVDListing", this, &TfrmMain::mnuReportsDVDListingClick);
    live("mnuSpecialDVDDef", this, &TfrmMain::mnuSpecialDVDDefClick);
    live("mnuHelpAbout", this, &TfrmMain::mnuHelpAboutClick);
    live("mnuToolsOptions", this, &TfrmMain::mnuToolsOptionsClick);

    m_listingCommands = new CollectionListingCommands(*this);
    live("mnuListingExportCollectionListing", m_listingCommands,
         &CollectionListingCommands::mnuListingExportCollectionListingClick);
    live("mnuListingImportCollectionListing", m_listingCommands,
         &CollectionListingCommands::mnuListingImportCollectionListingClick);
    // Both import entries lead to the same slot.
    live("mnuListingImportCollectionListingRefresh", m_listingCommands,
         &CollectionListingCommands::mnuListingImportCollectionListingClick);
    auto *foreign = new ForeignCatalogueCommands(*this);
    live("mnuListingImportForeign", foreign, &ForeignCatalogueCommands::mnuListingImportForeignClick);
    live("mnuListingExportCsv", foreign, &ForeignCatalogueCommands::mnuListingExportCsvClick);
    live("mnuListingExportWebPage", foreign, &ForeignCatalogueCommands::mnuListingExportWebPageClick);
    m_onlineCommands = new OnlineCommands(*this);
    live("mnuOnlineDVDProfiles", m_onlineCommands, &OnlineCommands::mnuOnlineDVDProfilesClick);
    live("mnuOnlineRefreshDVD", m_onlineCommands, &OnlineCommands::mnuOnlineRefreshDVDClick);
    live("mnuOnlineRefreshUpdatedProfiles", m_onlineCommands, &OnlineCommands::mnuOnlineRefreshUpdatedProfilesClick);
    live("mnuOnlineUpdateTables", m_onlineCommands, &OnlineCommands::mnuOnlineUpdateTablesClick);
    live("mnuOnlineContributeDVD", m_onlineCommands, &OnlineCommands::mnuOnlineContributeDVDClick);
    live("mnuOnlineQMSWebMainSite", m_onlineCommands, &OnlineCommands::mnuOnlineQMSWebMainSiteClick);
    live("mnuOnlineQMSWebMovaraPage", m_onlineCommands, &OnlineCommands::mnuOnlineQMSWebMovaraPageClick);
    live("mnuOnlineQMSWebSubmitBugEnh", m_onlineCommands, &OnlineCommands::mnuOnlineQMSWebSubmitBugEnhClick);
    live("mnuOnlineOtherIMDBThis", m_onlineCommands, &OnlineCommands::mnuOnlineOtherIMDBThisClick);
    live("mnuToolsPCEnableDisable", m_parentalSession, &ParentalSessionSwitch::mnuToolsPCEnableDisableClick);
    m_dvdCommands = new DvdCommands(*this);
    live("mnuDVDAdd", m_dvdCommands, &DvdCommands::mnuDVDAddClick);
    live("mnuDVDRemove", m_dvdCommands, &DvdCommands::mnuDVDRemoveClick);
    live("mnuDVDEdit", m_dvdCommands, &DvdCommands::mnuDVDEditClick);
    live("mnuDVDPersonalize", m_dvdCommands, &DvdCommands::mnuDVDPersonalizeClick);
}

// Goes through close() and so through closeEvent, which gives the menu command the same questions
// and refusals as the close box.
void TfrmMain::mnuFileExitClick() { close(); }

bool TfrmMain::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && !m_activated) {
        // Set before the call, because firstActivation delivers posted events and a nested
        // activation must not start it again.
        m_activated = true;
        firstActivation();
    }
    return QMainWindow::event(e);
}

void TfrmMain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        firstShow();
    }
}

void TfrmMain::firstShow()
{
    // This runs inside runMovara's show() call, while the splash window is still set. The
    // callbacks test m_splash at each call because runMovara clears it soon afterwards, and tests
    // or other callers may set none.
    m_dialUp->DialAtStart({[this](const QString &entry) {
                               if (m_splash)
                                   m_splash->showConnecting(entry);
                           },
                           [this] {
                               if (m_splash)
                                   m_splash->hideConnecting();
                           }});
}

void TfrmMain::firstActivation()
{
    // Places the window itself at once, but only returns the pane sizes, which have to wait until
    // the panes are shown and laid out.
    const PaneSizes panes = restoreLayout();
    m_pnlLeft->show();
    m_pnlRight->show();
    // The splitters can only size panes that are shown and laid out; their
    // handles between the panes count towards the least size.
    for (QSplitter *splitter : {m_spltLeftRight, m_spltInfoCollectionList})
        QCoreApplication::sendPostedEvents(splitter, QEvent::LayoutRequest);
    layout()->activate();
    // The least size is fixed before the panes are sized, and the layout rules follow last because
    // they work from the resulting sizes.
    fixLeastSize(panes.leftWidth);
    setPaneSizes(panes);
    applyRightPaneRule();
    applySecondRightRule();
    // The session starts with parental control on exactly when a password is set.
    m_parentalSession->SetSessionParentalControl(!m_values.pcPassword.isEmpty());
    // The module may be missing or closed if opening it failed, since start-up goes on after such
    // an error; the studio list is then left unfilled.
    if (m_dataMod && m_dataMod->stage() != TDataMod::Stage::Closed)
        m_filterPanel->FillStudios();
    m_titleList->grid()->setFocus();
    // A refused advertisement file ends the first activation here, with its message.
    m_qadAdvertisement->setAdvertisementFile(m_folders.advertisement);
    m_qadAdvertisement->setThreadSuspended(false);
    if (m_pcInfo1)
        m_pcInfo1->setCurrentIndex(0);
}

void TfrmMain::fixLeastSize(int leftWidth)
{
    // The layout rules size panes after the window's size; what they give at a
    // large size must not keep the window from being made small again. The
    // least size holds the filter pages whole, though the user may drag them
    // down to their own least height afterwards.
    const int filtersLeast = m_pnlMovieFilters->minimumHeight();
    // Raised only while the least size is measured. With an own minimum of 120 and a whole height
    // of 300, the measurement uses 300, and 120 is put back at the end.
    m_pnlMovieFilters->setMinimumHeight(std::max(filtersLeast, m_filterPanel->wholeHeight(leftWidth)));
    // A null receiver delivers the waiting layout requests of all widgets, so the new minimum has
    // reached the outer layouts before they are measured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    // The menu bar, toolbar and status bar take what they take now, which
    // can be more than the frame's own least size counts for them.
    const QSize bars = size() - centralWidget()->size();
    // Takes the larger value in each direction. A layout minimum of 620 by 450 and a central hint
    // of 600 by 400 with bars of 0 by 70 give 620 by 470.
    const QSize least = layout()->minimumSize().expandedTo(centralWidget()->minimumSizeHint() + bars);
    // From now on the frame's layout leaves the least size alone.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(least);
    m_pnlMovieFilters->setMinimumHeight(filtersLeast);
}

TfrmMain::PaneSizes TfrmMain::restoreLayout()
{
    // These sizes are used when the position is not remembered, and otherwise go into the current
    // layout passed to the settings reader.
    PaneSizes panes{224, 199};
    if (!m_values.rememberPosition)
        return panes;
    // The order is state, top, left, so y() stands before x().
    const WindowLayout current{0, y(), x(), width(), height(), panes.leftWidth, panes.filterHeight};
    const WindowLayout stored = fitWindowLayout(readWindowLayout(*m_settings, current), availableScreenAreas());
    // State 2 is maximized, 1 minimized, and any other value normal. The stored rectangle is
    // applied only in the normal state, while the pane sizes are returned for all three.
    if (stored.state == 2) {
        setWindowState(Qt::WindowMaximized);
    } else if (stored.state == 1) {
        setWindowState(Qt::WindowMinimized);
    } else {
        setWindowState(Qt::WindowNoState);
        move(stored.left, stored.top);
        resize(stored.width, stored.height);
    }
    return PaneSizes{stored.leftPanelWidth, stored.filterPanelHeight};
}

void TfrmMain::setPaneSizes(const PaneSizes &panes)
{
    // Gives the first pane its size and the second the rest without the handle. With a width of
    // 740, a handle of 5 and a first size of 224, the second gets 511; a first size beyond the
    // total leaves it 0.
    const auto split = [](QSplitter *splitter, int first) {
        const int extent = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
        const int total = extent - splitter->handleWidth();
        splitter->setSizes({first, std::max(0, total - first)});
    };
    // Keeps the width as asked for, before the layout rule may widen the pane, so that saveLayout
    // can tell the two apart.
    m_chosenLeftWidth = panes.leftWidth;
    split(m_spltLeftRight, MainLayoutRules::leftPaneWidth(panes.leftWidth, m_spltLeftRight->width()));
    split(m_spltInfoCollectionList, panes.filterHeight);
}

void TfrmMain::saveLayout()
{
    if (!m_values.rememberPosition)
        return;
    WindowLayout layout;
    layout.state = windowStateCode(windowState());
    layout.top = y();
    layout.left = x();
    layout.width = width();
    layout.height = height();
    // The width the user chose, not what a wide window added to it.
    layout.leftPanelWidth = std::min(m_pnlLeft->width(), m_chosenLeftWidth);
    layout.filterPanelHeight = m_pnlMovieFilters->height();
    writeWindowLayout(*m_settings, layout);
}

void TfrmMain::closeEvent(QCloseEvent *e)
{
    // The window system's close box still works while a transfer or another
    // wait runs underneath; that work must end first.
    if (waitingWithoutUserInput() || !closeQuery()) {
        e->ignore();
        return;
    }
    // Reached only when the close is certain. The waiting for both threads to end happens later,
    // in runMovara or the destructor.
    m_queryThread->Terminate();
    m_imageThread->TellToStop();
    e->accept();
}

bool TfrmMain::closeQuery()
{
    if (m_profileView->ProfileEditing) {
        // Answering no refuses the close with the edit and its transaction untouched. Answering
        // yes rolls back a transaction that is still open.
        if (!Seam::confirm(QStringLiteral("Abandon changes to this profile?")))
            return false;
        if (m_dataMod && m_dataMod->inTransaction())
            m_dataMod->rollback();
    }
    // Placed after the only question that can refuse the close, so a window that stays open keeps
    // its connection and its running advertisement.
    m_dialUp->OfferHangUp();
    m_qadAdvertisement->Stop();
    return true;
}
