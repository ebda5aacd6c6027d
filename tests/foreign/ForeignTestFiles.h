// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <utility>
#include <vector>
#include <zip.h>

// The hand-written files of another catalogue under tests/foreign/fixtures.
inline QString foreignFixture(const QString &name)
{
    return QStringLiteral(MOVARA_SOURCE_DIR "/tests/foreign/fixtures/") + name;
}

inline QByteArray fixtureBytes(const QString &name)
{
    QFile f(foreignFixture(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A zip archive at path holding the members (name, bytes), as Tellico's
// collection file holds tellico.xml and images/.
inline bool writeZip(const QString &path, const std::vector<std::pair<QString, QByteArray>> &members)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    std::vector<QByteArray> kept;  // libzip reads the bytes when it closes the archive
    kept.reserve(members.size());
    for (const auto &[name, bytes] : members) {
        kept.push_back(bytes);
        zip_source_t *source = zip_source_buffer(archive, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// The Tellico fixture as the zip file Tellico writes.
inline bool writeTellicoFixture(const QString &path)
{
    return writeZip(path, {{QStringLiteral("tellico.xml"), fixtureBytes(QStringLiteral("tellico/tellico.xml"))},
                           {QStringLiteral("images/a1b2c3d4e5.png"),
                            fixtureBytes(QStringLiteral("tellico/images/a1b2c3d4e5.png"))}});
}
