// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <stdexcept>

// The one exception type of the core: it carries the text the user is shown.
// Storage, readers and writers throw it; the UI boundary (the application's
// error handler, or the command-line tool) shows the text and goes on.
class MovaraError : public std::runtime_error
{
public:
    explicit MovaraError(const QString &userText)
        : std::runtime_error(userText.toStdString()), m_text(userText) {}
    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};
