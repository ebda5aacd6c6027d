// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "BackupSteps.h"

#include <QString>

struct sqlite3;

// A catalogue file opened straight on SQLite, apart from the data module's
// connection: a backup being written, or a file to be checked or copied before
// it is restored. The statements it runs come from the data module. Closed by
// the destructor; failures throw MovaraError with SQLite's message.
class NativeFile
{
public:
    enum class Mode { ReadOnly, CreateNew };
    NativeFile(const QString &path, Mode mode);
    ~NativeFile();
    NativeFile(const NativeFile &) = delete;
    NativeFile &operator=(const NativeFile &) = delete;

    sqlite3 *handle() const { return m_db; }
    QString path() const { return m_path; }

    // Copies every page of source into this file with SQLite's online backup,
    // steps.pagesPerStep pages at a time. For one consistent snapshot the
    // caller keeps a read transaction open on source across the call.
    void copyFrom(sqlite3 *source, const BackupSteps &steps);
    // Closes at once, reporting what SQLite says; the destructor does nothing then.
    void close();

    // Waits until what was written to the file at path is on the disk.
    // Throws MovaraError when the system reports a failure.
    static void syncToDisk(const QString &path);

private:
    [[noreturn]] void fail(sqlite3 *db) const;
    QString m_path;
    sqlite3 *m_db = nullptr;
};
