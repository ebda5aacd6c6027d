// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "NetworkManagerMock.h"

#include "PrivateSystemBus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QUuid>
#include <csignal>
#include <sys/prctl.h>

namespace {

// The one mock of the process: instance() sets it and stop() clears it, so a call to instance()
// after stop() would start a new one.
NetworkManagerMock *theMock = nullptr;

const QString Service = QStringLiteral("org.freedesktop.NetworkManager");
// The mock's main object, which adds and removes devices, connections and active lines. The
// dialling methods and the log of their calls are on ManagerPath instead.
const QString MainPath = QStringLiteral("/org/freedesktop");
const QString ManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString ManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString SettingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString ConnectionInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString ActiveInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString MockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
// Has to match the device name "Modem0" that reset() gives to AddEthernetDevice, since drop()
// names the device by this path.
const QString Device = QStringLiteral("/org/freedesktop/NetworkManager/Devices/Modem0");

// Real NetworkManager gives {setting: {key: secret}}; the template wraps the
// secrets once more, so each saved connection gets this GetSecrets instead.
const QString GetSecretsCode = QStringLiteral("s = self.settings.get(args[0], {})\n"
                                              "ret = {args[0]: s.get('secrets', {})}\n");

// The activation both dialling methods share; %1 is the state it starts in.
const QString ActivateCode = QStringLiteral(
    "self.dials = getattr(self, 'dials', 0) + 1\n"
    "active = dbus.ObjectPath(objects['/org/freedesktop'].AddActiveConnection("
    "[], conn, '/', 'Dial%d' % self.dials, dbus.UInt32(%1)))\n");

// A list read off the bus usually comes still packed in a QDBusArgument and has to be unpacked;
// one that Qt has already converted is taken as it is. An invalid value gives an empty list.
QStringList pathList(const QVariant &value)
{
    QStringList result;
    const QList<QDBusObjectPath> list = value.canConvert<QDBusArgument>()
                                            ? qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>())
                                            : value.value<QList<QDBusObjectPath>>();
    for (const QDBusObjectPath &p : list)
        result << p.path();
    return result;
}

// Unlike callMock(), a failed read does not end the program: it gives an invalid QVariant, which
// activeState() turns into 0 and the list readers into an empty list.
QVariant mockProperty(const QString &path, const QString &interface, const QString &name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(Service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << interface << name;
    const QDBusMessage reply = QDBusConnection::systemBus().call(get);
    return reply.arguments().isEmpty() ? QVariant() : reply.arguments().constFirst().value<QDBusVariant>().variant();
}

} // namespace

NetworkManagerMock &NetworkManagerMock::instance()
{
    if (!theMock) {
        theMock = new NetworkManagerMock;
        // The routine runs when the application object is destroyed, which ends the Python process
        // without any test having to call stop().
        qAddPostRoutine(&NetworkManagerMock::stop);
    }
    return *theMock;
}

NetworkManagerMock::NetworkManagerMock()
{
    // The private bus has to be up first: its address goes into the child's environment below, so
    // that the mock takes the NetworkManager name there and not on the machine's own system bus.
    const QString address = PrivateSystemBus::instance().address();
    DialUpConnectionSettings::registerDBusTypes();
    // Qt can pack or unpack a container type on the bus only once it is registered, so this comes
    // before any call to the mock.
    qDBusRegisterMetaType<QList<uint>>();

    m_mock = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
    m_mock->setProcessEnvironment(environment);
    m_mock->setStandardOutputFile(QProcess::nullDevice());
    m_mock->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before Python starts. The kernel then sends SIGTERM to the mock when its
    // parent dies, so a test program that crashes, and so never reaches stop(), leaves no mock
    // behind.
    m_mock->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Debian's python3, which holds python3-dbusmock.
    m_mock->start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                                                       QStringLiteral("--template"), QStringLiteral("networkmanager")});
    QDBusConnection bus = QDBusConnection::systemBus();
    const QDeadlineTimer deadline(20000);
    // A started process is not yet a usable service, so this looks every 20 ms until the name has
    // an owner. It gives up after 20 seconds, or at once when the process has ended.
    while (!bus.interface()->isServiceRegistered(Service).value()) {
        if (deadline.hasExpired() || m_mock->state() == QProcess::NotRunning)
            abortTestProgram(QStringLiteral("python3-dbusmock did not come up on the private system bus"));
        QThread::msleep(20);
    }
    bus.connect(Service, ManagerPath, MockInterface, QStringLiteral("MethodCalled"), this,
                SLOT(methodCalled(QString, QVariantList)));
}

void NetworkManagerMock::stop()
{
    // Makes a second call do nothing.
    if (!theMock)
        return;
    // The mock is asked to end and given five seconds. If it is still running then, deleting the
    // QProcess kills it.
    theMock->m_mock->terminate();
    theMock->m_mock->waitForFinished(5000);
    delete theMock->m_mock;
    delete theMock;
    theMock = nullptr;
}

