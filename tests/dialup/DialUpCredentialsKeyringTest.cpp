// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "NetworkManagerMock.h"
#include "ScriptedSeam.h"
#include "TempHome.h"
#include "dialup/DialUpSession.h"
#include "settings/AppSettings.h"
#include "settings/CredentialStore.h"
#include "settings/DialUpPassword.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"

#include <QDBusArgument>
#include <gtest/gtest.h>

namespace SN = SettingNames;

namespace {

// The dial-up settings as stored, the password in a real Secret Service (see
// with-secret-service), dialled against python3-dbusmock's NetworkManager.
class DialUpCredentialsTest : public ::testing::Test
{
protected:
    // Taken from instance() and not made per test, so SetUp has to reset what an earlier test left
    // in it.
    NetworkManagerMock &nm = NetworkManagerMock::instance();
    ScopedSeam seam;
    // Declared before store, whose file path comes from it; members are initialised in this order.
    TempHome home;
    std::unique_ptr<SettingsStore> store = SettingsStore::openIni(home.settingsFile());

    void SetUp() override
    {
        nm.reset();
        // The entry's own bob and saved differ from the stored alice and typed pw, so a test can
        // tell which pair was dialled.
        nm.addEntry(QStringLiteral("gsm"), QStringLiteral("Work line"), QStringLiteral("bob"), QStringLiteral("saved"));
        // With 2 the session dials when first needed, which is the step dialAsStored runs.
        store->writeInteger(SN::ConnectWhen, 2);
        store->writeString(SN::DUNEntry, QStringLiteral("Work line"));
        store->writeString(SN::DUNUser, QStringLiteral("alice"));
        const auto credentials = makeKeychainCredentialStore();
        DialUpPassword::write(*store, *credentials, QStringLiteral("Work line"), QStringLiteral("typed pw"));
    }

    void dialAsStored()
    {
        // The settings are read back on each call, so a test has to write DUNUseDefaults before it
        // calls this.
        const AppSettings values = readAllSettings(*store).settings;
        DialUpSession session([&] { return dialUpChoiceFrom(values, *store); });
        session.DialWhenFirstNeeded();
        EXPECT_TRUE(session.dialled());
    }
};

TEST_F(DialUpCredentialsTest, WithoutTheEntrysDefaultsTheStoredUserAndPasswordAreDialled)
{
    store->writeBoolean(SN::DUNUseDefaults, false);
    dialAsStored();
    const QList<QVariantList> calls = nm.calls(QStringLiteral("AddAndActivateConnection2"));
    ASSERT_EQ(calls.size(), 1);
    // The first argument is a nested map that Qt delivers still packed, so it needs qdbus_cast
    // before its gsm part can be read.
    const QVariantMap gsm = qdbus_cast<NMConnectionSettings>(calls[0].value(0)).value(QStringLiteral("gsm"));
    EXPECT_EQ(gsm.value(QStringLiteral("username")).toString(), QStringLiteral("alice"));
    EXPECT_EQ(gsm.value(QStringLiteral("password")).toString(), QStringLiteral("typed pw"));
    EXPECT_TRUE(nm.calls(QStringLiteral("ActivateConnection")).isEmpty());
}

TEST_F(DialUpCredentialsTest, WithTheEntrysDefaultsTheSavedEntryIsDialledAsItIs)
{
    store->writeBoolean(SN::DUNUseDefaults, true);
    dialAsStored();
    // ActivateConnection names a saved connection by its path and carries no settings, so the
    // stored user and password stay out of this dial.
    EXPECT_EQ(nm.calls(QStringLiteral("ActivateConnection")).size(), 1);
    EXPECT_TRUE(nm.calls(QStringLiteral("AddAndActivateConnection2")).isEmpty());
}

} // namespace
