// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <stdexcept>

// The one exception type of the core: it carries the text the user is shown.
// Storage, readers and writers throw it; the UI boundary (the application's
// error handler, or the command-line tool) shows the text and goes on. The
// detail, when there is one, is the technical account behind the text (a
// library's own error, a server's whole answer): shown only on request.
class MovaraError : public std::runtime_error
{
public:
    explicit MovaraError(const QString &userText, const QString &detail = QString())
        : std::runtime_error(userText.toStdString()), m_text(userText), m_detail(detail) {}
    const QString &text() const noexcept { return m_text; }
    const QString &detail() const noexcept { return m_detail; }

private:
    QString m_text;
    QString m_detail;
};
