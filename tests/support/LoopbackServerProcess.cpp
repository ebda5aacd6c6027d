// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "LoopbackServerProcess.h"

#include <stdexcept>

LoopbackServerProcess::LoopbackServerProcess(const QString &scriptName, const QStringList &arguments)
{
    // Only the script's errors are passed on to the test's output; its standard output stays in
    // the pipe, where the port is read.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's python3, which holds python3-aiosmtpd.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral(MOVARA_SOURCE_DIR "/tests/support/") + scriptName} + arguments);
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error("python3 did not start");
    QByteArray line;
    // The line may arrive in pieces, so they are joined up to the newline. Ten seconds of silence
    // or the script's end stops the wait.
    while (!line.endsWith('\n') && m_process.waitForReadyRead(10000))
        line += m_process.readLine();
    if (!line.startsWith("PORT ")) {
        // No destructor runs for a constructor that throws, so the child is ended here.
        m_process.kill();
        m_process.waitForFinished(5000);
        throw std::runtime_error(("the server " + scriptName + " did not report its port").toStdString());
    }
    m_port = line.mid(5).trimmed().toInt();
}

LoopbackServerProcess::~LoopbackServerProcess()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}
