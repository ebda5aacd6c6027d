// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MainWindowOnlineHost.h"

#include "TfrmMain.h"
#include "base/MovaraError.h"
#include "dialup/DialUpSession.h"
#include "dialup/TfrmConnecting.h"
#include "online/TfrmTransport.h"

// Gives the online operations access to the main window by passing their calls on to it. The data
// module and the transport are looked up anew at each call and raise an error when absent, so
// callers receive a usable reference or an exception. The one object kept here is the connecting
// notice.
MainWindowOnlineHost::MainWindowOnlineHost(TfrmMain &window) : m_window(window) {}

// Defined here because destroying the unique_ptr needs the full TfrmConnecting type, which the
// header only declares.
MainWindowOnlineHost::~MainWindowOnlineHost() = default;

TDataMod &MainWindowOnlineHost::dataModule()
{
    // The window has no module while BackupCommands replaces the catalogue.
    if (!m_window.dataModule())
        throw MovaraError(QStringLiteral("The catalogue is not open."));
    return *m_window.dataModule();
}

const AppFolders &MainWindowOnlineHost::folders() const { return m_window.folders(); }

const AppSettings &MainWindowOnlineHost::settings() const { return m_window.settings(); }

SettingsStore &MainWindowOnlineHost::settingsStore() { return m_window.settingsStore(); }

QDateTime MainWindowOnlineHost::listLastReceived() const { return m_window.listLastReceived(); }

void MainWindowOnlineHost::setListLastReceived(const QDateTime &when) { m_window.setListLastReceived(when); }

ITransport &MainWindowOnlineHost::transport()
{
    if (!m_window.transport())
        throw MovaraError(QStringLiteral("The transfer window is not open."));
    return *m_window.transport();
}

void MainWindowOnlineHost::dialWhenFirstNeeded() { m_window.dialUp().DialWhenFirstNeeded(); }

// A second call replaces the notice, destroying the earlier one.
void MainWindowOnlineHost::showConnectingNotice() { m_connecting = std::make_unique<TfrmConnecting>(); }

// Does nothing when no notice is open.
void MainWindowOnlineHost::closeConnectingNotice() { m_connecting.reset(); }

void MainWindowOnlineHost::setMainWindowEnabled(bool enabled) { m_window.setEnabled(enabled); }

void MainWindowOnlineHost::bringMainWindowToFront()
{
    m_window.raise();
    m_window.activateWindow();
}

void MainWindowOnlineHost::showGeneralFilterPage() { m_window.showGeneralFilterPage(); }
