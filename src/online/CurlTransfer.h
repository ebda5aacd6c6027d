// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "TransferFailure.h"
#include "TransferWatch.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

typedef void CURL;
struct TransferLimits;

// Runs one prepared libcurl transfer (an HTTP GET, an SMTP send) to its end
// on the calling thread, inside a local event loop that handles every event
// and drops user input (but for the controls that may stop the transfer):
// libcurl's sockets and timers are the loop's own, so the transfer moves the
// moment the network does, windows repaint meanwhile, and the caller's
// libcurl callbacks (and the signals below) run on the calling thread.
//
// The transfer ends when the connection is not up within the limits'
// connect time, when nothing moves for their stall time, when it runs under
// their slow rate for their slow span, and at once when cancel() is called.
// Where libcurl itself waits for a server (a mail server's answer to the end
// of the message), it reports progress once a second: the limits are looked
// at then, and the events in between handled, so that Cancel still works.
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
        // What went wrong, as far as it is the same for every protocol: a
        // cancel, a limit, a server not found or not reached, a connection
        // lost; Other for the rest, which the protocol tells apart.
        TransferFailure::Kind commonKind() const;
    };

    // Bytes uploaded so far and the upload's whole size (0 when unknown), as
    // libcurl reports them; called on the calling thread.
    using UploadProgress = std::function<void(qint64 sent, qint64 total)>;

    explicit CurlTransfer(QObject *parent = nullptr);
    ~CurlTransfer() override;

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
    // limits. The handle stays the caller's. Not re-entrant.
    Outcome perform(CURL *easy, const TransferLimits &limits, const UploadProgress &progress = {});

    // perform() in two halves, so that the caller can work while the answer
    // is on its way: start() returns once the request has gone out (or the
    // transfer has ended), finish() runs it to its end. A started transfer
    // that is not to be finished is dropped by abandon(); the destructor
    // drops one too.
    void start(CURL *easy, const TransferLimits &limits, const UploadProgress &progress = {});
    Outcome finish();
    void abandon();

    // Ends the transfer that runs now, if one does.
    void cancel();

    // For the caller's callbacks: bytes that moved beside the ones libcurl
    // counts (headers, a mail server's answers), so that they count as the
    // transfer getting somewhere.
    void noteMoved(qint64 bytes) { m_noted += bytes; }

    // libcurl's process-wide set-up, done once from the user-interface thread.
    static void initialiseLibrary();

Q_SIGNALS:
    // The host name was resolved and a socket is about to connect.
    void hostResolved();
    // A connection to the server is up (also after a redirect to another host).
    void connected();

private:
    class Run;
    friend class Run;

    std::unique_ptr<Run> m_run;  // the transfer under way
    qint64 m_noted = 0;
};
