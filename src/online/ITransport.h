// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "HttpClient.h"
#include "SmtpClient.h"
#include "formats/TransferProgress.h"

#include <QString>

// The transfer window as the online operations use it: show it, name the
// operation and its steps, report progress, run the downloads through its
// HTTP client and the mails through its SMTP client, hide it. Main thread only.
class ITransport : public ITransferProgress
{
public:
    virtual void BeginOperation(const QString &text) = 0;
    virtual void SetStatus(const QString &text) = 0;
    // Shows the window without blocking the rest of the user interface.
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    // The clients the transfers run through.
    virtual HttpClient &httpClient() = 0;
    virtual SmtpClient &smtpClient() = 0;

    // The HTTP client's GET of url into the file at path; blocks until the
    // transfer has ended. Failures as HttpClient::Get.
    virtual HttpAnswer Get(const QString &url, const QString &path, const TransferLimits &limits)
    {
        return httpClient().Get(url, path, limits);
    }
    // The same GET into memory, with work to do while the answer comes (see
    // HttpClient::Get; an empty `meanwhile` does nothing).
    virtual HttpAnswer Get(const QString &url, QByteArray &body, const TransferLimits &limits,
                           const HttpClient::Meanwhile &meanwhile)
    {
        return httpClient().Get(url, body, limits, meanwhile);
    }
    // The SMTP client's send of one message; blocks until it has gone out or
    // failed. Failures as SmtpClient::Send.
    virtual void SendMail(const MailMessage &message, const TransferLimits &limits)
    {
        smtpClient().Send(message, limits);
    }
};
