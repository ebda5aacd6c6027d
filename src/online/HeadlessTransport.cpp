// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "HeadlessTransport.h"

#include "HttpClient.h"
#include "SmtpClient.h"

HeadlessTransport::HeadlessTransport() : m_http(std::make_unique<HttpClient>()), m_smtp(std::make_unique<SmtpClient>()) {}

HeadlessTransport::~HeadlessTransport() = default;

void HeadlessTransport::Get(const QString &url, const QString &path) { m_http->Get(url, path); }

void HeadlessTransport::SendMail(const MailMessage &message) { m_smtp->Send(message); }
