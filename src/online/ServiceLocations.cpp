// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ServiceLocations.h"

#include "IOnlineHost.h"
#include "ITransport.h"
#include "TransferFailure.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/ReplacingFile.h"
#include "base/Seam.h"
#include "formats/SafeFileName.h"
#include "formats/ServiceFile.h"
#include "settings/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

constexpr int DialWhenFirstNeeded = 2;

// Shows the notice for as long as the object lives, so it is closed on every way out of
// resolveServiceBase(), also when a cancelled transfer is thrown on.
class ConnectingNotice
{
public:
    explicit ConnectingNotice(IOnlineHost &host) : m_host(host) { m_host.showConnectingNotice(); }
    ~ConnectingNotice() { m_host.closeConnectingNotice(); }

private:
    IOnlineHost &m_host;
};

// A missing file is fine, but one that cannot be deleted throws: DownloadServiceFile() judges the
// file it finds at this path, and an old copy could pass for the new answer.
void removeLocalCopy(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw MovaraError(QStringLiteral("Unable to delete \"%1\": %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace

// Empty when the content was a service file, whatever the status. Otherwise a status outside 200
// to 299 is reported first, with the number standing in for a missing reason, as in "404"; an
// answer of 200 with other content gets the last message.
QString ServiceDownload::refusal() const
{
    if (serviceFile)
        return QString();
    if (answer.status >= 300 || answer.status < 200)
        return QStringLiteral("The server %1 answered \"%2\" when asked for \"%3\".")
            .arg(server, answer.reason.isEmpty() ? QString::number(answer.status) : answer.reason, fileName);
    return QStringLiteral("The file \"%1\" that the server %2 sent is not a QMS file.").arg(fileName, server);
}

ServiceLocations::ServiceLocations(IOnlineHost &host) : m_host(host) {}

// The address is worked out on the first call and kept, so later downloads of this object use the
// same server.
QString ServiceLocations::GetServiceBase()
{
    if (!m_resolved)
        resolveServiceBase();
    return m_base;
}

void ServiceLocations::resolveServiceBase()
{
    // The redirect download below asks for the base address itself.
    m_resolved = true;
    // The configured address is in place before the redirect file is requested, because
    // prepareDownload() comes back through GetServiceBase(). It also remains the result when no
    // usable address is found.
    m_base = m_host.settings().installation.serviceBaseAddress;

    const ConnectingNotice notice(m_host);
    m_host.dialWhenFirstNeeded();

    const QString importFolder = m_host.folders().import;
    const QString local = importFolder + ServiceFolders::RedirectFile;
    QStringList addresses;
    try {
        if (DownloadServiceFile(ServiceFolders::Root, importFolder, ServiceFolders::RedirectFile))
            addresses = ReadRedirectFile(local);
    } catch (const TransferError &e) {
        // An unreachable service leaves the default; a cancelled operation
        // ends here, and the next one tries the redirect file again.
        if (e.cancelled()) {
            // The rethrow skips the removal further down, so the file is deleted here as well.
            QFile::remove(local);
            m_resolved = false;
            throw;
        }
    } catch (const MovaraError &) {
        // A damaged redirect file leaves the default.
    }
    // The redirect file is needed only for this one reading and is removed whether or not it could
    // be used.
    QFile::remove(local);

    // Entries that fail the check are dropped before the draw, so one bad line in the file cannot
    // be picked.
    QStringList usable;
    for (const QString &a : addresses)
        if (isUsableBaseAddress(a))
            usable << a;
    if (!usable.isEmpty())
        m_base = usable.at(Seam::random().below(int(usable.size())));
}

// Any value other than 1 and 2, including 0 and negative ones, selects the low-quality folder.
QString ServiceLocations::ServerImageFolder(int imageQuality)
{
    switch (imageQuality) {
    case 1:
        return ServiceFolders::ImagesMedium;
    case 2:
        return ServiceFolders::ImagesHigh;
    default:
        return ServiceFolders::ImagesLow;
    }
}

QString ServiceLocations::ServerImageFolder() const { return ServerImageFolder(m_host.settings().imageQuality); }

// The caller sets download.fileName first; this fills in the server for refusal(). The name is
// checked before anything is deleted or requested. The base address comes next, since finding it
// may run a whole redirect download and throw when that is cancelled, in which case the existing
// local copy is still there.
QString ServiceLocations::prepareDownload(const QString &serverFolder, const QString &local, ServiceDownload &download)
{
    if (!SafeFileName::isSafe(download.fileName))
        throw MovaraError(QStringLiteral("\"%1\" cannot be the name of a file.").arg(download.fileName));
    const QString base = GetServiceBase();
    removeLocalCopy(local);
    // A name from outside travels percent-encoded; plain names are unchanged.
    const QString url = base + serverFolder + QString::fromLatin1(QUrl::toPercentEncoding(download.fileName));
    download.server = QUrl(url).host();
    return url;
}

ServiceDownload ServiceLocations::DownloadServiceFile(const QString &serverFolder, const QString &localFolder,
                                                     const QString &fileName)
{
    ServiceDownload download;
    download.fileName = fileName;
    const QString local = localFolder + fileName;
    const QString url = prepareDownload(serverFolder, local, download);
    download.answer = m_host.transport().Get(url, local, m_host.settings().installation.transferLimits);
    // The content decides, not the status: an error page saved at this path does not become a
    // service file.
    download.serviceFile = IsServiceFile(local);
    return download;
}

// The counterpart of DownloadServiceFile() that receives into memory. A service file stays in data
// and is not written to disk; other content ends up in the local file and data is emptied, so a
// caller cannot process it by mistake.
ServiceDownload ServiceLocations::DownloadServiceData(const QString &serverFolder, const QString &localFolder,
                                                     const QString &fileName, QByteArray &data,
                                                     const HttpClient::Meanwhile &meanwhile)
{
    ServiceDownload download;
    download.fileName = fileName;
    const QString local = localFolder + fileName;
    const QString url = prepareDownload(serverFolder, local, download);
    download.answer = m_host.transport().Get(url, data, m_host.settings().installation.transferLimits, meanwhile);
    // With a status of 0 the content is not examined and no file is written.
    if (download.answer.status == 0)
        return download;
    download.serviceFile = IsServiceData(data);
    if (!download.serviceFile) {
        // Left for a look, as a download to the file leaves it.
        ReplacingFile file(local, FileSync::Deferred);
        file.openOrThrow();
        file.writeOrThrow(data.constData(), data.size());
        file.commitOrThrow();
        data.clear();
    }
    return download;
}

// Addresses are joined to folder names without a separator, so the closing slash is required. The
// scheme must match in lower case.
bool ServiceLocations::isUsableBaseAddress(const QString &address)
{
    static const QString Scheme = QStringLiteral("http://");
    // The scheme text has 7 characters, so the shortest address that passes has 9: a host of one
    // character and the closing slash.
    if (!address.startsWith(Scheme) || !address.endsWith(QLatin1Char('/')) || address.size() <= Scheme.size() + 1)
        return false;
    const QUrl url(address, QUrl::StrictMode);
    // The length test alone would let through an address with a path but no host, so the host is
    // checked after parsing.
    return url.isValid() && !url.host().isEmpty();
}
