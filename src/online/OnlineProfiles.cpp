// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineProfiles.h"

#include "IOnlineHost.h"
#include "ITransport.h"
#include "ServiceLocations.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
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

class RemovedAtEnd
{
public:
    explicit RemovedAtEnd(QString path) : m_path(std::move(path)) {}
    ~RemovedAtEnd() { QFile::remove(m_path); }

private:
    QString m_path;
};

class MainWindowEnabledAgain
{
public:
    explicit MainWindowEnabledAgain(IOnlineHost &host) : m_host(host) { m_host.setMainWindowEnabled(false); }
    ~MainWindowEnabledAgain() { m_host.setMainWindowEnabled(true); }

private:
    IOnlineHost &m_host;
};

class DisplayOnAtEnd
{
public:
    explicit DisplayOnAtEnd(TDataMod &dataMod) : m_dataMod(dataMod) {}
    ~DisplayOnAtEnd() { m_dataMod.ProfileDisplayEnabled = true; }

private:
    TDataMod &m_dataMod;
};

bool coverMissing(const QString &imagesFolder, const QString &upc)
{
    return !QFile::exists(frontCoverPath(imagesFolder, upc)) || !QFile::exists(backCoverPath(imagesFolder, upc));
}

// The wall-clock reading of a moment, so that a day is 24 hours on the clock
// whatever the daylight-saving changes between.
qint64 wallMsecs(const QDateTime &when)
{
    return QDateTime(when.date(), when.time(), Qt::UTC).toMSecsSinceEpoch();
}

} // namespace

const QString OnlineProfiles::RefreshListQuestion =
    QStringLiteral("Refresh online profile list from QMS before proceeding?");
const QString OnlineProfiles::NotInCollectionMessage = QStringLiteral("Unable to remove old record.");

OnlineProfiles::OnlineProfiles(IOnlineHost &host, ServiceLocations &locations) : m_host(host), m_locations(locations)
{
}

bool OnlineProfiles::listIsStale(const QDateTime &now, const QDateTime &last)
{
    constexpr qint64 Day = 24ll * 60 * 60 * 1000;
    return !last.isValid() || wallMsecs(now) - wallMsecs(last) > Day;
}

bool OnlineProfiles::OfferListRefresh()
{
    if (!listIsStale(Seam::now(), m_host.listLastReceived()))
        return true;
    if (!Seam::confirm(RefreshListQuestion))
        return true;
    const MainWindowEnabledAgain enabledAgain(m_host);
    return RefreshOnlineList();
}

bool OnlineProfiles::RefreshOnlineList()
{
    ITransport &transport = m_host.transport();
    const ShownTransport shown(transport, QStringLiteral("Updating profile list from QMS"),
                               QStringLiteral("Retrieving file from QMS:"));
    const QString importFolder = m_host.folders().import;
    static const QString ListFile = QStringLiteral("dvds.dod");
    if (!m_locations.DownloadServiceFile(ServiceFolders::Lists, importFolder, ListFile))
        return false;
    transport.SetTotalProgress(25);
    const std::optional<QDateTime> received =
        ProcessProfileList(importFolder + ListFile, m_host.dataModule(), OnlineListRules::from(m_host.settings()),
                           transport, m_host.settingsStore());
    if (!received)
        return false;
    m_host.setListLastReceived(*received);
    return true;
}

bool OnlineProfiles::RetrieveProfile(const QString &upc, bool withImages)
{
    SafeFileName::requireUsableUpc(upc);
    const AppFolders &folders = m_host.folders();
    if (!withImages && coverMissing(folders.images, upc))
        withImages = true;

    ITransport &transport = m_host.transport();
    struct FrontAtEnd
    {
        IOnlineHost &host;
        ~FrontAtEnd() { host.bringMainWindowToFront(); }
    } frontAtEnd{m_host};
    const ShownTransport shown(transport, QStringLiteral("Retrieving selected profile from QMS"),
                               QStringLiteral("Retrieving file from QMS:"));

    const QString profileFile = upc + QStringLiteral(".doi");
    if (!m_locations.DownloadServiceFile(ServiceFolders::Data, folders.import, profileFile))
        return false;
    transport.SetTotalProgress(withImages ? 30 : 60);
    transport.BeginTask(QStringLiteral("Importing file:"));
    {
        const RemovedAtEnd removed(folders.import + profileFile);
        if (!ImportProfileFile(folders.import + profileFile, m_host.dataModule()))
            return false;
    }

    if (withImages) {
        transport.SetTotalProgress(40);
        transport.BeginTask(QStringLiteral("Retrieving images from QMS:"));
        const QString bundleFile = upc + QStringLiteral(".dos");
        if (m_locations.DownloadServiceFile(m_locations.ServerImageFolder(), folders.import, bundleFile)) {
            transport.SetTotalProgress(90);
            const RemovedAtEnd removed(folders.import + bundleFile);
            try {
                UnpackImageBundle(folders.import, upc, folders.images);
            } catch (const MovaraError &) {
                // A damaged bundle changes no cover; the profile stands.
            }
        }
    }
    transport.SetTotalProgress(100);
    return true;
}

bool OnlineProfiles::RefreshProfile(const QString &upc, bool withImages)
{
    TDataMod &dataMod = m_host.dataModule();
    const DisplayOnAtEnd displayOn(dataMod);
    const std::optional<CollectionRow> before = dataMod.findCollection(upc);
    if (!before) {
        Seam::showError(NotInCollectionMessage);
        return false;
    }
    if (!RetrieveProfile(upc, withImages))
        return false;
    std::optional<CollectionRow> after = dataMod.findCollection(upc);
    if (after) {
        for (Col::Index c : {Col::LOANED_TO, Col::LOANED_TO_LAST, Col::LOANED_DUE, Col::REVIEW_ID, Col::PURCH_DATE})
            after->setFromStore(c, before->storeValue(c));
        if (before->integer(Col::COLLECTION_NUMBER) > 0)
            after->setInteger(Col::COLLECTION_NUMBER, before->integer(Col::COLLECTION_NUMBER));
        dataMod.storePersonalFields(*after);
    }
    return true;
}
