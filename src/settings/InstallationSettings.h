// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>

class SettingsStore;

// Values an installation may change but a user never sees in the Options
// dialog. Each is read from the group "Installation" of the settings key and
// falls back to the built-in default below. The demo and the tests point the
// addresses at loopback servers.
struct InstallationSettings
{
    QString factoryParentalPassword;   // upper-case word
    QByteArray legacyPasswordKey;      // 34 bytes, high bit set in each
    QByteArray parentalCheckKey;       // 34 bytes
    QString serviceBaseAddress;        // "http://.../", the default before the redirect file
    QString makerSiteAddress;          // "http://.../"
    QString movieSearchAddress;        // the title search, "Title?" is appended
    QString contributionMailbox;
    QString senderAddress;
    int mailPort = 25;

    static InstallationSettings defaults();
    static InstallationSettings read(const SettingsStore &store);
};

namespace InstallationKeys {
inline const QString FactoryPassword = QStringLiteral("Installation/FactoryParentalPassword");
inline const QString LegacyPasswordKey = QStringLiteral("Installation/LegacyPasswordKey");
inline const QString ParentalCheckKey = QStringLiteral("Installation/ParentalCheckKey");
inline const QString ServiceBaseAddress = QStringLiteral("Installation/ServiceBaseAddress");
inline const QString MakerSiteAddress = QStringLiteral("Installation/MakerSiteAddress");
inline const QString MovieSearchAddress = QStringLiteral("Installation/MovieSearchAddress");
inline const QString ContributionMailbox = QStringLiteral("Installation/ContributionMailbox");
inline const QString SenderAddress = QStringLiteral("Installation/SenderAddress");
inline const QString MailPort = QStringLiteral("Installation/MailPort");
}
