// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProcessLimits.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
volatile std::sig_atomic_t exitCodeOnTimeUp = 1;

extern "C" void onCpuTimeUp(int) { _exit(exitCodeOnTimeUp); }

// The data size the process holds now (VmData), 0 when it cannot be told.
qint64 dataBytesNow()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmData:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

double cpuSecondsUsed()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
#endif

} // namespace

void limitThisProcess(int cpuMilliseconds, int exitCode, qint64 memoryBytes)
{
#ifdef Q_OS_UNIX
    exitCodeOnTimeUp = exitCode;
    std::signal(SIGPROF, onCpuTimeUp);
    itimerval timer{};
    timer.it_value.tv_sec = cpuMilliseconds / 1000;
    timer.it_value.tv_usec = (cpuMilliseconds % 1000) * 1000;
    setitimer(ITIMER_PROF, &timer, nullptr);
    // Should the timer's signal not be delivered, the kernel ends the process
    // a second or two later.
    const rlim_t cpuLimit = rlim_t(cpuSecondsUsed() + cpuMilliseconds / 1000.0) + 2;
    rlimit cpu{cpuLimit, cpuLimit + 1};
    setrlimit(RLIMIT_CPU, &cpu);

    if (const qint64 now = dataBytesNow(); now > 0) {
        rlimit data{rlim_t(now + memoryBytes), rlim_t(now + memoryBytes)};
        setrlimit(RLIMIT_DATA, &data);
    }
#else
    Q_UNUSED(cpuMilliseconds)
    Q_UNUSED(exitCode)
    Q_UNUSED(memoryBytes)
#endif
}
