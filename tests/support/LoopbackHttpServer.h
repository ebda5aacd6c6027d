// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "LoopbackServerProcess.h"

// A real HTTP server (Python's http.server) on 127.0.0.1 and a free port,
// serving one folder, for as long as the object lives. Paths are the
// server's (they start with "/"). Throws std::runtime_error when the server
// does not come up.
class LoopbackHttpServer
{
public:
    struct Options
    {
        QStringList closePaths;     // closed without an answer
        QStringList noLengthPaths;  // served without Content-Length
        QList<QPair<QString, QString>> redirects;  // path -> 302 Location
        QList<QPair<QString, double>> delays;      // path -> seconds before the answer
        // The faults count bytes of the whole answer (status line, headers, body).
        QList<QPair<QString, int>> stalls;         // path -> bytes sent before silence
        QList<QPair<QString, int>> drops;          // path -> bytes sent before a reset
        QList<QPair<QString, QString>> trickles;   // path -> "bytes:seconds", a batch at a time

        Options &close(const QString &path) { closePaths << path; return *this; }
        Options &withoutLength(const QString &path) { noLengthPaths << path; return *this; }
        Options &redirect(const QString &path, const QString &to) { redirects.append({path, to}); return *this; }
        Options &delay(const QString &path, double seconds) { delays.append({path, seconds}); return *this; }
        Options &stall(const QString &path, int bytes) { stalls.append({path, bytes}); return *this; }
        Options &drop(const QString &path, int bytes) { drops.append({path, bytes}); return *this; }
        Options &trickle(const QString &path, int bytes, double seconds)
        {
            trickles.append({path, QStringLiteral("%1:%2").arg(bytes).arg(seconds)});
            return *this;
        }
    };

    explicit LoopbackHttpServer(const QString &root, const Options &options = Options());
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    int port() const { return m_process.port(); }
    // "http://127.0.0.1:<port>/"
    QString baseAddress() const;
    // Every path requested so far, in order.
    QStringList requests() const;
    int requestCount(const QString &path) const { return int(requests().count(path)); }
    void clearRequests();

private:
    QTemporaryDir m_logDir;
    QString m_log;
    LoopbackServerProcess m_process;
};
