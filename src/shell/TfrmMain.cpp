// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TfrmMain: creation, first show, first activation, close and release.
#include "TfrmMain.h"

#include "MainMenu.h"
#include "MovaraError.h"
#include "Seam.h"
#include "SettingsStore.h"
#include "TfrmSplash.h"
#include "WindowLayoutSettings.h"
#include "browser/ParentalSessionSwitch.h"
#include "browser/TCollectionQueryThread.h"
#include "browser/TFilterPanel.h"
#include "browser/TTitleList.h"
#include "database/TDataMod.h"
#include "database/Vocabulary.h"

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

TfrmMain::TfrmMain(const AppFolders &folders, std::unique_ptr<SettingsStore> settings, QWidget *parent)
    : QMainWindow(parent), m_folders(folders), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("frmMain"));
    m_queryThread = std::make_unique<TCollectionQueryThread>(this, [this] { RefilterStep(); });
    setWindowTitle(QStringLiteral("Quillmark Software Movara"));
    resize(801, 661);

    if (!m_settings)
        m_settings = SettingsStore::openDefault(m_folders);
    m_listLastReceived = readListLastReceived(*m_settings);
    readAllSettings();
    Seam::random().seed(quint32(Seam::now().toMSecsSinceEpoch()));
    m_actorNameFormat = m_values.defaultANF == 1 ? 1 : 0;
    m_genreCodes = Vocabulary::GenreNames().mid(1);

    m_folders.createWorkingFolders();

    buildFrame();
    buildBrowser();
    connectCommands();

    m_pcInfo->setCurrentIndex(0);
    m_pnlInfo2->hide();
    m_pnlInfo3->hide();
    resize(740, 580);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    m_pcInfoBigPic->setCurrentWidget(m_tsInfo);
}

TfrmMain::~TfrmMain() { StopQueryThread(); }

void TfrmMain::attachDataModule(TDataMod *dataModule)
{
    m_dataMod = dataModule;
    m_titleList->setQuery(m_dataMod ? &m_dataMod->qryCollection() : nullptr);
    if (m_dataMod) {
        m_dataMod->setShowYearInTitleList(m_values.showYearInTitleList);
        m_dataMod->setActorNameFormat(CalculatedNames::formatFromSetting(m_actorNameFormat));
    }
}

void TfrmMain::readAllSettings()
{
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
    command(QStringLiteral("mnuFileExit"))->setEnabled(true);
    connect(command(QStringLiteral("mnuFileExit")), &QAction::triggered, this, &TfrmMain::mnuFileExitClick);
    command(QStringLiteral("mnuToolsPCEnableDisable"))->setEnabled(true);
    connect(command(QStringLiteral("mnuToolsPCEnableDisable")), &QAction::triggered, m_parentalSession,
            &ParentalSessionSwitch::mnuToolsPCEnableDisableClick);
}

void TfrmMain::mnuFileExitClick() { close(); }

bool TfrmMain::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && !m_activated) {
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
    // Dialling at start-up belongs here; without a dial-up layer nothing happens.
}

void TfrmMain::firstActivation()
{
    const PaneSizes panes = restoreLayout();
    m_pnlLeft->show();
    m_pnlRight->show();
    // The splitters can only size panes that are shown and laid out.
    layout()->activate();
    setPaneSizes(panes);
    applyRightPaneRule();
    applySecondRightRule();
    m_parentalSession->SetSessionParentalControl(!m_values.pcPassword.isEmpty());
    if (m_dataMod)
        m_filterPanel->FillStudios();
    m_titleList->grid()->setFocus();
    if (m_pcInfo1)
        m_pcInfo1->setCurrentIndex(0);
}

TfrmMain::PaneSizes TfrmMain::restoreLayout()
{
    PaneSizes panes{224, 199};
    if (!m_values.rememberPosition)
        return panes;
    const WindowLayout current{0, y(), x(), width(), height(), panes.leftWidth, panes.filterHeight};
    const WindowLayout stored = readWindowLayout(*m_settings, current);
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
    const auto split = [](QSplitter *splitter, int first) {
        const int extent = splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
        const int total = extent - splitter->handleWidth();
        splitter->setSizes({first, std::max(0, total - first)});
    };
    split(m_spltLeftRight, panes.leftWidth);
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
    layout.leftPanelWidth = m_pnlLeft->width();
    layout.filterPanelHeight = m_pnlMovieFilters->height();
    writeWindowLayout(*m_settings, layout);
}

void TfrmMain::closeEvent(QCloseEvent *e)
{
    if (!closeQuery()) {
        e->ignore();
        return;
    }
    m_queryThread->Terminate();
    e->accept();
}

bool TfrmMain::closeQuery()
{
    if (ProfileEditing) {
        if (!Seam::confirm(QStringLiteral("Abandon changes to this profile?")))
            return false;
        if (m_dataMod && m_dataMod->inTransaction())
            m_dataMod->rollback();
    }
    return true;
}
