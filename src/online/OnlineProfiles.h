// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDateTime>
#include <QString>

class IOnlineHost;
class ServiceLocations;
class TransferError;

// How one fetch from the service ended.
struct FetchEnd
{
    enum class How
    {
        Fetched,
        NotOnService,  // the service answered with no service file
        Declined,      // the file's reader refused it, after its own message
        Failed,        // the transfer failed: no whole answer came
        Cancelled,     // the person stopped the transfer
    };
    How how = How::Fetched;
    QString why;      // one plain sentence for NotOnService and Failed
    QString details;  // the technical account behind it

    explicit operator bool() const { return how == How::Fetched; }
    static FetchEnd from(const TransferError &error);
};

// Fetching profiles from the service: the online list, one profile with its
// cover images, and the refresh of a profile that keeps the owner's data.
// Main thread only. Every operation shows the transfer window and hides it
// again on the way out, also when it fails.
//
// The try... forms say how they ended and show no message of their own (the
// readers show theirs); the plain forms show why a fetch failed as an error
// ("The profile of UPC ... could not be retrieved from QMS." and the reason,
// the details behind it) and end silently when it was cancelled or declined;
// false means the caller's operation ends too. A failed or cancelled fetch
// changes nothing in the catalogue and leaves no partial file. Errors of the
// store and the files propagate as MovaraError after the clean-up.
class OnlineProfiles
{
public:
    OnlineProfiles(IOnlineHost &host, ServiceLocations &locations);

    // Offers to refetch the online list when it is more than a day old.
    // False when the refetch was accepted and failed.
    bool OfferListRefresh();
    // Fetches "dvds.dod" and has it processed into onlinelist.
    bool RefreshOnlineList();
    FetchEnd tryRefreshOnlineList();
    // Fetches UPC + ".doi" and imports it; with images (also when either
    // cover of the UPC is missing) fetches and unpacks UPC + ".dos". An image
    // bundle the service does not have, or a damaged one, is passed over; a
    // failed transfer of it undoes the import. A UPC that is unsafe as a file
    // name or longer than the UPC column throws MovaraError before anything
    // is fetched.
    bool RetrieveProfile(const QString &upc, bool withImages);
    FetchEnd tryRetrieveProfile(const QString &upc, bool withImages);
    // RetrieveProfile for a DVD of the collection, keeping its six personal
    // fields. Shows "Unable to remove old record." when the UPC is not in the
    // collection (declined). Switches ProfileDisplayEnabled on when it ends.
    bool RefreshProfile(const QString &upc, bool withImages);
    FetchEnd tryRefreshProfile(const QString &upc, bool withImages);

    static const QString RefreshListQuestion;
    static const QString NotInCollectionMessage;

    // The first line of the message for a profile that could not be fetched.
    static QString profileNotRetrieved(const QString &upc);

    // True when the list received at `last` is more than one day older than
    // `now`, by the clock on the wall; an invalid `last` is always too old.
    static bool listIsStale(const QDateTime &now, const QDateTime &last);

private:
    IOnlineHost &m_host;
    ServiceLocations &m_locations;
};
