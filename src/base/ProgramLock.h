// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <memory>

class QLockFile;

// The lock file "Movara.lock" in the application folder. The program holds it
// while it runs and a restore holds it while it replaces the catalogue, so the
// two never meet. A lock left by a process that has ended counts as free; the
// lock of a live holder never goes stale, however long it runs. One thread.
class ProgramLock
{
public:
    // applicationFolder ends with a separator.
    explicit ProgramLock(const QString &applicationFolder);
    ~ProgramLock();
    ProgramLock(const ProgramLock &) = delete;
    ProgramLock &operator=(const ProgramLock &) = delete;

    // True when this object holds the lock afterwards; waits up to
    // timeoutMilliseconds for another holder to let go.
    bool tryLock(int timeoutMilliseconds = 0);
    bool isLocked() const;
    void unlock();
    QString fileName() const;

    static inline const QString FileName = QStringLiteral("Movara.lock");

private:
    std::unique_ptr<QLockFile> m_lock;
};
