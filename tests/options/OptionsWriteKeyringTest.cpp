// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TempHome.h"
#include "options/OptionsWrite.h"
#include "settings/CredentialStore.h"
#include "settings/DialUpPassword.h"
#include "settings/InstallationSettings.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

namespace SN = SettingNames;

namespace {

// The options write against a real Secret Service (see with-secret-service).
class OptionsWriteKeyringTest : public ::testing::Test
{
protected:
    // Declared before the store because members are built in this order and the store opens a file
    // under this home. Destruction runs in reverse, so the store is gone before the directory.
    TempHome home;
    std::unique_ptr<SettingsStore> store = SettingsStore::openIni(home.settingsFile());
    std::unique_ptr<ICredentialStore> credentials = makeKeychainCredentialStore();
    // Counts requests for the credential store, which lets a test prove that a write never asked
    // for it.
    int credentialUses = 0;

    // Hands the credential store over as a callback, so it is fetched only if a write needs it.
    // The return type must be spelled out: a deduced one would be a value, and the abstract
    // ICredentialStore cannot be copied.
    void write(const OptionsValues &v)
    {
        applyOptionsWrites(*store, optionsWrites(v), [this]() -> ICredentialStore & {
            ++credentialUses;
            return *credentials;
        });
    }

    // Builds the one combination in which the password is saved: dialling chosen, the entry's
    // defaults off. The stored and chosen entries are equal, so no old secret has to go.
    static OptionsValues ownCredentials(const QString &password)
    {
        OptionsValues v;
        v.connectWhen = 2;
        v.dunEntry = QStringLiteral("Work line");
        v.storedDunEntry = v.dunEntry;
        v.dunUseDefaults = false;
        v.dunUser = QStringLiteral("alice");
        v.dunPass = password;
        return v;
    }

    QString storedPassword()
    {
        return DialUpPassword::read(*store, *credentials, QStringLiteral("Work line"),
                                    InstallationSettings::defaults().legacyPasswordKey);
    }
};

TEST_F(OptionsWriteKeyringTest, TheDialUpPasswordGoesToTheCredentialStoreWithOnlyTheMarkerInTheSettings)
{
    write(ownCredentials(QStringLiteral("s3cret pw")));
    EXPECT_EQ(credentialUses, 1);
    EXPECT_EQ(store->readString(SN::DUNPass), DialUpPassword::Marker);
    EXPECT_EQ(store->readString(SN::DUNUser), QStringLiteral("alice"));
    EXPECT_EQ(storedPassword(), QStringLiteral("s3cret pw"));

    // An empty password is a request to forget it: the marker and the secret behind it both go.
    write(ownCredentials(QString()));
    EXPECT_TRUE(store->readString(SN::DUNPass).isEmpty());
    EXPECT_FALSE(credentials->read(DialUpPassword::credentialName(QStringLiteral("Work line"))).has_value());
}

// Each of the three later writes carries "other" and differs from a saving one in a single field.
// The count stays at 1, from the first write, so none of them even asked for the credential store.
TEST_F(OptionsWriteKeyringTest, WithTheEntrysDefaultsOrWithoutDiallingTheStoredPasswordStays)
{
    write(ownCredentials(QStringLiteral("kept")));
    OptionsValues defaults = ownCredentials(QStringLiteral("other"));
    defaults.dunUseDefaults = true;
    write(defaults);
    OptionsValues never = ownCredentials(QStringLiteral("other"));
    never.connectWhen = 0;
    write(never);
    OptionsValues unreadable = ownCredentials(QStringLiteral("other"));
    unreadable.keepStoredDunPass = true;
    write(unreadable);
    EXPECT_EQ(credentialUses, 1);
    EXPECT_EQ(storedPassword(), QStringLiteral("kept"));
}

TEST_F(OptionsWriteKeyringTest, ChoosingAnotherEntryRemovesTheSecretOfTheEntryBefore)
{
    write(ownCredentials(QStringLiteral("old secret")));
    const QString before = DialUpPassword::credentialName(QStringLiteral("Work line"));
    OptionsValues other = ownCredentials(QStringLiteral("new secret"));
    other.dunEntry = QStringLiteral("Home");
    // The differing stored entry tells the write whose secret to remove. Without it "old secret"
    // would stay behind under "Work line".
    other.storedDunEntry = QStringLiteral("Work line");
    write(other);
    EXPECT_FALSE(credentials->read(before).has_value());
    EXPECT_EQ(credentials->read(DialUpPassword::credentialName(QStringLiteral("Home"))), QStringLiteral("new secret"));
    EXPECT_EQ(store->readString(SN::DUNPass), DialUpPassword::Marker);
}

} // namespace
