// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DialUpConnectionSettings.h"

#include <QDBusMetaType>

namespace DialUpConnectionSettings {

namespace {
// Reads and rewrites NetworkManager settings maps. credentialSetting() decides whether a
// connection is a dial-up one and which setting carries its credentials; userName() and
// withCredentials() go by its answer. A missing setting or property reads as empty text, so an
// incomplete map counts as not dial-up instead of failing.
const QString Connection = QStringLiteral("connection");
const QString Gsm = QStringLiteral("gsm");
const QString Cdma = QStringLiteral("cdma");
const QString Pppoe = QStringLiteral("pppoe");
const QString Bluetooth = QStringLiteral("bluetooth");

QString text(const NMConnectionSettings &settings, const QString &setting, const QString &property)
{
    return settings.value(setting).value(property).toString();
}
}

QString credentialSetting(const NMConnectionSettings &settings)
{
    const QString type = text(settings, Connection, QStringLiteral("type"));
    // The type alone is not enough: a "gsm" connection without a "gsm" setting has no place for
    // credentials and yields the empty name.
    if ((type == Gsm || type == Cdma || type == Pppoe) && settings.contains(type))
        return type;
    // A Bluetooth "panu" link is a network, not a dial-up line.
    if (type == Bluetooth && text(settings, Bluetooth, QStringLiteral("type")) == QLatin1String("dun")) {
        // When a Bluetooth connection carries both settings, gsm wins.
        if (settings.contains(Gsm))
            return Gsm;
        if (settings.contains(Cdma))
            return Cdma;
    }
    return QString();
}

QString id(const NMConnectionSettings &settings) { return text(settings, Connection, QStringLiteral("id")); }

QString userName(const NMConnectionSettings &settings)
{
    const QString setting = credentialSetting(settings);
    return setting.isEmpty() ? QString() : text(settings, setting, QStringLiteral("username"));
}

NMConnectionSettings withCredentials(NMConnectionSettings settings, const QString &user, const QString &password)
{
    // The settings came in by value, so the edits below leave the caller's map as it was. A
    // connection that is not dial-up is returned unchanged.
    const QString setting = credentialSetting(settings);
    if (setting.isEmpty())
        return settings;
    QVariantMap &connection = settings[Connection];
    // Without the uuid the copy does not claim the identity of the saved connection. The id stays,
    // so both share one name.
    connection.remove(QStringLiteral("uuid"));
    connection.insert(QStringLiteral("autoconnect"), false);
    QVariantMap &credentials = settings[setting];
    credentials.insert(QStringLiteral("username"), user);
    credentials.insert(QStringLiteral("password"), password);
    // 0: NetworkManager keeps the secret itself instead of asking an agent for it.
    credentials.insert(QStringLiteral("password-flags"), QVariant::fromValue(uint(0)));
    return settings;
}

void registerDBusTypes() { qDBusRegisterMetaType<NMConnectionSettings>(); }

}
