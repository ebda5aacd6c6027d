// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "PrivateSystemBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>

namespace {

// Starts a D-Bus daemon for the test program and makes it the system bus. The first instance()
// call runs the constructor, which writes a configuration, launches dbus-daemon, reads the address
// it prints and exports that address before the system bus is opened for the check. stop(),
// registered as a Qt post routine, undoes this in reverse order.
PrivateSystemBus *theBus = nullptr;

// %1 becomes the temporary folder. The daemon makes its own socket name inside it, so the full
// address has to be read from its output.
const char *const BusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// True when the program's system bus is the bus at address: a name taken on
// that bus shows there.
bool systemBusIs(const QString &address)
{
    const QString probe = QStringLiteral("org.movara.PrivateSystemBus");
    QDBusConnection own = QDBusConnection::connectToBus(address, probe);
    // The name is taken over a separate connection and looked up through systemBus(). Only if both
    // lead to the same daemon is it found there.
    const bool same = own.registerService(probe) &&
                      QDBusConnection::systemBus().interface()->isServiceRegistered(probe).value();
    QDBusConnection::disconnectFromBus(probe);
    return same;
}

} // namespace

void abortTestProgram(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::abort();
}

PrivateSystemBus &PrivateSystemBus::instance()
{
    if (!theBus) {
        theBus = new PrivateSystemBus;
        qAddPostRoutine(&PrivateSystemBus::stop);
    }
    return *theBus;
}

PrivateSystemBus::PrivateSystemBus()
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/movara-bus-XXXXXX"));
    // The local object goes at the end of the constructor while the daemon still needs its socket
    // in the folder; stop() removes the folder instead.
    folder.setAutoRemove(false);
    m_folder = folder.path();
    QFile config(m_folder + QStringLiteral("/bus.conf"));
    if (!config.open(QIODevice::WriteOnly) || config.write(QString::fromLatin1(BusConfig).arg(m_folder).toUtf8()) < 0)
        abortTestProgram(QStringLiteral("cannot write the private bus configuration"));
    config.close();

    m_daemon = new QProcess;
    m_daemon->setStandardErrorFile(QProcess::nullDevice());
    // Linux sends the daemon SIGTERM when its parent dies, so an abort, which skips stop(), leaves
    // no daemon behind.
    m_daemon->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_daemon->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                                    QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    // Output can arrive in pieces, so waiting goes on until a whole line is there; ten seconds
    // without output, or the daemon's exit, ends the loop.
    while (m_daemon->waitForReadyRead(10000) && !m_daemon->canReadLine()) {
    }
    m_address = QString::fromUtf8(m_daemon->readLine()).trimmed();
    if (m_address.isEmpty())
        abortTestProgram(QStringLiteral("dbus-daemon did not start: ") + m_daemon->errorString());

    // This must come before the first systemBus() call, because Qt keeps that connection once it
    // is opened.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());
    // The program's system bus must be this one; the machine's own must never be reached.
    if (!systemBusIs(m_address))
        abortTestProgram(QStringLiteral("the system bus connection was opened before the private bus existed"));
}

void PrivateSystemBus::stop()
{
    if (!theBus)
        return;
    theBus->m_daemon->terminate();
    theBus->m_daemon->waitForFinished(5000);
    delete theBus->m_daemon;
    // The folder goes after the daemon has ended, since it holds the daemon's socket.
    QDir(theBus->m_folder).removeRecursively();
    delete theBus;
    theBus = nullptr;
}
