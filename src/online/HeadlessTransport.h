// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ITransport.h"

#include <memory>

class HttpClient;
class SmtpClient;
class QTextStream;

// Transfers without a window (the companion tool, benchmarks): the downloads
// and mails run through clients of its own. The names of the operation, of
// its steps and the status go to `progress` one a line, when there is one;
// percentages go nowhere.
class HeadlessTransport : public ITransport
{
public:
    explicit HeadlessTransport(QTextStream *progress = nullptr);
    ~HeadlessTransport() override;

    void BeginOperation(const QString &text) override;
    void BeginTask(const QString &text) override;
    void SetStatus(const QString &text) override;
    void SetTaskProgress(quint8) override {}
    void SetTotalProgress(quint8) override {}
    void showWindow() override {}
    void hideWindow() override {}
    HttpClient &httpClient() override { return *m_http; }
    SmtpClient &smtpClient() override { return *m_smtp; }

private:
    void report(const QString &line);

    QTextStream *m_progress;
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<SmtpClient> m_smtp;
};
