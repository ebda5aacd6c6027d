// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "TransferWatch.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <atomic>
#include <mutex>
#include <utility>

typedef void CURL;
typedef void CURLM;
struct TransferLimits;

// Runs one prepared libcurl transfer (an HTTP GET, an SMTP send) to its end
// on a worker thread, while the calling thread waits in a local event loop
// that handles every event and drops user input (but for the controls that
// may stop it): windows repaint and the signals below arrive, queued, on the
// calling thread. The caller's own libcurl callbacks run on the worker thread
// and must only touch state that the calling thread leaves alone until
// perform() returns.
//
// The worker ends the transfer when the connection is not up within the
// limits' connect time, when nothing moves for their stall time, when it runs
// under their slow rate for their slow span, and when cancel() is called;
// each within a tenth of a second.
//
// Never throws; the outcome says how far the transfer got.
class CurlTransfer : public QObject
{
    Q_OBJECT
public:
    struct Outcome
    {
        int code = 0;            // CURLcode; 0 also when a limit or cancel() ended it
        QString errorText;       // libcurl's own text, empty on success
        bool connected = false;  // a connection to the server was made
        TransferWatch::Verdict limit = TransferWatch::Verdict::Running;  // the limit that ended it
        bool cancelled = false;

        bool succeeded() const { return code == 0 && limit == TransferWatch::Verdict::Running && !cancelled; }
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

    // Installs the connection callbacks on easy and performs it within the
    // limits. The handle stays the caller's.
    Outcome perform(CURL *easy, const TransferLimits &limits);

    // Ends the transfer that runs now, if one does; calling thread.
    void cancel();

    // For the caller's callbacks on the worker thread: bytes that moved
    // beside the ones libcurl counts (headers, a mail server's answers), so
    // that they count as the transfer getting somewhere.
    void noteMoved(qint64 bytes) { m_noted += bytes; }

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

private:
    void run(CURL *easy, const TransferLimits &limits, Outcome &outcome);

    std::atomic<bool> m_cancel{false};
    std::atomic<qint64> m_noted{0};
    std::mutex m_multiLock;
    CURLM *m_multi = nullptr;  // the running transfer's, under m_multiLock
};
