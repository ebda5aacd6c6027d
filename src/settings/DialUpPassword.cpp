// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DialUpPassword.h"

#include "CredentialStore.h"
#include "LegacyScramble.h"
#include "SettingNames.h"
#include "SettingsStore.h"

namespace DialUpPassword {

// Keeps the dial-up password in the credential store and leaves only a marker, or an empty text,
// in the settings. Reading branches on the DUNPass text: empty means no password, the marker leads
// to the credential store, and other text is unscrambled with the legacy key. Both reading and
// writing build the credential name here, so changing the prefix would orphan secrets already
// stored.
QString credentialName(const QString &entry)
{
    return QStringLiteral("SOFTWARE\\Quillmark Software\\Movara\\DUNPass\\") + entry;
}

QString read(const SettingsStore &settings, ICredentialStore &credentials, const QString &entry,
             const QByteArray &legacyKey)
{
    const QString stored = settings.readString(SettingNames::DUNPass);
    if (stored.isEmpty())
        return QString();
    // A marker whose credential is gone reads as an empty password, not as an error.
    if (stored == Marker)
        return credentials.read(credentialName(entry)).value_or(QString());
    return LegacyScramble::unscramble(stored, legacyKey);
}

void storeSecret(ICredentialStore &credentials, const QString &entry, const QString &password)
{
    if (password.isEmpty())
        credentials.remove(credentialName(entry));
    else
        credentials.write(credentialName(entry), password);
}

QString storedForm(const QString &password) { return password.isEmpty() ? QString() : Marker; }

void write(SettingsStore &settings, ICredentialStore &credentials, const QString &entry,
           const QString &password)
{
    storeSecret(credentials, entry, password);
    settings.writeString(SettingNames::DUNPass, storedForm(password));
}

} // namespace DialUpPassword
