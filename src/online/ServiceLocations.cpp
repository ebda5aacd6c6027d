// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ServiceLocations.h"

#include "IOnlineHost.h"
#include "ITransport.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "formats/SafeFileName.h"
#include "formats/ServiceFile.h"
#include "settings/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QUrl>

namespace {

constexpr int DialWhenFirstNeeded = 2;

class ConnectingNotice
{
public:
    explicit ConnectingNotice(IOnlineHost &host) : m_host(host) { m_host.showConnectingNotice(); }
    ~ConnectingNotice() { m_host.closeConnectingNotice(); }

private:
    IOnlineHost &m_host;
};

void removeLocalCopy(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw MovaraError(QStringLiteral("Unable to delete \"%1\": %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace

ServiceLocations::ServiceLocations(IOnlineHost &host) : m_host(host) {}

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
    m_base = m_host.settings().installation.serviceBaseAddress;

    const ConnectingNotice notice(m_host);
    m_host.dialWhenFirstNeeded();

    const QString importFolder = m_host.folders().import;
    const QString local = importFolder + ServiceFolders::RedirectFile;
    QStringList addresses;
    try {
        if (DownloadServiceFile(ServiceFolders::Root, importFolder, ServiceFolders::RedirectFile))
            addresses = ReadRedirectFile(local);
    } catch (const MovaraError &) {
        // An unreachable service or a damaged redirect file leaves the default.
    }
    QFile::remove(local);

    QStringList usable;
    for (const QString &a : addresses)
        if (isUsableBaseAddress(a))
            usable << a;
    if (!usable.isEmpty())
        m_base = usable.at(Seam::random().below(int(usable.size())));
}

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

bool ServiceLocations::DownloadServiceFile(const QString &serverFolder, const QString &localFolder,
                                           const QString &fileName)
{
    if (!SafeFileName::isSafe(fileName))
        throw MovaraError(QStringLiteral("\"%1\" cannot be the name of a file.").arg(fileName));
    const QString base = GetServiceBase();
    const QString local = localFolder + fileName;
    removeLocalCopy(local);
    // A name from outside travels percent-encoded; plain names are unchanged.
    const QString url = base + serverFolder + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    m_host.transport().Get(url, local);
    return IsServiceFile(local);
}

bool ServiceLocations::isUsableBaseAddress(const QString &address)
{
    static const QString Scheme = QStringLiteral("http://");
    if (!address.startsWith(Scheme) || !address.endsWith(QLatin1Char('/')) || address.size() <= Scheme.size() + 1)
        return false;
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}
