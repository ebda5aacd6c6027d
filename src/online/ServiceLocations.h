// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "HttpClient.h"

#include <QString>
#include <optional>

class IOnlineHost;

// The server folders of the online service; every URL is the base address,
// a folder and a file name, joined as they are.
namespace ServiceFolders {
inline const QString Root = QStringLiteral("AppData/Movara/Beta/");
inline const QString Lists = QStringLiteral("AppData/Movara/Beta/Lists/");
inline const QString Tables = QStringLiteral("AppData/Movara/Beta/Tables/");
inline const QString Data = QStringLiteral("AppData/Movara/Beta/Data/");
inline const QString ImagesLow = QStringLiteral("AppData/Movara/Beta/Images/Low/");
inline const QString ImagesMedium = QStringLiteral("AppData/Movara/Beta/Images/Medium/");
inline const QString ImagesHigh = QStringLiteral("AppData/Movara/Beta/Images/High/");

inline const QString RedirectFile = QStringLiteral("redirect.qms");
}

// What a download from the service brought: a service file, or an answer
// that is none.
struct ServiceDownload
{
    bool serviceFile = false;
    HttpAnswer answer;
    QString server;    // the host the file was asked of
    QString fileName;

    explicit operator bool() const { return serviceFile; }
    // Why the answer is no service file, in one plain sentence; empty for a
    // service file.
    QString refusal() const;
};

// The service base address of the run and the one download primitive every
// online operation uses. One instance per run (the base address is resolved
// once and kept until exit). Main thread only.
class ServiceLocations
{
public:
    explicit ServiceLocations(IOnlineHost &host);

    // The base address; the first call of the run resolves it through the
    // redirect file (showing the connecting notice, dialling first when the
    // settings say so). Never fails: without a usable redirect file the
    // installation's default stays. May throw MovaraError only for a local
    // file that cannot be removed.
    QString GetServiceBase();
    // The base address as far as it is known, without resolving it.
    QString knownServiceBase() const { return m_base; }

    // The image folder for an ImageQuality value: 1 Medium, 2 High, else Low.
    static QString ServerImageFolder(int imageQuality);
    QString ServerImageFolder() const;

    // Fetches base + serverFolder + fileName into localFolder + fileName,
    // deleting an earlier local copy first, and says whether the result is a
    // well-formed exchange file. A refused or bad answer is no service file;
    // the local file is then left as the server sent it. Throws TransferError
    // when no whole answer arrived (see HttpClient::Get; the transfer limits
    // are the installation's), and MovaraError when the file name is unsafe,
    // and when the old copy cannot be deleted or the new one written.
    ServiceDownload DownloadServiceFile(const QString &serverFolder, const QString &localFolder,
                                        const QString &fileName);
    // The same for a file used at once and then let go (a profile, an image
    // bundle): a service file's bytes go into `data` and never to the disk;
    // an answer that is none is written to the local file as above. Same
    // failures.
    // `meanwhile` runs while the answer comes (see HttpClient::Get); when it
    // drops the download, the result is no service file, with no refusal
    // and nothing written.
    ServiceDownload DownloadServiceData(const QString &serverFolder, const QString &localFolder,
                                        const QString &fileName, QByteArray &data,
                                        const HttpClient::Meanwhile &meanwhile = {});

    // A base address a redirect file may name: "http://", a host, ending in "/".
    static bool isUsableBaseAddress(const QString &address);

private:
    void resolveServiceBase();
    // Checks the name, deletes the old local copy; the address to fetch, and
    // the download's names filled in.
    QString prepareDownload(const QString &serverFolder, const QString &local, ServiceDownload &download);

    IOnlineHost &m_host;
    QString m_base;
    bool m_resolved = false;
};
