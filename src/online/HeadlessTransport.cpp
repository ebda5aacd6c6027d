// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "HeadlessTransport.h"

#include "HttpClient.h"

HeadlessTransport::HeadlessTransport() : m_http(std::make_unique<HttpClient>()) {}

HeadlessTransport::~HeadlessTransport() = default;

void HeadlessTransport::Get(const QString &url, const QString &path) { m_http->Get(url, path); }
