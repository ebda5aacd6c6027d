// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ReplacingFile.h"

#include "MovaraError.h"

#include <QDir>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Puts a Deferred file in place of an existing one by swapping the two names
// and dropping the old file under the temporary name. ext4 writes out a file
// renamed over another before rename() returns, which costs each replaced
// cover the disk's wait that Deferred is for avoiding; the swap is just as
// atomic for readers without it. False when there is nothing to swap with
// (no target, a folder there, a file system without the swap): rename then.
bool swappedIntoPlace(const QByteArray &temporary, const QByteArray &target)
{
#ifdef Q_OS_LINUX
    struct stat there;
    if (::lstat(target.constData(), &there) != 0 || S_ISDIR(there.st_mode))
        return false;
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) != 0)
        return false;
    ::unlink(temporary.constData());  // the old file; a leftover would be harmless
    return true;
#else
    Q_UNUSED(temporary);
    Q_UNUSED(target);
    return false;
#endif
}

const QString CreateAction = QStringLiteral("Cannot create file");
const QString WriteAction = QStringLiteral("Cannot write file");

} // namespace

ReplacingFile::ReplacingFile(const QString &path, FileSync sync) : m_path(path), m_sync(sync) {}

ReplacingFile::~ReplacingFile() { removeTemporary(); }

bool ReplacingFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ~Unbuffered) != WriteOnly) {
        fail(CreateAction, QStringLiteral("The file can only be opened once, for writing."));
        return false;
    }
    m_failed = false;
    m_reason.clear();
    // A fresh name each try: O_EXCL never opens what is already there, a link included.
    for (int attempt = 0; attempt < 16; ++attempt) {
        m_temporary.setFileName(m_path + QStringLiteral(".~%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                     QLatin1Char('0')));
        if (m_temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return QIODevice::open(WriteOnly | Unbuffered);
        if (m_temporary.error() != QFileDevice::OpenError || !m_temporary.exists())
            break;
    }
    fail(CreateAction, m_temporary.errorString());
    m_temporary.setFileName(QString());  // whatever has that name is not ours to remove
    return false;
}

void ReplacingFile::openOrThrow()
{
    if (!open(WriteOnly))
        throw MovaraError(errorString());
}

void ReplacingFile::writeOrThrow(const char *data, qint64 size)
{
    if (write(data, size) != size)
        throw MovaraError(errorString());
}

qint64 ReplacingFile::readData(char *, qint64) { return -1; }

qint64 ReplacingFile::writeData(const char *data, qint64 size)
{
    if (m_failed)
        return -1;
    qint64 done = 0;
    while (done < size) {
        // A write the disk cut short says nothing; the next one gives the reason.
        const qint64 n = m_temporary.write(data + done, size - done);
        if (n <= 0) {
            fail(WriteAction, m_temporary.errorString());
            return -1;
        }
        done += n;
    }
    return done;
}

bool ReplacingFile::seek(qint64 pos)
{
    if (m_failed)
        return false;
    if (!m_temporary.seek(pos)) {
        fail(WriteAction, m_temporary.errorString());
        return false;
    }
    return QIODevice::seek(pos);
}

qint64 ReplacingFile::size() const { return m_temporary.size(); }

bool ReplacingFile::commit()
{
    // The first failure's reason stands; the temporary file goes either way.
    const auto failed = [this](const QString &reason) {
        if (!m_failed)
            fail(WriteAction, reason);
        close();
        return false;
    };
    if (!isOpen() || m_failed)
        return failed(QStringLiteral("The file is not open."));
#ifdef Q_OS_UNIX
    if (m_sync == FileSync::EachFile && ::fsync(m_temporary.handle()) != 0)
        return failed(qt_error_string(errno));
#endif
    m_temporary.close();
    if (m_temporary.error() != QFileDevice::NoError)
        return failed(m_temporary.errorString());
    if (m_sync == FileSync::Deferred
        && swappedIntoPlace(QFile::encodeName(m_temporary.fileName()), QFile::encodeName(m_path))) {
        m_temporary.setFileName(QString());
        QIODevice::close();
        return true;
    }
    std::error_code error;
    // rename() puts the new file under the name itself: a link there is replaced, not followed.
    std::filesystem::rename(nativePath(m_temporary.fileName()), nativePath(m_path), error);
    if (error)
        return failed(QString::fromLocal8Bit(error.message()));
    m_temporary.setFileName(QString());
    QIODevice::close();
    return true;
}

void ReplacingFile::commitOrThrow()
{
    if (!commit())
        throw MovaraError(errorString());
}

void ReplacingFile::close()
{
    removeTemporary();
    QIODevice::close();
}

void ReplacingFile::fail(const QString &action, const QString &reason)
{
    m_failed = true;
    m_reason = reason;
    setErrorString(QStringLiteral("%1 \"%2\": %3").arg(action, QDir::toNativeSeparators(m_path), reason));
}

void ReplacingFile::removeTemporary() noexcept
{
    if (m_temporary.fileName().isEmpty())
        return;
    m_temporary.close();
    m_temporary.remove();
    m_temporary.setFileName(QString());
}
