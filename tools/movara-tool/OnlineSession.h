// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "online/HeadlessOnlineHost.h"
#include "online/OnlineProfiles.h"
#include "online/ServiceLocations.h"

#include <QTextStream>
#include <memory>

class TDataMod;

// What the online commands share: the catalogue of MOVARA_HOME, the settings
// as the program reads them, the service locations of this run and the
// profile operations of the menus; their progress goes to `progress`.
// Throws MovaraError when the catalogue cannot be opened.
class OnlineSession
{
public:
    explicit OnlineSession(QTextStream &progress);
    ~OnlineSession();

    TDataMod &dataModule() { return *m_dataMod; }
    HeadlessOnlineHost &host() { return *m_host; }
    ServiceLocations &locations() { return *m_locations; }
    OnlineProfiles &profiles() { return *m_profiles; }

    // The reason of a fetch that failed or found nothing, as the menus show
    // it, on `err`; nothing for one declined (its reader has spoken) or fetched.
    static void report(const FetchEnd &end, const QString &what, QTextStream &err);

private:
    std::unique_ptr<TDataMod> m_dataMod;
    std::unique_ptr<HeadlessOnlineHost> m_host;
    std::unique_ptr<ServiceLocations> m_locations;
    std::unique_ptr<OnlineProfiles> m_profiles;
};

// The commands retrieve and refresh: [--yes] UPC..., one fetch each. A UPC
// the service has no profile for (or whose file is declined) is passed over,
// a failed transfer ends the command; each fetched UPC is printed on `out`
// with its title. Returns the exit code: 0 when every UPC was fetched, 2
// without a UPC.
int fetchEach(const QString &command, const QStringList &arguments, QTextStream &out, QTextStream &err,
              FetchEnd (OnlineProfiles::*fetch)(const QString &, bool));
