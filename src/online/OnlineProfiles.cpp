// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineProfiles.h"

#include "IOnlineHost.h"
#include "ITransport.h"
#include "ServiceLocations.h"
#include "TransferFailure.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "formats/ExchangeReader.h"
#include "formats/ImageBundle.h"
#include "formats/OnlineListRules.h"
#include "formats/ProfileFileReader.h"
#include "formats/SafeFileName.h"
#include "formats/ServiceLists.h"
#include "settings/AppSettings.h"

#include <QFile>

namespace {

// Hides the transfer window when the operation ends, however it ends.
class ShownTransport
{
public:
    // Names the operation and the task before the window is shown, so it does not open with the
    // texts of an earlier transfer.
    ShownTransport(ITransport &transport, const QString &operation, const QString &task) : m_transport(transport)
    {
        m_transport.BeginOperation(operation);
        m_transport.BeginTask(task);
        m_transport.showWindow();
        m_transport.SetStatus(QStringLiteral("Connecting to QMS..."));
    }
    ~ShownTransport() { m_transport.hideWindow(); }

private:
    ITransport &m_transport;
};

// Keeps the main window disabled for the life of the object, so that an early return or an
// exception enables it again too.
class MainWindowEnabledAgain
{
public:
    explicit MainWindowEnabledAgain(IOnlineHost &host) : m_host(host) { m_host.setMainWindowEnabled(false); }
    ~MainWindowEnabledAgain() { m_host.setMainWindowEnabled(true); }

private:
    IOnlineHost &m_host;
};

// Sets ProfileDisplayEnabled to true on any way out of the scope, whatever it was before. The
// constructor leaves the flag as it finds it.
class DisplayOnAtEnd
{
public:
    explicit DisplayOnAtEnd(TDataMod &dataMod) : m_dataMod(dataMod) {}
    ~DisplayOnAtEnd() { m_dataMod.ProfileDisplayEnabled = true; }

private:
    TDataMod &m_dataMod;
};

// One absent cover, front or back, is enough.
bool coverMissing(const QString &imagesFolder, const QString &upc)
{
    return !QFile::exists(frontCoverPath(imagesFolder, upc)) || !QFile::exists(backCoverPath(imagesFolder, upc));
}

// The wall-clock reading of a moment, so that a day is 24 hours on the clock
// whatever the daylight-saving changes between.
qint64 wallMsecs(const QDateTime &when)
{
    // Reads the local date and time as if they were UTC. From noon to noon across a night when the
    // clocks go forward, 23 hours pass but the difference here is 24.
    return QDateTime(when.date(), when.time(), Qt::UTC).toMSecsSinceEpoch();
}

FetchEnd notOnService(const ServiceDownload &download)
{
    FetchEnd end;
    end.how = FetchEnd::How::NotOnService;
    end.why = download.refusal();
    return end;
}

// Leaves why and details empty; shown() opens no box for this end.
FetchEnd declined()
{
    FetchEnd end;
    end.how = FetchEnd::How::Declined;
    return end;
}

// The plain forms' message: what could not be fetched, and why.
bool shown(const FetchEnd &end, const QString &what)
{
    // Cancelled and Declined stay silent here: a cancellation needs no explanation, and a declined
    // end carries no reason to show.
    if (end.how == FetchEnd::How::NotOnService || end.how == FetchEnd::How::Failed)
        Seam::showError(what + QLatin1Char('\r') + end.why, end.details);
    return bool(end);
}

const QString ListNotRetrieved = QStringLiteral("The profile list could not be retrieved from QMS.");

} // namespace

FetchEnd FetchEnd::from(const TransferError &error)
{
    FetchEnd end;
    end.how = error.cancelled() ? How::Cancelled : How::Failed;
    end.why = error.text();
    end.details = error.detail();
    return end;
}

const QString OnlineProfiles::RefreshListQuestion =
    QStringLiteral("Refresh online profile list from QMS before proceeding?");
const QString OnlineProfiles::NotInCollectionMessage = QStringLiteral("Unable to remove old record.");

OnlineProfiles::OnlineProfiles(IOnlineHost &host, ServiceLocations &locations) : m_host(host), m_locations(locations)
{
}

