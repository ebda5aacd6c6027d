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

// Defined here, where HttpClient and SmtpClient are complete types, as the unique_ptr members need
// in order to delete them.
HeadlessTransport::~HeadlessTransport() = default;

void HeadlessTransport::report(const QString &line)
{
    if (!m_progress)
        return;
    *m_progress << line << "\n";
    // Flushed line by line, so that a step's name is visible while the blocking transfer after it
    // runs.
    m_progress->flush();
}

void HeadlessTransport::BeginOperation(const QString &text) { report(text); }

void HeadlessTransport::BeginTask(const QString &text) { report(QStringLiteral("  ") + text); }

void HeadlessTransport::SetStatus(const QString &text) { report(QStringLiteral("  ") + text); }
