// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QObject>
#include <QString>

class CurlTransfer;

// The application's HTTP client: a blocking GET of a full URL whose response
// body goes into a local file. Redirects are followed (http and https only),
// no proxy is used, and each request makes a connection of its own. The
// caller waits in a local event loop (see CurlTransfer) and the signals below
// arrive on the user-interface thread while the transfer runs.
//
// The body is written to a temporary file in the target's folder and put in
// place (ReplacingFile) only when the server's whole response has arrived,
// whatever its status: an error page ends up in the file like any other
// answer. A response cut short, too large, or a server that stalls leaves no
// file; a symbolic link under the target's name is replaced, not written through.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    // The most a response body may hold.
    static constexpr qint64 MaxBodyBytes = 512ll * 1024 * 1024;
    // A server that sends nothing for this long has gone away.
    static constexpr long StallSeconds = 60;
    static constexpr long ConnectSeconds = 30;
    static constexpr long MaxRedirects = 10;

    explicit HttpClient(QObject *parent = nullptr);

    // Returns the HTTP status of the last response (0 when the server was
    // reached but sent no whole answer). Throws MovaraError with the client's
    // own text when no connection to the server could be made (host not
    // found, connection refused, not an http address), and with a text that
    // names the file and gives the file system's reason ("Cannot write file
    // ...: No space left on device") when it cannot be written; path then
    // keeps what it held before.
    int Get(const QString &url, const QString &path);

Q_SIGNALS:
    void HostResolved();
    void Connect();
    // Body bytes received so far and the length the server announced (0 when
    // it announced none).
    void PacketRecvd(qint64 bytesReceived, qint64 totalLength);

private:
    CurlTransfer *m_transfer;
};
