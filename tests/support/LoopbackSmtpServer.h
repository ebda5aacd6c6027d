// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "LoopbackServerProcess.h"
#include <vector>

// A real SMTP server (aiosmtpd) on 127.0.0.1 and a free port for as long as
// the object lives. Every message it accepts is parsed by Python's email
// module and kept as a record (see service-smtp-server.py), written before
// the server answers the DATA command, so a send that returned has its
// record. Throws std::runtime_error when the server does not come up.
class LoopbackSmtpServer
{
public:
    struct Options
    {
        QString refuseRecipients;  // the reply to every RCPT TO, e.g. "550 5.7.1 No"
        QString refuseGreeting;    // greets with this instead of 220
        QString refuseSender;      // the reply to MAIL FROM
        QString refuseData;        // the reply to the end of the message
        QString dropAt;            // "greeting", "mail", "rcpt" or "data": the connection is reset there
        QString stallAt;           // the same stages: the server never answers there
        QString maildir;           // each message is also delivered into this Maildir
    };

    // One accepted message.
    struct Received
    {
        QJsonObject record;
        QString greeting() const;
        QString mailFrom() const;
        QStringList recipients() const;
        QByteArray raw() const;
        // The decoded values of a header, in order (empty when missing).
        QStringList header(const QString &name) const;
        QStringList headerNames() const;
        QString contentType() const;
        QStringList defects() const;
        int partCount() const;
        QString part(int index, const char *field) const;
        QByteArray partContent(int index) const;
    };

    explicit LoopbackSmtpServer(const Options &options = Options());
    LoopbackSmtpServer(const LoopbackSmtpServer &) = delete;
    LoopbackSmtpServer &operator=(const LoopbackSmtpServer &) = delete;

    int port() const { return m_process.port(); }
    std::vector<Received> messages() const;

private:
    QTemporaryDir m_out;
    LoopbackServerProcess m_process;
};
