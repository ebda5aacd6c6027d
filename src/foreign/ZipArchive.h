// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

typedef struct zip zip_t;

// A zip archive opened for reading with libzip, its consistency checked.
// Throws MovaraError with libzip's reason when the file is not a zip archive
// or is damaged, and when a member cannot be read (its check sum included).
class ZipArchive
{
public:
    explicit ZipArchive(const QString &path);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // The member's bytes, none when the archive has no member of that name.
    // A member larger than maxSize is refused before it is read.
    std::optional<QByteArray> read(const QString &member, qint64 maxSize);

private:
    zip_t *m_zip = nullptr;
    QString m_path;
};
