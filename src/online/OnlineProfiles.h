// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDateTime>
#include <QString>

class IOnlineHost;
class ServiceLocations;

// Fetching profiles from the service: the online list, one profile with its
// cover images, and the refresh of a profile that keeps the owner's data.
// Main thread only. Every operation shows the transfer window and hides it
// again on the way out, also when it fails.
//
// A result of false means the operation ended early and silently (a refused
// download, a profile the reader declined); the caller's operation ends too.
// Errors of the store, the files and an unreachable server (the client's
// text) propagate as MovaraError after the clean-up.
class OnlineProfiles
{
public:
    OnlineProfiles(IOnlineHost &host, ServiceLocations &locations);

    // Offers to refetch the online list when it is more than a day old.
    // False when the refetch was accepted and failed.
    bool OfferListRefresh();
    // Fetches "dvds.dod" and has it processed into onlinelist.
    bool RefreshOnlineList();
    // Fetches UPC + ".doi" and imports it; with images (also when either
    // cover of the UPC is missing) fetches and unpacks UPC + ".dos". A missing
    // or bad image bundle is passed over. A UPC that is unsafe as a file name
    // or longer than the UPC column throws MovaraError before anything is fetched.
    bool RetrieveProfile(const QString &upc, bool withImages);
    // RetrieveProfile for a DVD of the collection, keeping its six personal
    // fields. Shows "Unable to remove old record." when the UPC is not in the
    // collection. Switches ProfileDisplayEnabled on when it ends.
    bool RefreshProfile(const QString &upc, bool withImages);

    static const QString RefreshListQuestion;
    static const QString NotInCollectionMessage;

    // True when the list received at `last` is more than one day older than
    // `now`, by the clock on the wall; an invalid `last` is always too old.
    static bool listIsStale(const QDateTime &now, const QDateTime &last);

private:
    IOnlineHost &m_host;
    ServiceLocations &m_locations;
};
