// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// A NetworkManager connection's settings as its D-Bus API carries them
// (a{sa{sv}}): setting name -> property -> value.
using NMConnectionSettings = QMap<QString, QVariantMap>;
Q_DECLARE_METATYPE(NMConnectionSettings)

// Which NetworkManager connections are dial-up phone-book entries, and where
// their credentials live: mobile broadband (gsm, cdma), PPP over Ethernet, and
// Bluetooth dial-up networking (a "dun" link carrying a gsm or cdma setting).
namespace DialUpConnectionSettings {

// The setting that holds the entry's user name and password ("gsm", "cdma" or
// "pppoe"); empty when the connection is not a dial-up kind.
QString credentialSetting(const NMConnectionSettings &settings);
inline bool isDialUp(const NMConnectionSettings &settings) { return !credentialSetting(settings).isEmpty(); }
// The connection's name ("id"), which is the entry name.
QString id(const NMConnectionSettings &settings);
QString userName(const NMConnectionSettings &settings);
// The settings for one dial as a new connection of its own (no uuid, never
// connecting by itself), with the given user name and the password as a
// secret NetworkManager holds for that connection.
NMConnectionSettings withCredentials(NMConnectionSettings settings, const QString &user, const QString &password);

// Registers the D-Bus form of NMConnectionSettings; safe to call repeatedly.
void registerDBusTypes();

}
