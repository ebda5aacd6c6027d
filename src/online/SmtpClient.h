// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "MailMessage.h"

#include <QObject>

class CurlTransfer;

// The application's SMTP client: connects to the message's server, greets it
// with the message's identity, sends the one message as MIME multipart/mixed
// (a plain-text part, then each attachment as application/octet-stream in
// base64 under its file name) to its one recipient, and disconnects. STARTTLS
// is used when the server offers it. Nothing of a message is kept for the
// next one. The caller waits in a local event loop (see CurlTransfer) and the
// signals below arrive on the user-interface thread while the message goes out.
class SmtpClient : public QObject
{
    Q_OBJECT
public:
    static constexpr long ConnectSeconds = 30;
    // A server that takes nothing for this long has gone away.
    static constexpr long StallSeconds = 60;

    explicit SmtpClient(QObject *parent = nullptr);

    // Sends the message. Throws MovaraError with the client's own text when
    // the message does not go out: the server not found or refusing, a
    // command refused (the server's answer follows libcurl's text), an
    // attachment that cannot be read, a server, sender or recipient that is
    // not a plain host name or address. The connection is closed either way.
    void Send(const MailMessage &message);

Q_SIGNALS:
    void HostResolved();
    void Connect();
    // The message's data is about to go out (the DATA command).
    void SendStart();
    // Bytes of the message sent so far and the whole message's size (0 when
    // the size is not known).
    void PacketSent(qint64 bytesSent, qint64 totalToSend);

private:
    CurlTransfer *m_transfer;
};
