// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "settings/InstallationSettings.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class CurlTransfer;
class QIODevice;

// What a server answered to a GET: its status and the words it put with it.
struct HttpAnswer
{
    int status = 0;
    QString reason;  // e.g. "404 File not found", as the server sent it

    bool operator==(const HttpAnswer &) const = default;
};

// The application's HTTP client: a blocking GET of a full URL whose response
// body goes into a local file. Redirects are followed (http and https only),
// no proxy is used, and each request makes a connection of its own. The
// caller waits in a local event loop (see CurlTransfer) and the signals below
// arrive on the user-interface thread while the transfer runs.
//
// The body is written to a temporary file in the target's folder and put in
// place (ReplacingFile) only when the server's whole response has arrived,
// whatever its status: an error page ends up in the file like any other
// answer. A response cut short, too large, too slow or cancelled leaves no
// file; a symbolic link under the target's name is replaced, not written
// through.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    // The most a response body may hold, in a file and in memory (two covers
    // of the most a cover may have, and room for the rest of a bundle).
    static constexpr qint64 MaxBodyBytes = 512ll * 1024 * 1024;
    static constexpr qint64 MaxInMemoryBytes = 160ll * 1024 * 1024;
    static constexpr long MaxRedirects = 10;

    explicit HttpClient(QObject *parent = nullptr);

    // Returns the last response's status. Throws TransferError when no whole
    // answer arrived: the server not found, not reached, or too slow within
    // the limits, the connection lost, an answer that is no HTTP or too
    // large, an address that is not http, cancel(). Throws MovaraError naming
    // the file and giving the file system's reason ("Cannot write file ...:
    // No space left on device") when the local file cannot be written. On
    // any failure path keeps what it held before.
    HttpAnswer Get(const QString &url, const QString &path, const TransferLimits &limits = TransferLimits());
    // The same GET into memory, for a file that is used at once: body holds
    // the whole response body afterwards, and is left empty on failure.
    HttpAnswer Get(const QString &url, QByteArray &body, const TransferLimits &limits = TransferLimits());

    // Work to do while an answer is on its way: called once the request has
    // gone out (no events are handled meanwhile; the answer waits in the
    // connection). False drops the GET: Get then returns an empty answer.
    using Meanwhile = std::function<bool()>;
    // The in-memory GET with work meanwhile. An error thrown by `meanwhile`
    // drops the GET and goes on to the caller.
    HttpAnswer Get(const QString &url, QByteArray &body, const TransferLimits &limits, const Meanwhile &meanwhile);

    // Ends the GET that runs now, if one does.
    void cancel();

Q_SIGNALS:
    void HostResolved();
    void Connect();
    // Body bytes received so far and the length the server announced (0 when
    // it announced none).
    void PacketRecvd(qint64 bytesReceived, qint64 totalLength);

private:
    // The body goes to `body`, whose error text names it; throws as Get.
    HttpAnswer fetch(const QString &url, QIODevice &body, qint64 maxBytes,
                     const TransferLimits &limits, const Meanwhile &meanwhile = {});

    CurlTransfer *m_transfer;
};