bool OnlineProfiles::listIsStale(const QDateTime &now, const QDateTime &last)
{
    constexpr qint64 Day = 24ll * 60 * 60 * 1000;
    // A list that was never received is stale. Exactly 24 hours is still fresh, one millisecond
    // more is not, and a last time later than now counts as fresh.
    return !last.isValid() || wallMsecs(now) - wallMsecs(last) > Day;
}

// The result says whether the caller may proceed: true when the list is fresh or the user declines
// the refresh, otherwise whatever the refresh itself returned.
bool OnlineProfiles::OfferListRefresh()
{
    if (!listIsStale(Seam::now(), m_host.listLastReceived()))
        return true;
    if (!Seam::confirm(RefreshListQuestion))
        return true;
    // Created after the question is answered, so the main window is disabled for the refresh
    // alone.
    const MainWindowEnabledAgain enabledAgain(m_host);
    return RefreshOnlineList();
}

QString OnlineProfiles::profileNotRetrieved(const QString &upc)
{
    return QStringLiteral("The profile of UPC %1 could not be retrieved from QMS.").arg(upc);
}

// The try form has returned, and so hidden the transfer window, before shown() can open an error
// box.
bool OnlineProfiles::RefreshOnlineList() { return shown(tryRefreshOnlineList(), ListNotRetrieved); }

FetchEnd OnlineProfiles::tryRefreshOnlineList()
{
    ITransport &transport = m_host.transport();
    const ShownTransport shown(transport, QStringLiteral("Updating profile list from QMS"),
                               QStringLiteral("Retrieving file from QMS:"));
    const QString importFolder = m_host.folders().import;
    static const QString ListFile = QStringLiteral("dvds.dod");
    try {
        // The list is written to the import folder and read back from there, unlike a profile,
        // which stays in memory. The path is formed by plain joining, so the folder must end with
        // a separator.
        const ServiceDownload list = m_locations.DownloadServiceFile(ServiceFolders::Lists, importFolder, ListFile);
        if (!list)
            return notOnService(list);
    } catch (const TransferError &e) {
        return FetchEnd::from(e);
    }
    transport.SetTotalProgress(25);
    const std::optional<QDateTime> received =
        ProcessProfileList(importFolder + ListFile, m_host.dataModule(), OnlineListRules::from(m_host.settings()),
                           transport, m_host.settingsStore());
    // No time back means that the file was not accepted; the stored time of the last list then
    // stays as it was.
    if (!received)
        return declined();
    // Set last, once the list has been processed. After a failed transfer listIsStale() still sees
    // the old time and the refresh is offered again.
    m_host.setListLastReceived(*received);
    return FetchEnd{};
}

bool OnlineProfiles::RetrieveProfile(const QString &upc, bool withImages)
{
    return shown(tryRetrieveProfile(upc, withImages), profileNotRetrieved(upc));
}

