// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ChildProcess.h"

#include "base/MovaraError.h"

#include <QByteArray>
#include <QFile>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs programs under a stopwatch and keeps a private X server for them. runChild forks and execs,
// then waits either for the first bytes on a pipe or for the child's end; in both cases reap
// collects the exit status and the kernel's counts, and kills a child that is past its deadline.
// VirtualDisplay learns its display number over a pipe in the same way, and its destructor stops
// the server.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Pointers into `strings`, ending with a null pointer, as exec wants them.
std::vector<char *> pointers(std::vector<QByteArray> &strings)
{
    // The pointers stay good only while the strings are neither changed nor destroyed.
    std::vector<char *> p;
    for (QByteArray &s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Waits for the child until the deadline, then kills it; fills the counts.
void reap(pid_t pid, Clock::time_point deadline, ChildResult &result)
{
    int status = 0;
    rusage usage{};
    for (;;) {
        // wait4 has no timeout, so it is polled; an end is noticed about 2 ms late at worst on an
        // idle machine.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (done < 0)
            return;
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            // This wait blocks, but after SIGKILL not for long; it removes the zombie and still
            // fills usage.
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.peakMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

} // namespace

ChildResult runChild(const QString &program, const QStringList &arguments, const QStringList &environment,
                     double timeoutSeconds, const char *markVariable, bool keepOutput)
{
    int mark[2] = {-1, -1};
    if (markVariable && pipe(mark) != 0)
        throw MovaraError(QStringLiteral("Cannot make a pipe for %1.").arg(program));

    std::vector<QByteArray> argv{QFile::encodeName(program)};
    for (const QString &a : arguments)
        argv.push_back(a.toLocal8Bit());
    std::vector<QByteArray> envp;
    for (char **e = environ; *e; ++e)
        envp.emplace_back(*e);
    for (const QString &e : environment)
        envp.push_back(e.toLocal8Bit());
    if (markVariable)
        envp.push_back(QByteArray(markVariable) + '=' + QByteArray::number(mark[1]));
    // Built before fork, so the child goes to exec without allocating memory. The descriptor
    // number in envp stays valid there because pipe sets no close-on-exec flag.
    std::vector<char *> argp = pointers(argv);
    std::vector<char *> envpp = pointers(envp);

    ChildResult result;
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(timeoutSeconds));
    const pid_t pid = fork();
    if (pid < 0)
        throw MovaraError(QStringLiteral("Cannot start %1.").arg(program));
    if (pid == 0) {
        if (!keepOutput) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        if (mark[0] >= 0)
            close(mark[0]);
        execve(argp[0], argp.data(), envpp.data());
        // Reached only when execve failed. _exit skips the static destructors copied from the
        // parent, which could remove folders the parent still uses.
        _exit(127);
    }
    if (markVariable) {
        // With the parent's write end closed, a child that ends without a mark causes end of file:
        // poll returns early and read yields 0, instead of the timeout running out.
        close(mark[1]);
        pollfd wanted{mark[0], POLLIN, 0};
        const int waitMs = std::max(0, int((timeoutSeconds - secondsSince(start)) * 1000));
        char line[16];
        if (poll(&wanted, 1, waitMs) == 1 && read(mark[0], line, sizeof line) > 0) {
            result.marked = true;
            result.wallSeconds = secondsSince(start);
        }
        close(mark[0]);
        // A marked child gets 10 s to end by itself; without a mark its time is already up, and a
        // child still running is killed.
        reap(pid, result.marked ? Clock::now() + std::chrono::seconds(10) : Clock::now(), result);
    } else {
        reap(pid, deadline, result);
        result.wallSeconds = secondsSince(start);
    }
    return result;
}

VirtualDisplay::VirtualDisplay()
{
    int ready[2];
    if (pipe(ready) != 0)
        throw MovaraError(QStringLiteral("Cannot make a pipe for Xvfb."));
    const QByteArray fd = QByteArray::number(ready[1]);
    m_pid = fork();
    if (m_pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(ready[0]);
        // With -displayfd Xvfb picks a free display itself and writes the number when it is ready,
        // so "99" and a newline become ":99" below.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    pollfd wanted{ready[0], POLLIN, 0};
    char number[32] = {};
    const bool started = m_pid > 0 && poll(&wanted, 1, 20000) == 1 && read(ready[0], number, sizeof number - 1) > 0;
    close(ready[0]);
    if (!started) {
        // kill with pid -1 would signal every process this user may signal, so a failed fork must
        // not get there.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        throw MovaraError(QStringLiteral("Xvfb did not start (is it installed?)."));
    }
    m_display = QStringLiteral(":") + QString::fromLatin1(number).trimmed();
}

VirtualDisplay::~VirtualDisplay()
{
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}
