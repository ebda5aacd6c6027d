// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>

// When a finished file reaches the disk. EachFile: before commit() returns.
// Deferred: whenever the system writes it out; for the many files of a
// folder that no reader sees yet, whose writer makes the whole file system
// durable once at the end, and for copies that are fetched again when lost
// (downloads, covers from the service). A Deferred file that replaces
// another does not wait for the disk either, so after a crash its name may
// hold an empty file, as a new file's name may.
enum class FileSync { EachFile, Deferred };

// A file written under a temporary name in its target's folder and put in
// place by commit(), which renames it over the target. Whatever the target's
// name held before stays until then, so a write that fails part-way or a
// crash leaves no half-written file under the real name; and a symbolic link
// at the target's name is replaced by the new file, never written through.
//
// Failure: open(), a write or commit() returns false (write: -1), and
// errorString() holds the whole text for the user, naming the file:
// "Cannot create file "<path>": <reason>" or "Cannot write file "<path>":
// <reason>", the reason being the file system's own ("No space left on
// device"). A short write is retried, so its cause is what is reported.
// reason() gives the file system's text alone. After a failure the device
// takes no more writes; the *OrThrow forms throw MovaraError with the same text.
//
// A file that is closed or destroyed without commit() removes its temporary
// file. One thread at a time; the file may be written on another thread than
// the one that opens and commits it.
class ReplacingFile final : public QIODevice
{
public:
    explicit ReplacingFile(const QString &path, FileSync sync = FileSync::EachFile);
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    QString path() const { return m_path; }
    QString reason() const { return m_reason; }

    // Write only: the mode must be WriteOnly (Unbuffered is added).
    bool open(OpenMode mode) override;
    void openOrThrow();
    void writeOrThrow(const char *data, qint64 size);
    // Flushes the file to the disk (unless Deferred) and renames it over the target.
    bool commit();
    void commitOrThrow();
    // Drops the temporary file; harmless when nothing is open.
    void close() override;

    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void fail(const QString &action, const QString &reason);
    void removeTemporary() noexcept;

    QString m_path;
    FileSync m_sync;
    QFile m_temporary;
    QString m_reason;
    bool m_failed = false;
};
