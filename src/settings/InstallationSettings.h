// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>

class SettingsStore;

// How long a transfer may go on without getting anywhere before it is ended:
// the connection must be up within connectSeconds; after that, nothing
// moving for stallSeconds, or fewer than slowBytesPerSecond on average over
// the last slowSeconds, ends it.
struct TransferLimits
{
    int connectSeconds = 15;
    int stallSeconds = 30;
    int slowBytesPerSecond = 1024;
    int slowSeconds = 30;
};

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
    TransferLimits transferLimits;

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
inline const QString TransferConnectSeconds = QStringLiteral("Installation/TransferConnectSeconds");
inline const QString TransferStallSeconds = QStringLiteral("Installation/TransferStallSeconds");
inline const QString TransferSlowBytesPerSecond = QStringLiteral("Installation/TransferSlowBytesPerSecond");
inline const QString TransferSlowSeconds = QStringLiteral("Installation/TransferSlowSeconds");
}
