// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProgramLock.h"

#include <QLockFile>

ProgramLock::ProgramLock(const QString &applicationFolder)
    : m_lock(std::make_unique<QLockFile>(applicationFolder + FileName))
{
    // QLockFile's default takes a 30-second-old lock for stale even while
    // its holder runs; only the holder's end may free it here.
    m_lock->setStaleLockTime(0);
}

ProgramLock::~ProgramLock() = default;

bool ProgramLock::tryLock(int timeoutMilliseconds)
{
    return m_lock->isLocked() || m_lock->tryLock(timeoutMilliseconds);
}

bool ProgramLock::isLocked() const { return m_lock->isLocked(); }

void ProgramLock::unlock() { m_lock->unlock(); }

QString ProgramLock::fileName() const { return m_lock->fileName(); }
