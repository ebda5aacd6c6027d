// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QObject>
#include <memory>

class MainWindowOnlineHost;
class OnlineProfiles;
class ServiceLocations;
class TfrmMain;
class TfrmTransport;

// The "&Online" menu's commands of the main window, and the run's online
// state: the service base address and the profile operations the other
// windows call. Owned by the main window (as a child object), which connects
// the menu items to these slots. Errors propagate to the application's error
// handler after the clean-up has run.
class OnlineCommands : public QObject
{
    Q_OBJECT
public:
    explicit OnlineCommands(TfrmMain &window);
    ~OnlineCommands() override;

    // The transfer window is created after the main window.
    void attachTransport(TfrmTransport &transport);

    MainWindowOnlineHost &host() { return *m_host; }
    ServiceLocations &locations() { return *m_locations; }
    OnlineProfiles &profiles() { return *m_profiles; }

public Q_SLOTS:
    void mnuOnlineDVDProfilesClick();
    void mnuOnlineRefreshDVDClick();
    void mnuOnlineRefreshUpdatedProfilesClick();
    void mnuOnlineUpdateTablesClick();
    void mnuOnlineContributeDVDClick();
    void mnuOnlineQMSWebMainSiteClick();
    void mnuOnlineQMSWebMovaraPageClick();
    void mnuOnlineQMSWebSubmitBugEnhClick();
    void mnuOnlineOtherIMDBThisClick();

private:
    TfrmMain &m_window;
    std::unique_ptr<MainWindowOnlineHost> m_host;
    std::unique_ptr<ServiceLocations> m_locations;
    std::unique_ptr<OnlineProfiles> m_profiles;
};
