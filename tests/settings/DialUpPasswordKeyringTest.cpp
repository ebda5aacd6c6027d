// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TempHome.h"
#include "settings/CredentialStore.h"
#include "settings/DialUpPassword.h"
#include "settings/InstallationSettings.h"
#include "settings/LegacyScramble.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

// Runs against a real Secret Service started for this test (see with-secret-service).
class DialUpPasswordTest : public ::testing::Test
{
protected:
    TempHome home;
    // Opened on a path that home supplies, so home has to be declared first.
    std::unique_ptr<SettingsStore> store = SettingsStore::openIni(home.settingsFile());
    std::unique_ptr<ICredentialStore> credentials = makeKeychainCredentialStore();
    // write takes no key; read needs it for values in the old scrambled form.
    QByteArray key = InstallationSettings::defaults().legacyPasswordKey;
};

TEST_F(DialUpPasswordTest, PasswordGoesToTheCredentialStoreAndOnlyAMarkerToTheSettings)
{
    DialUpPassword::write(*store, *credentials, QStringLiteral("Work line"), QStringLiteral("s3cret"));
    EXPECT_EQ(store->readString(SettingNames::DUNPass), DialUpPassword::Marker);
    EXPECT_EQ(credentials->read(DialUpPassword::credentialName(QStringLiteral("Work line"))),
              QStringLiteral("s3cret"));
    // read has to be given the same connection name as write, because the entry's name is built
    // from it.
    EXPECT_EQ(DialUpPassword::read(*store, *credentials, QStringLiteral("Work line"), key), QStringLiteral("s3cret"));

    // An empty password clears both places: the marker goes from the settings and the entry from
    // the credential store.
    DialUpPassword::write(*store, *credentials, QStringLiteral("Work line"), QString());
    EXPECT_TRUE(store->readString(SettingNames::DUNPass).isEmpty());
    EXPECT_FALSE(credentials->read(DialUpPassword::credentialName(QStringLiteral("Work line"))).has_value());
}

TEST_F(DialUpPasswordTest, LegacyScrambledValueIsReadAndMovesOnTheNextWrite)
{
    // Puts a scrambled value where the marker would otherwise stand; read has to tell the two
    // apart.
    store->writeString(SettingNames::DUNPass, LegacyScramble::scramble(QStringLiteral("dialme"), key));
    const QString plain = DialUpPassword::read(*store, *credentials, QStringLiteral("Home"), key);
    EXPECT_EQ(plain, QStringLiteral("dialme"));
    // Reading returns the password, but it is this write that replaces the scrambled value with
    // the marker.
    DialUpPassword::write(*store, *credentials, QStringLiteral("Home"), plain);
    EXPECT_EQ(store->readString(SettingNames::DUNPass), DialUpPassword::Marker);
    // The settings now hold just the marker, so this answer comes from the credential store.
    EXPECT_EQ(DialUpPassword::read(*store, *credentials, QStringLiteral("Home"), key), QStringLiteral("dialme"));
}

} // namespace
