// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// One message for the SMTP client, with the server it goes through. Every
// text is plain (not yet encoded); the client makes it safe for the wire.
struct MailMessage
{
    QString server;            // host name or address
    int port = 25;
    QString greetingIdentity;  // sent with EHLO/HELO
    QString envelopeSender;    // MAIL FROM
    QString recipient;         // RCPT TO and the To header; the only one
    QString senderName;        // display name of the From header
    QString senderAddress;     // From
    QString replyTo;
    QString subject;
    QDateTime date;
    QString mailer;            // X-Mailer
    QString body;              // plain text
    QStringList attachments;   // file paths, sent under their file names
};