QVariantList NetworkManagerMock::callMock(const QString &path, const QString &interface, const QString &method,
                                          const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(Service, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = QDBusConnection::systemBus().call(message);
    // Anything but a proper reply, a timeout included, ends the test program with the method's
    // name. Callers can therefore read the reply without checking for an error.
    if (reply.type() != QDBusMessage::ReplyMessage)
        abortTestProgram(QStringLiteral("the NetworkManager mock refused %1: %2").arg(method, reply.errorMessage()));
    return reply.arguments();
}

void NetworkManagerMock::reset()
{
    // The callback goes first, so an announcement still on its way from the last test cannot call
    // into it. The dial count returns to 0 together with the mock's log, which the Reset below
    // empties.
    m_onDial = nullptr;
    m_userLines = 0;
    m_dialsSeen = 0;
    callMock(MainPath, MockInterface, QStringLiteral("Reset"));
    // Reset takes away the objects that were added, so the device has to be made again.
    callMock(MainPath, MockInterface, QStringLiteral("AddEthernetDevice"),
             {QStringLiteral("Modem0"), QStringLiteral("ttyUSB0"), 30});
    // The dialling methods are gone after a Reset as well. With state 2 each dial is up as soon as
    // it is made, until holdDials() says otherwise.
    installDialling(2);
}

// Puts both dialling methods on the manager, with the starting state written into their Python
// text: state 1 gives "dbus.UInt32(1)". Adding a method again replaces it, which is how
// holdDials() changes the behaviour later.
void NetworkManagerMock::installDialling(uint state)
{
    // Only %1 is replaced here; the "%d" in the text is left for Python, which names the lines
    // Dial1, Dial2 and so on.
    const QString activate = ActivateCode.arg(state);
    // The shared activation code reads "conn" and leaves its result in "active", so the line that
    // sets conn has to come before it and the one that sets ret after it. The same holds for the
    // second method.
    callMock(ManagerPath, MockInterface, QStringLiteral("AddMethod"),
             {ManagerInterface, QStringLiteral("ActivateConnection"), QStringLiteral("ooo"), QStringLiteral("o"),
              QStringLiteral("conn = args[0]\n") + activate + QStringLiteral("ret = active\n")});
    // Added to NetworkManager 1.16; the template does not have it. The copy it
    // saves is marked volatile, as NetworkManager marks it.
    callMock(ManagerPath, MockInterface, QStringLiteral("AddMethod"),
             {ManagerInterface, QStringLiteral("AddAndActivateConnection2"), QStringLiteral("a{sa{sv}}ooa{sv}"),
              QStringLiteral("ooa{sv}"),
              QStringLiteral("conn = dbus.ObjectPath(objects['/org/freedesktop'].SettingsAddConnection(args[0]))\n"
                             "objects[str(conn)].AddProperty('%1', 'Flags', dbus.UInt32(4))\n")
                      .arg(ConnectionInterface) +
                  activate + QStringLiteral("ret = (conn, active, dbus.Dictionary({}, signature='sv'))\n")});
}

// Dials made from now on stay in state 1, under way, until finishDial() settles them. Lines that
// exist already keep their state, and reset() goes back to dials that come up at once.
void NetworkManagerMock::holdDials() { installDialling(1); }

NMConnectionSettings NetworkManagerMock::connection(const QString &type, const QString &id, const QString &user,
                                                    const QString &password)
{
    NMConnectionSettings settings;
    QString credentials = type;
    QString connectionType = type;
    // Both Bluetooth kinds are saved with the connection type "bluetooth", and the kind goes into
    // a setting of its own: "bluetooth-" has ten characters, so mid(10) leaves "dun" or "panu".
    if (type == QLatin1String("bluetooth-dun") || type == QLatin1String("bluetooth-panu")) {
        connectionType = QStringLiteral("bluetooth");
        settings[QStringLiteral("bluetooth")] = {{QStringLiteral("type"), type.mid(10)}};
        // A dun line keeps its user and password under "gsm". A panu line has no place for them,
        // so both arguments are ignored.
        credentials = type == QLatin1String("bluetooth-dun") ? QStringLiteral("gsm") : QString();
    }
    settings[QStringLiteral("connection")] = {{QStringLiteral("id"), id},
                                              {QStringLiteral("type"), connectionType},
                                              {QStringLiteral("uuid"), QUuid::createUuid().toString(QUuid::WithoutBraces)}};
    if (!credentials.isEmpty()) {
        // The lookup creates the setting when it is not there yet, so the reference is valid for
        // every type.
        QVariantMap &setting = settings[credentials];
        setting.insert(QStringLiteral("username"), user);
        // The password sits one level down, under "secrets", where GetSecretsCode looks for it.
        // Without a password the key is missing and GetSecrets answers with an empty map.
        if (!password.isEmpty())
            setting.insert(QStringLiteral("secrets"), QVariantMap{{QStringLiteral("password"), password}});
    }
    return settings;
}

QString NetworkManagerMock::addConnection(const NMConnectionSettings &settings)
{
    const QVariantList reply =
        callMock(MainPath, SettingsInterface, QStringLiteral("SettingsAddConnection"), {QVariant::fromValue(settings)});
    const QString path = reply.constFirst().value<QDBusObjectPath>().path();
    // The method is added to this one object, so a connection that AddAndActivateConnection2 saves
    // by itself keeps the template's GetSecrets.
    callMock(path, MockInterface, QStringLiteral("AddMethod"),
             {ConnectionInterface, QStringLiteral("GetSecrets"), QStringLiteral("s"), QStringLiteral("a{sa{sv}}"),
              GetSecretsCode});
    return path;
}

void NetworkManagerMock::removeConnection(const QString &connectionPath)
{
    callMock(connectionPath, ConnectionInterface, QStringLiteral("Delete"));
}

NMConnectionSettings NetworkManagerMock::settingsOf(const QString &connectionPath)
{
    return qdbus_cast<NMConnectionSettings>(
        callMock(connectionPath, ConnectionInterface, QStringLiteral("GetSettings")).constFirst());
}

QStringList NetworkManagerMock::connections()
{
    return pathList(mockProperty(QStringLiteral("/org/freedesktop/NetworkManager/Settings"), SettingsInterface,
                             QStringLiteral("Connections")));
}

QString NetworkManagerMock::bringUp(const QString &connectionPath)
{
    // The line is added directly, not through ActivateConnection, so it does not show in the log
    // of dials and does not set off the dial callback. It starts in state 2, up, and its User1,
    // User2 names cannot clash with the Dial1, Dial2 of real dials.
    const QVariantList reply = callMock(
        MainPath, MockInterface, QStringLiteral("AddActiveConnection"),
        {QStringList(), connectionPath, QStringLiteral("/"), QStringLiteral("User%1").arg(++m_userLines), 2u});
    return reply.constFirst().toString();
}

void NetworkManagerMock::drop(const QString &activeConnection)
{
    callMock(MainPath, MockInterface, QStringLiteral("RemoveActiveConnection"), {Device, activeConnection});
}

QStringList NetworkManagerMock::activeConnections()
{
    return pathList(mockProperty(ManagerPath, ManagerInterface, QStringLiteral("ActiveConnections")));
}

uint NetworkManagerMock::activeState(const QString &activeConnection)
{
    return mockProperty(activeConnection, ActiveInterface, QStringLiteral("State")).toUInt();
}

void NetworkManagerMock::setActiveState(const QString &activeConnection, uint state)
{
    // The state is wrapped in a QDBusVariant so that it travels as a D-Bus variant; a bare uint
    // would be sent as a plain number, with another signature.
    callMock(MainPath, MockInterface, QStringLiteral("SetProperty"),
             {activeConnection, ActiveInterface, QStringLiteral("State"), QVariant::fromValue(QDBusVariant(state))});
}

void NetworkManagerMock::finishDial(bool up)
{
    for (const QString &active : activeConnections()) {
        if (activeState(active) != 1)
            continue;
        // A dial that fails first changes to state 4 and only then disappears, so a watcher can
        // see the state change before the line is gone.
        setActiveState(active, up ? 2 : 4);
        if (!up)
            drop(active);
        // Only the first dial still in state 1 is settled; with two held dials, a second call
        // settles the other.
        return;
    }
    // Also reached when holdDials() was not called, because dials then start in state 2 and none
    // is found waiting.
    abortTestProgram(QStringLiteral("finishDial: no dial is under way"));
}

QList<QVariantList> NetworkManagerMock::calls(const QString &method)
{
    QList<QVariantList> result;
    const QVariantList reply = callMock(ManagerPath, MockInterface, QStringLiteral("GetMethodCalls"), {method});
    // The reply is an array of pairs, a time and the call's arguments, and is unpacked by hand.
    // The time is not used, but it has to be read to reach the arguments behind it.
    const QDBusArgument list = reply.constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        qulonglong when = 0;
        QVariantList arguments;
        list.beginStructure();
        list >> when >> arguments;
        list.endStructure();
        result << arguments;
    }
    list.endArray();
    return result;
}

void NetworkManagerMock::methodCalled(const QString &name, const QVariantList &)
{
    // Other methods are announced through the same signal, so anything that is not a dial is
    // dropped before the log is asked for.
    if (!m_onDial || (name != QLatin1String("ActivateConnection") && name != QLatin1String("AddAndActivateConnection2")))
        return;
    // Announcements arrive late, some from before the last reset: the call log
    // tells whether a dial is new.
    const qsizetype dials = calls(QStringLiteral("ActivateConnection")).size() +
                            calls(QStringLiteral("AddAndActivateConnection2")).size();
    // Several dials may be in the log before the first is announced. With one dial seen and two
    // more logged, the first announcement finds 3 and runs the callback; the second finds 3 again
    // and stops here, so the callback runs once for both.
    if (dials <= m_dialsSeen)
        return;
    // Stored before the callback runs, so that an announcement handled while it is still running
    // does not count the same dial again.
    m_dialsSeen = dials;
    m_onDial();
}
