// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DialUpNetworkManager.h"

#include "DialUpActivationWait.h"
#include "DialUpNetworkManagerNames.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace NM = DialUpNetworkManagerNames;

namespace {

// Carries out the remote-access operations as blocking D-Bus calls to NetworkManager. entries()
// lists the saved dial-up connections, and listing, dialling and reading credentials all build on
// it, so each sees the state of that moment and nothing is cached. A dial finds its entry by name,
// starts an activation and waits for it to settle; the path of the active connection then serves
// as the handle for hanging up. Failed calls turn into empty values on the way up, not exceptions.
QList<QDBusObjectPath> paths(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
    return value.value<QList<QDBusObjectPath>>();
}

// Callers index the arguments without another check, so the count passed here must cover the
// highest index they use: reading at(1) needs 2.
bool answered(const QDBusMessage &reply, int arguments)
{
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() >= arguments;
}

const QDBusObjectPath Root(QStringLiteral("/"));

} // namespace

DialUpNetworkManager::DialUpNetworkManager(const QDBusConnection &bus) : m_bus(bus)
{
    // Qt can only marshal and read back the settings map once its D-Bus form is registered, so
    // this comes before any call that carries one.
    DialUpConnectionSettings::registerDBusTypes();
}

bool DialUpNetworkManager::isRunning(const QDBusConnection &bus)
{
    // The order matters: interface() is null on a bus that is not connected, and a failed query
    // reads as false.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(NM::Service).value();
}

QDBusMessage DialUpNetworkManager::call(const QString &path, const QString &interface, const QString &method,
                                        const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(NM::Service, path, interface, method);
    message.setArguments(arguments);
    return m_bus.call(message, QDBus::Block);
}

