// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One of the Python test servers in this folder, run with Debian's python3
// for as long as the object lives. The script binds 127.0.0.1 on a free port
// and prints "PORT <n>" as its first line. Throws std::runtime_error when the
// server does not come up.
class LoopbackServerProcess
{
public:
    LoopbackServerProcess(const QString &scriptName, const QStringList &arguments);
    ~LoopbackServerProcess();
    LoopbackServerProcess(const LoopbackServerProcess &) = delete;
    LoopbackServerProcess &operator=(const LoopbackServerProcess &) = delete;

    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};
