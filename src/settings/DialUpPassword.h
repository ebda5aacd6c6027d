// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>

class ICredentialStore;
class SettingsStore;

// The stored dial-up password form: the secret lives in the credential store
// under a name derived from the settings key and the entry; DUNPass in the
// settings holds only the marker. A legacy scrambled DUNPass is still read and
// moves into the credential store on the next write.
namespace DialUpPassword {
inline const QString Marker = QStringLiteral("*credential-store*");

QString credentialName(const QString &entry);

// Reads the password of DUNPass for the given entry; empty when none is stored.
QString read(const SettingsStore &settings, ICredentialStore &credentials, const QString &entry,
             const QByteArray &legacyKey);
// Writes the password: into the credential store with the marker in DUNPass,
// or removes both when the password is empty. The credential store goes
// first: when it refuses (MovaraError), DUNPass is left as it was.
void write(SettingsStore &settings, ICredentialStore &credentials, const QString &entry,
           const QString &password);
// The two halves of write: the secret into (or out of) the credential store,
// and the value DUNPass then holds (the marker, or empty for no password).
void storeSecret(ICredentialStore &credentials, const QString &entry, const QString &password);
QString storedForm(const QString &password);
}
