// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QStringList>
#include <sys/types.h>

// A program run by a benchmark as a user would run it, with what the kernel
// counted for it once it ended.
struct ChildResult
{
    int exitCode = -1;       // -1 when it did not end normally
    double cpuSeconds = 0;   // user and system time
    double peakMegabytes = 0;
    double wallSeconds = 0;  // start to end, or to the mark when one was awaited
    bool marked = false;     // the mark line arrived
};

// Runs `program` with `arguments` and the environment of this process plus
// `environment` ("NAME=value"). When `markVariable` is given, the child gets
// the number of a file descriptor in that variable, and the wall time stops
// at the first line it writes there. A child that has not ended (or marked)
// after `timeoutSeconds` is killed. stdout and stderr go to /dev/null unless
// `keepOutput`.
ChildResult runChild(const QString &program, const QStringList &arguments, const QStringList &environment,
                     double timeoutSeconds, const char *markVariable = nullptr, bool keepOutput = false);

// An X server of its own (Xvfb) for the length of a benchmark; DISPLAY for
// the children. Throws MovaraError when it cannot be started.
class VirtualDisplay
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;
    QString display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QString m_display;
};
