// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <utility>

typedef void CURL;

// Runs one prepared libcurl transfer (an HTTP GET now, an SMTP send beside it)
// to its end on a worker thread, while the calling thread waits in a local
// event loop that handles every event and drops user input: windows repaint and
// the signals below arrive, queued, on the calling thread. The caller's own
// libcurl callbacks run on the worker thread and must only touch state that
// the calling thread leaves alone until perform() returns.
//
// Never throws; the outcome says how far the transfer got.
class CurlTransfer : public QObject
{
    Q_OBJECT
public:
    struct Outcome
    {
        int code = 0;            // CURLcode
        QString errorText;       // libcurl's own text, empty on success
        bool connected = false;  // a connection to the server was made
    };

    explicit CurlTransfer(QObject *parent = nullptr);

    // A transfer owned by client, whose HostResolved and Connect signals
    // follow the transfer's; sets up libcurl on first use.
    template <typename Client>
    static CurlTransfer *createFor(Client *client)
    {
        initialiseLibrary();
        auto *transfer = new CurlTransfer(client);
        connect(transfer, &CurlTransfer::hostResolved, client, &Client::HostResolved);
        connect(transfer, &CurlTransfer::connected, client, &Client::Connect);
        return transfer;
    }

    // Installs the connection callbacks on easy and performs it. The handle
    // stays the caller's.
    Outcome perform(CURL *easy);

    // libcurl's process-wide set-up, done once from the user-interface thread.
    static void initialiseLibrary();

    // For the caller's callbacks on the worker thread: emits on the receiver's
    // own thread, in order with the signals below. A plain emit would run
    // context-free connections on the worker, ahead of the queued ones.
    template <typename Emit>
    static void emitQueued(QObject *receiver, Emit emitSignal)
    {
        QMetaObject::invokeMethod(receiver, std::move(emitSignal), Qt::QueuedConnection);
    }

Q_SIGNALS:
    // The host name was resolved and a socket is about to connect.
    void hostResolved();
    // A connection to the server is up (also after a redirect to another host).
    void connected();
};
