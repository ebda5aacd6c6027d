// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "LoopbackHttpServer.h"

#include <QFile>

namespace {

// Turns the options into the script's command line. A flag is repeated for each entry, in the
// order the entries were added: a delay of 1.5 on "/a" gives "--delay" and "/a=1.5".
QStringList serverArguments(const QString &root, const QString &log, const LoopbackHttpServer::Options &options)
{
    QStringList args{QStringLiteral("--root"), root, QStringLiteral("--log"), log};
    for (const QString &p : options.closePaths)
        args << QStringLiteral("--close") << p;
    for (const QString &p : options.noLengthPaths)
        args << QStringLiteral("--no-length") << p;
    for (const auto &[from, to] : options.redirects)
        args << QStringLiteral("--redirect") << from + QLatin1Char('=') + to;
    for (const auto &[path, seconds] : options.delays)
        args << QStringLiteral("--delay") << path + QLatin1Char('=') + QString::number(seconds);
    for (const auto &[path, bytes] : options.stalls)
        args << QStringLiteral("--stall") << path + QLatin1Char('=') + QString::number(bytes);
    for (const auto &[path, bytes] : options.drops)
        args << QStringLiteral("--drop") << path + QLatin1Char('=') + QString::number(bytes);
    // The batch was already joined by Options::trickle, so trickle("/a", 10, 0.5) ends up as
    // "/a=10:0.5".
    for (const auto &[path, batch] : options.trickles)
        args << QStringLiteral("--trickle") << path + QLatin1Char('=') + batch;
    return args;
}

} // namespace

// The order of the members matters: the folder exists before the log's path is taken from it, and
// the path before the process starts with it. On the way out the process ends first, then the
// folder goes.
LoopbackHttpServer::LoopbackHttpServer(const QString &root, const Options &options)
    : m_log(m_logDir.filePath(QStringLiteral("requests.log"))),
      m_process(QStringLiteral("service-http-server.py"), serverArguments(root, m_log, options))
{
}

QString LoopbackHttpServer::baseAddress() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()); }

QStringList LoopbackHttpServer::requests() const
{
    // A log that cannot be opened counts as no requests, as after clearRequests() has removed it.
    QFile log(m_log);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void LoopbackHttpServer::clearRequests() { QFile::remove(m_log); }
