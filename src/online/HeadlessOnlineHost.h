// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "HeadlessTransport.h"
#include "IOnlineHost.h"
#include "base/AppFolders.h"
#include "settings/AppSettings.h"

#include <memory>

class QTextStream;

// The program around the online operations without a window (the companion
// tool, benchmarks): a catalogue, the folders and the settings of one
// application folder, and a HeadlessTransport whose progress goes to
// `progress`. The settings are read once, as the main window reads them at
// start. No dial-up connection is made and no notice or window is shown.
// Main thread only.
class HeadlessOnlineHost final : public IOnlineHost
{
public:
    HeadlessOnlineHost(TDataMod &dataMod, const AppFolders &folders, std::unique_ptr<SettingsStore> store,
                       QTextStream *progress = nullptr);
    ~HeadlessOnlineHost() override;

    AppSettings &mutableSettings() { return m_settings; }

    TDataMod &dataModule() override { return m_dataMod; }
    const AppFolders &folders() const override { return m_folders; }
    const AppSettings &settings() const override { return m_settings; }
    SettingsStore &settingsStore() override { return *m_store; }
    QDateTime listLastReceived() const override { return m_listLastReceived; }
    void setListLastReceived(const QDateTime &when) override { m_listLastReceived = when; }
    ITransport &transport() override { return m_transport; }
    void dialWhenFirstNeeded() override {}
    void showConnectingNotice() override {}
    void closeConnectingNotice() override {}
    void setMainWindowEnabled(bool) override {}
    void bringMainWindowToFront() override {}
    void showGeneralFilterPage() override {}

private:
    TDataMod &m_dataMod;
    AppFolders m_folders;
    std::unique_ptr<SettingsStore> m_store;
    AppSettings m_settings;
    QDateTime m_listLastReceived;
    HeadlessTransport m_transport;
};
