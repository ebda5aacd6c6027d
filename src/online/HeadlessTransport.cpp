// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "HeadlessTransport.h"

#include "HttpClient.h"
#include "SmtpClient.h"

#include <QTextStream>

HeadlessTransport::HeadlessTransport(QTextStream *progress)
    : m_progress(progress), m_http(std::make_unique<HttpClient>()), m_smtp(std::make_unique<SmtpClient>())
{
}

HeadlessTransport::~HeadlessTransport() = default;

void HeadlessTransport::report(const QString &line)
{
    if (!m_progress)
        return;
    *m_progress << line << "\n";
    m_progress->flush();
}

void HeadlessTransport::BeginOperation(const QString &text) { report(text); }

void HeadlessTransport::BeginTask(const QString &text) { report(QStringLiteral("  ") + text); }

void HeadlessTransport::SetStatus(const QString &text) { report(QStringLiteral("  ") + text); }

HttpAnswer HeadlessTransport::Get(const QString &url, const QString &path, const TransferLimits &limits)
{
    return m_http->Get(url, path, limits);
}

HttpAnswer HeadlessTransport::Get(const QString &url, QByteArray &body, const TransferLimits &limits,
                      const HttpClient::Meanwhile &meanwhile)
{
    return m_http->Get(url, body, limits, meanwhile);
}

void HeadlessTransport::SendMail(const MailMessage &message, const TransferLimits &limits)
{
    m_smtp->Send(message, limits);
}
