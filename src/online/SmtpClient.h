// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "MailMessage.h"
#include "settings/InstallationSettings.h"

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
    explicit SmtpClient(QObject *parent = nullptr);

    // Sends the message. Throws TransferError when it does not go out: the
    // server not found, not reached or too slow within the limits, a step of
    // the dialogue refused (greeting, sender, recipient, the message; with the
    // server's answer), the connection lost, cancel(). Throws MovaraError
    // when an attachment cannot be read, or when the server, the sender or the
    // recipient is not a plain host name or address. The connection is closed
    // either way.
    void Send(const MailMessage &message, const TransferLimits &limits = TransferLimits());

    // Ends the send that runs now, if one does.
    void cancel();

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