// Fetches the profile, imports it under a savepoint, and unpacks the covers at the end. The
// outcome is returned, not shown; RetrieveProfile() adds the error box.
FetchEnd OnlineProfiles::tryRetrieveProfile(const QString &upc, bool withImages)
{
    // Must come first, because the UPC becomes part of file names in the cover check and in the
    // downloads.
    SafeFileName::requireUsableUpc(upc);
    const AppFolders &folders = m_host.folders();
    // A caller that asked for no images still gets them when a cover is absent from the images
    // folder.
    if (!withImages && coverMissing(folders.images, upc))
        withImages = true;

    ITransport &transport = m_host.transport();
    // Declared before the shown transport and therefore destroyed after it: the transfer window is
    // hidden first, then the main window comes to the front.
    struct FrontAtEnd
    {
        IOnlineHost &host;
        ~FrontAtEnd() { host.bringMainWindowToFront(); }
    } frontAtEnd{m_host};
    const ShownTransport shown(transport, QStringLiteral("Retrieving selected profile from QMS"),
                               QStringLiteral("Retrieving file from QMS:"));

    // The two files are used at once: they are held in memory, never written.
    const QString profileFile = upc + QStringLiteral(".doi");
    const QString bundleFile = upc + QStringLiteral(".dos");
    TDataMod &dataMod = m_host.dataModule();
    QByteArray profile;
    QByteArray bundle;
    try {
        const ServiceDownload profileDownload =
            m_locations.DownloadServiceData(ServiceFolders::Data, folders.import, profileFile, profile);
        if (!profileDownload)
            return notOnService(profileDownload);
        // The share done depends on the work left: with images progress goes 30, 40, 90, 100,
        // without them straight from 60 to 100.
        transport.SetTotalProgress(withImages ? 30 : 60);
        // Until the images have come (or the service said it has none) the
        // import can be undone: a failed or cancelled transfer changes nothing.
        TDataMod::Savepoint untilTheImages(dataMod);
        // Shared by both branches below. False means that the data held no acceptable record,
        // which becomes a declined end.
        const auto importProfile = [&] {
            transport.BeginTask(QStringLiteral("Importing file:"));
            ExchangeReader reader;
            reader.OpenExchangeData(profile, folders.import + profileFile);
            return ReadProfileRecord(reader, dataMod).has_value();
        };
        if (!withImages) {
            if (!importProfile())
                return declined();
        } else {
            // The profile is imported while the bundle is on its way.
            bool imported = false;
            // The result goes two ways: back to the download that calls this, and into imported,
            // which is tested once that download returns.
            const auto importMeanwhile = [&] {
                imported = importProfile();
                if (imported) {
                    transport.SetTotalProgress(40);
                    transport.BeginTask(QStringLiteral("Retrieving images from QMS:"));
                }
                return imported;
            };
            // The returned download is deliberately not examined: when the service has no images,
            // bundle stays empty and the profile is kept without them. A failed or cancelled
            // transfer arrives as a TransferError instead.
            m_locations.DownloadServiceData(m_locations.ServerImageFolder(), folders.import, bundleFile, bundle,
                                            importMeanwhile);
            if (!imported)
                return declined();
        }
        // Returns and exceptions before this point leave the block without keep(), so the import
        // is undone.
        untilTheImages.keep();
    } catch (const TransferError &e) {
        return FetchEnd::from(e);
    }

    // Unpacking starts after the savepoint was kept, so trouble with the images can no longer undo
    // the profile.
    if (!bundle.isEmpty()) {
        transport.SetTotalProgress(90);
        try {
            ExchangeReader reader;
            reader.OpenExchangeData(bundle, folders.import + bundleFile);
            UnpackImageBundle(reader, upc, folders.images);
        } catch (const MovaraError &) {
            // A damaged bundle changes no cover; the profile stands.
        }
    }
    transport.SetTotalProgress(100);
    return FetchEnd{};
}

bool OnlineProfiles::RefreshProfile(const QString &upc, bool withImages)
{
    return shown(tryRefreshProfile(upc, withImages), profileNotRetrieved(upc));
}

// Retrieves the profile anew and then puts the user's own fields back, as the import may have
// replaced them. The DVD must already be in the collection.
FetchEnd OnlineProfiles::tryRefreshProfile(const QString &upc, bool withImages)
{
    TDataMod &dataMod = m_host.dataModule();
    const DisplayOnAtEnd displayOn(dataMod);
    // Taken before the retrieval, while the row still holds the personal values.
    const std::optional<CollectionRow> before = dataMod.findCollection(upc);
    if (!before) {
        Seam::showError(NotInCollectionMessage);
        // The box has just been shown, and a declined end keeps shown() from opening a second one.
        return declined();
    }
    const FetchEnd end = tryRetrieveProfile(upc, withImages);
    // Without a fetched profile there is nothing to put back.
    if (!end)
        return end;
    // Read again, so that the row written below carries the new profile's values and not those of
    // before.
    std::optional<CollectionRow> after = dataMod.findCollection(upc);
    if (after) {
        // Loan, review and purchase date fields are carried over from the old row, overwriting
        // what the import left in them.
        for (Col::Index c : {Col::LOANED_TO, Col::LOANED_TO_LAST, Col::LOANED_DUE, Col::REVIEW_ID, Col::PURCH_DATE})
            after->setFromStore(c, before->storeValue(c));
        // A number of 0 or less counts as not assigned, so the one in the new row stands; an old
        // 12 replaces whatever the import gave.
        if (before->integer(Col::COLLECTION_NUMBER) > 0)
            after->setInteger(Col::COLLECTION_NUMBER, before->integer(Col::COLLECTION_NUMBER));
        dataMod.storePersonalFields(*after);
    }
    return end;
}
