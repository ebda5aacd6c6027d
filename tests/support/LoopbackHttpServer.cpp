// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "LoopbackHttpServer.h"

#include <QFile>
#include <stdexcept>

LoopbackHttpServer::LoopbackHttpServer(const QString &root, const Options &options)
    : m_log(m_logDir.filePath(QStringLiteral("requests.log"))), m_process(std::make_unique<QProcess>())
{
    QStringList args{QStringLiteral(MOVARA_SOURCE_DIR "/tests/support/service-http-server.py"),
                     QStringLiteral("--root"), root, QStringLiteral("--log"), m_log};
    for (const QString &p : options.closePaths)
        args << QStringLiteral("--close") << p;
    for (const QString &p : options.noLengthPaths)
        args << QStringLiteral("--no-length") << p;
    for (const auto &[from, to] : options.redirects)
        args << QStringLiteral("--redirect") << from + QLatin1Char('=') + to;
    for (const auto &[path, seconds] : options.delays)
        args << QStringLiteral("--delay") << path + QLatin1Char('=') + QString::number(seconds);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(QStringLiteral("python3"), args);
    if (!m_process->waitForStarted(10000))
        throw std::runtime_error("python3 did not start");
    QByteArray line;
    while (!line.endsWith('\n') && m_process->waitForReadyRead(10000))
        line += m_process->readLine();
    if (!line.startsWith("PORT "))
        throw std::runtime_error("the HTTP server did not report its port");
    m_port = line.mid(5).trimmed().toInt();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_process->kill();
    m_process->waitForFinished(5000);
}

QString LoopbackHttpServer::baseAddress() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }

QStringList LoopbackHttpServer::requests() const
{
    QFile log(m_log);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void LoopbackHttpServer::clearRequests() { QFile::remove(m_log); }
