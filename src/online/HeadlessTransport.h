// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ITransport.h"

#include <memory>

class HttpClient;
class SmtpClient;

// Transfers without a window (the companion tool, benchmarks): the downloads
// and mails run through clients of its own and the progress goes nowhere.
class HeadlessTransport : public ITransport
{
public:
    HeadlessTransport();
    ~HeadlessTransport() override;

    void BeginOperation(const QString &) override {}
    void BeginTask(const QString &) override {}
    void SetStatus(const QString &) override {}
    void SetTaskProgress(quint8) override {}
    void SetTotalProgress(quint8) override {}
    void showWindow() override {}
    void hideWindow() override {}
    void Get(const QString &url, const QString &path) override;
    void SendMail(const MailMessage &message) override;

    HttpClient &http() { return *m_http; }

private:
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<SmtpClient> m_smtp;
};
