// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ReplacingFile.h"

#include <filesystem>
#include <system_error>

ReplacingFile::ReplacingFile(QString target) : m_target(std::move(target)), m_part(m_target + QStringLiteral(".part"))
{
}

ReplacingFile::~ReplacingFile() { cancel(); }

bool ReplacingFile::open()
{
    // A part left by an earlier run, or a link planted under its name, goes
    // first; the new one must be a file of our own.
    QFile::remove(m_part.fileName());
    if (!m_part.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_error = m_part.errorString();
        return false;
    }
    return true;
}

bool ReplacingFile::commit()
{
    if (!m_part.isOpen()) {
        m_error = QStringLiteral("The file was not written.");
        return false;
    }
    m_part.close();
    if (m_part.error() != QFileDevice::NoError) {
        m_error = m_part.errorString();
        cancel();
        return false;
    }
    std::error_code failure;
    std::filesystem::rename(m_part.filesystemFileName(), QFile(m_target).filesystemFileName(), failure);
    if (failure) {
        m_error = QString::fromStdString(failure.message());
        cancel();
        return false;
    }
    return true;
}

void ReplacingFile::cancel()
{
    if (m_part.isOpen())
        m_part.close();
    if (m_part.exists())
        m_part.remove();
}
