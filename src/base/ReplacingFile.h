// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QFile>
#include <QString>

// A file written beside its target under a name of its own (the target's
// name + ".part") and put in the target's place only by commit(): the target
// holds the old content or the new, never a part of one, and a file or a link
// at the target is replaced, never written through. The new file is not
// flushed to the disk before the rename, so a power cut may leave it empty:
// meant for copies that can be fetched again (downloads, cover pictures),
// which then cost no wait for the disk. An uncommitted file is removed when
// the object goes. Nothing throws; open() and commit() say whether they
// worked and errorString() why. One thread at a time.
class ReplacingFile
{
public:
    explicit ReplacingFile(QString target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    bool open();
    // Where the content goes between open() and commit().
    QFile &device() { return m_part; }
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();

    QString fileName() const { return m_target; }
    QString errorString() const { return m_error; }

private:
    QString m_target;
    QFile m_part;
    QString m_error;
};
