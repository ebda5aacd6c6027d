// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "online/IOnlineHost.h"

#include <memory>

class TfrmConnecting;
class TfrmMain;

// The online operations' view of the running program: the main window, its
// data module and its transfer window (both attached before the first
// online command). Owns the remote-access layer and the connecting notice.
class MainWindowOnlineHost final : public IOnlineHost
{
public:
    explicit MainWindowOnlineHost(TfrmMain &window);
    ~MainWindowOnlineHost() override;

    TDataMod &dataModule() override;
    const AppFolders &folders() const override;
    const AppSettings &settings() const override;
    SettingsStore &settingsStore() override;
    QDateTime listLastReceived() const override;
    void setListLastReceived(const QDateTime &when) override;
    ITransport &transport() override;
    void dialWhenFirstNeeded() override;
    void showConnectingNotice() override;
    void closeConnectingNotice() override;
    void setMainWindowEnabled(bool enabled) override;
    void bringMainWindowToFront() override;
    void showGeneralFilterPage() override;

private:
    TfrmMain &m_window;
    std::unique_ptr<TfrmConnecting> m_connecting;
};
