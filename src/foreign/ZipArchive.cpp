// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ZipArchive.h"

#include "base/MovaraError.h"

#include <QDir>
#include <QFile>
#include <zip.h>

namespace {

// Reads single members of a zip archive into memory through libzip. The constructor opens the
// archive or throws, so read and the destructor can rely on the one handle, m_zip, for the life of
// the object. read looks the member up by name, tests the size the archive declares, then reads it
// block by block under the same limit. Failures of libzip become MovaraError with its own reason;
// codeText supplies that text when opening failed and there is no handle to ask.
QString codeText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

} // namespace

ZipArchive::ZipArchive(const QString &path) : m_path(QDir::toNativeSeparators(path))
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip)
        throw MovaraError(QStringLiteral("the zip archive is damaged (%1).").arg(codeText(code)));
}

ZipArchive::~ZipArchive()
{
    if (m_zip)
        zip_discard(m_zip);
}

std::optional<QByteArray> ZipArchive::read(const QString &member, qint64 maxSize)
{
    const QByteArray name = member.toUtf8();
    const zip_int64_t index = zip_name_locate(m_zip, name.constData(), 0);
    if (index < 0)
        return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0)
        throw MovaraError(QStringLiteral("the zip archive is damaged (%1).")
                              .arg(QString::fromLocal8Bit(zip_strerror(m_zip))));
    // The declared size is tested only where libzip knows it, so the loop below counts the real
    // bytes as well.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(maxSize))
        throw MovaraError(QStringLiteral("its member %1 is larger than %2 MB.").arg(member).arg(maxSize >> 20));
    zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (!file)
        throw MovaraError(QStringLiteral("its member %1 cannot be read (%2).")
                              .arg(member, QString::fromLocal8Bit(zip_strerror(m_zip))));
    QByteArray bytes;
    char buffer[65536];
    // Reads on until zip_fread gives 0, because libzip compares the check sum when it reaches the
    // member's end.
    while (true) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            // The reason is copied before zip_fclose, which frees the file and the text belonging
            // to it.
            const QString reason = QString::fromLocal8Bit(zip_file_strerror(file));
            zip_fclose(file);
            throw MovaraError(QStringLiteral("its member %1 cannot be read (%2).").arg(member, reason));
        }
        if (got == 0)
            break;
        // Tested before appending, so bytes never grows beyond maxSize; a member of exactly
        // maxSize passes.
        if (bytes.size() + got > maxSize) {
            zip_fclose(file);
            throw MovaraError(QStringLiteral("its member %1 is larger than %2 MB.").arg(member).arg(maxSize >> 20));
        }
        bytes.append(buffer, qsizetype(got));
    }
    zip_fclose(file);
    return bytes;
}
