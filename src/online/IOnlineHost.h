// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDateTime>
#include <QString>

class ITransport;
class SettingsStore;
class TDataMod;
struct AppFolders;
struct AppSettings;

// What the online operations need of the program around them: the main
// window's settings and folders, the data module, the transfer window, the
// dial-up session and a few window chores. The references returned live
// as long as the host. Main thread only.
class IOnlineHost
{
public:
    virtual ~IOnlineHost() = default;

    virtual TDataMod &dataModule() = 0;
    virtual const AppFolders &folders() const = 0;
    // The settings as the main window holds them now (they may change
    // between operations through the Options dialog).
    virtual const AppSettings &settings() const = 0;
    virtual SettingsStore &settingsStore() = 0;
    // When the online list was last received; invalid counts as never.
    virtual QDateTime listLastReceived() const = 0;
    virtual void setListLastReceived(const QDateTime &when) = 0;

    virtual ITransport &transport() = 0;
    // Dials the configured entry when the settings ask for a dial when the
    // service is first needed; a run dials at most once, a failed dial is silent.
    virtual void dialWhenFirstNeeded() = 0;

    // The notice "Connecting to Quillmark Software..." while the service
    // base address is resolved.
    virtual void showConnectingNotice() = 0;
    virtual void closeConnectingNotice() = 0;

    virtual void setMainWindowEnabled(bool enabled) = 0;
    virtual void bringMainWindowToFront() = 0;
    virtual void showGeneralFilterPage() = 0;
};