QVariant DialUpNetworkManager::property(const QString &path, const QString &interface, const QString &name)
{
    // A failed read gives an invalid variant, which toUInt() turns into 0. The state and flag
    // tests of the callers then see no active state and no flag set.
    const QDBusMessage reply = call(path, NM::PropertiesInterface, QStringLiteral("Get"), {interface, name});
    if (!answered(reply, 1))
        return QVariant();
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

std::optional<NMConnectionSettings> DialUpNetworkManager::settingsOf(const QString &connectionPath)
{
    const QDBusMessage reply = call(connectionPath, NM::ConnectionInterface, QStringLiteral("GetSettings"));
    if (!answered(reply, 1))
        return std::nullopt;
    return qdbus_cast<NMConnectionSettings>(reply.arguments().constFirst());
}

std::vector<DialUpNetworkManager::Entry> DialUpNetworkManager::entries()
{
    std::vector<Entry> result;
    const QDBusMessage reply = call(NM::SettingsPath, NM::SettingsInterface, QStringLiteral("ListConnections"));
    if (!answered(reply, 1))
        return result;
    // The flag is tested as a bit: flags 0x5 & 0x4 gives 4 and the connection is skipped, 0x1 &
    // 0x4 gives 0 and it stays. A connection whose flags cannot be read stays too.
    for (const QDBusObjectPath &path : paths(reply.arguments().constFirst())) {
        // The copies that dials with other credentials make are not entries.
        if (property(path.path(), NM::ConnectionInterface, QStringLiteral("Flags")).toUInt() & NM::ConnectionVolatile)
            continue;
        // A connection can vanish between the listing and this call; it is then left out and the
        // others are still returned.
        std::optional<NMConnectionSettings> settings = settingsOf(path.path());
        if (settings && DialUpConnectionSettings::isDialUp(*settings))
            result.push_back({path.path(), std::move(*settings)});
    }
    return result;
}

std::optional<DialUpNetworkManager::Entry> DialUpNetworkManager::findEntry(const QString &name)
{
    // The first match wins when several connections share a name. Moving out of the element is
    // fine because the list is a temporary that lives until the loop ends.
    for (Entry &entry : entries())
        if (DialUpConnectionSettings::id(entry.settings) == name)
            return std::move(entry);
    return std::nullopt;
}

QStringList DialUpNetworkManager::ListEntries()
{
    QStringList names;
    for (const Entry &entry : entries()) {
        const QString name = DialUpConnectionSettings::id(entry.settings);
        // Names need not be unique in NetworkManager. Two connections called "Office" give one
        // item here, and dialling "Office" takes the first of them, as findEntry() does.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

bool DialUpNetworkManager::IsDialUpConnected()
{
    const QVariant active = property(NM::ManagerPath, NM::ManagerInterface, QStringLiteral("ActiveConnections"));
    for (const QDBusObjectPath &path : paths(active)) {
        // A line still coming up counts as connected, so a dial already started elsewhere is not
        // doubled. Lines going down, or whose state cannot be read, do not count.
        const uint state = property(path.path(), NM::ActiveInterface, QStringLiteral("State")).toUInt();
        if (state != NM::ActiveActivating && state != NM::ActiveActivated)
            continue;
        // The active connection does not tell its kind in the settings form used here, so the
        // saved connection behind it is looked up and judged by the same test as the entries.
        const QVariant connection = property(path.path(), NM::ActiveInterface, QStringLiteral("Connection"));
        const std::optional<NMConnectionSettings> settings = settingsOf(connection.value<QDBusObjectPath>().path());
        if (settings && DialUpConnectionSettings::isDialUp(*settings))
            return true;
    }
    return false;
}

std::optional<DialUpCredentials> DialUpNetworkManager::GetEntryCredentials(const QString &name)
{
    const std::optional<Entry> entry = findEntry(name);
    if (!entry)
        return std::nullopt;
    const QString setting = DialUpConnectionSettings::credentialSetting(entry->settings);
    DialUpCredentials credentials{DialUpConnectionSettings::userName(entry->settings), QString()};
    // Secrets the caller may not read, or that an agent keeps, leave the password empty.
    const QDBusMessage reply = call(entry->path, NM::ConnectionInterface, QStringLiteral("GetSecrets"), {setting});
    // GetSettings leaves secrets out, hence the separate call. Its reply has the same nested form,
    // setting name to property to value.
    if (answered(reply, 1)) {
        const auto secrets = qdbus_cast<NMConnectionSettings>(reply.arguments().constFirst());
        credentials.password = secrets.value(setting).value(QStringLiteral("password")).toString();
    }
    return credentials;
}

QString DialUpNetworkManager::activate(const Entry &entry, bool useDefaults, const QString &user,
                                       const QString &password)
{
    // Root ("/") stands for no particular device and no particular object, which leaves that
    // choice to NetworkManager.
    if (useDefaults) {
        const QDBusMessage reply = call(NM::ManagerPath, NM::ManagerInterface, QStringLiteral("ActivateConnection"),
                                        {QVariant::fromValue(QDBusObjectPath(entry.path)), QVariant::fromValue(Root),
                                         QVariant::fromValue(Root)});
        return answered(reply, 1) ? reply.arguments().constFirst().value<QDBusObjectPath>().path() : QString();
    }
    const NMConnectionSettings copy = DialUpConnectionSettings::withCredentials(entry.settings, user, password);
    // "volatile" makes NetworkManager drop the copy once it goes down; it is also what sets the
    // flag entries() filters on.
    const QVariantMap options{{QStringLiteral("persist"), QStringLiteral("volatile")}};
    const QDBusMessage reply =
        call(NM::ManagerPath, NM::ManagerInterface, QStringLiteral("AddAndActivateConnection2"),
             {QVariant::fromValue(copy), QVariant::fromValue(Root), QVariant::fromValue(Root), options});
    // The reply holds the new connection's path first and the active connection's path second.
    // Only the second can be waited on and deactivated, hence index 1.
    return answered(reply, 2) ? reply.arguments().at(1).value<QDBusObjectPath>().path() : QString();
}

DialUpResult DialUpNetworkManager::DialEntry(const QString &name, bool useDefaults, const QString &user,
                                             const QString &password)
{
    const std::optional<Entry> entry = findEntry(name);
    if (!entry)
        return {};
    // A path here means only that the activation has begun; whether the line comes up is known
    // after the wait below.
    const QString active = activate(*entry, useDefaults, user, password);
    if (active.isEmpty())
        return {};
    if (!DialUpActivationWait(m_bus, active).wait(DialLimit)) {
        HangUp(active);   // releases an attempt that is still under way
        return {};
    }
    return {true, active};
}

// The reply is dropped, so a handle whose connection has already ended does no harm. An empty
// handle, as a failed dial returns, is skipped because it is not a valid object path.
void DialUpNetworkManager::HangUp(const QString &handle)
{
    if (!handle.isEmpty())
        call(NM::ManagerPath, NM::ManagerInterface, QStringLiteral("DeactivateConnection"),
             {QVariant::fromValue(QDBusObjectPath(handle))});
}
