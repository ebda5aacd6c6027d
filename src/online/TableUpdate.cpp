// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TableUpdate.h"

#include "IOnlineHost.h"
#include "ITransport.h"
#include "ServiceLocations.h"
#include "TransferFailure.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/TDataMod.h"
#include "formats/OnlineListRules.h"
#include "formats/ServiceLists.h"
#include "settings/AppSettings.h"


namespace {

// Fetches four service files in sequence into the import folder and starts merging only once the
// whole set has arrived, so a broken transfer ends before any merge begins. One ordered array
// drives both phases: an entry says where its file comes from and which total progress to show
// after its download and after its merge. A scoped guard keeps the main window disabled and the
// transfer window up until the function is left.
struct TableFile
{
    const QString &serverFolder;
    QString name;
    // Downloads take the bar to 48 and the merges carry on from there to 100; the first file shows
    // 12, then 70.
    quint8 afterDownload;
    quint8 afterProcessing;
};

// Tied to scope so that every return and exception in UpdateTables restores the windows. The
// closing messages and showGeneralFilterPage therefore run while the main window is still
// disabled.
class UpdateWindows
{
public:
    explicit UpdateWindows(IOnlineHost &host) : m_host(host)
    {
        m_host.setMainWindowEnabled(false);
        ITransport &t = m_host.transport();
        t.BeginOperation(QStringLiteral("Updating tables from QMS"));
        t.BeginTask(QStringLiteral("Retreiving files from QMS:"));
        t.showWindow();
    }
    ~UpdateWindows()
    {
        m_host.transport().hideWindow();
        m_host.setMainWindowEnabled(true);
    }

private:
    IOnlineHost &m_host;
};

} // namespace

namespace TableUpdate {

bool UpdateTables(IOnlineHost &host, ServiceLocations &locations)
{
    // The merges below pick their files by index, so the order here must match those calls.
    const TableFile files[] = {
        {ServiceFolders::Tables, QStringLiteral("actors.dod"), 12, 70},
        {ServiceFolders::Tables, QStringLiteral("directors.dod"), 24, 80},
        {ServiceFolders::Tables, QStringLiteral("studios.dod"), 36, 90},
        {ServiceFolders::Lists, QStringLiteral("dvds.dod"), 48, 100},
    };
    const UpdateWindows windows(host);
    ITransport &transport = host.transport();
    const QString importFolder = host.folders().import;

    transport.SetStatus(QStringLiteral("Connecting to QMS..."));
    // Why a file did not come, behind the message's "Details".
    QString why;
    try {
        for (const TableFile &f : files) {
            const ServiceDownload download = locations.DownloadServiceFile(f.serverFolder, importFolder, f.name);
            if (!download) {
                why = download.refusal();
                break;
            }
            transport.SetTotalProgress(f.afterDownload);
        }
    } catch (const TransferError &e) {
        if (e.cancelled())
            return false;
        // The separator alone makes why non-empty, so the check below stops the merges even when
        // the error carries no text.
        why = e.text() + QLatin1Char('\r') + e.detail();
    }
    if (!why.isEmpty()) {
        Seam::showError(RetrieveFailedMessage, why);
        return false;
    }

    transport.SetStatus(QStringLiteral("Processing files..."));
    TDataMod &dataMod = host.dataModule();
    ProcessActorTable(importFolder + files[0].name, dataMod, transport);
    transport.SetTotalProgress(files[0].afterProcessing);
    ProcessDirectorTable(importFolder + files[1].name, dataMod, transport);
    transport.SetTotalProgress(files[1].afterProcessing);
    ProcessStudioTable(importFolder + files[2].name, dataMod, transport);
    transport.SetTotalProgress(files[2].afterProcessing);
    const std::optional<QDateTime> received = ProcessProfileList(
        importFolder + files[3].name, dataMod, OnlineListRules::from(host.settings()), transport, host.settingsStore());
    // An empty result ends the update before the last-received time is set; the three name tables
    // are already merged by then.
    if (!received)
        return false;
    host.setListLastReceived(*received);
    transport.SetTotalProgress(files[3].afterProcessing);

    Seam::showInformation(CompleteMessage);
    host.showGeneralFilterPage();
    return true;
}

}
