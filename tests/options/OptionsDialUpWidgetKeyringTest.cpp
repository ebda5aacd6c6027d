// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "NetworkManagerMock.h"
#include "OptionsFixture.h"
#include "settings/CredentialStore.h"
#include "settings/DialUpPassword.h"

namespace {

// The Online sheet's dial-up part: the phone-book entries of python3-dbusmock's
// NetworkManager on a private system bus, the dial-up password in a real
// Secret Service (see with-secret-service).
class OptionsDialUpTest : public OptionsTest
{
protected:
    // One mock is shared through this reference, so entries added by one test would still be there
    // in the next without the reset in SetUp.
    NetworkManagerMock &nm = NetworkManagerMock::instance();
    std::unique_ptr<ICredentialStore> credentials = makeKeychainCredentialStore();

    // The connection path of "Home", kept so that a test can remove that entry while the dialog is
    // open.
    QString homePath;

    void SetUp() override
    {
        nm.reset();
        // The three entries differ on purpose: "Work line" has a user and a saved password, "Home"
        // has a user but no password, and the Ethernet connection must not be listed at all.
        nm.addEntry(QStringLiteral("gsm"), QStringLiteral("Work line"), QStringLiteral("bob"), QStringLiteral("saved"));
        nm.addEntry(QStringLiteral("802-3-ethernet"), QStringLiteral("Office LAN"));
        homePath = nm.addEntry(QStringLiteral("pppoe"), QStringLiteral("Home"), QStringLiteral("carol"));
        storeParental(QString(), false, false);
        // Every other value stored too, so a snapshot shows any change.
        const auto s = store();
        for (const QString &name : {SN::MaxRenters, SN::LoanDefaultPeriod, SN::DefaultRegion})
            s->writeInteger(name, 3);
        s->writeInteger(SN::ImageQuality, 2);
        for (const QString &name : {SN::LoanIncreaseOnWeekend, SN::DefaultANF, SN::RememberPosition,
                                    SN::ShowYearInTitleList})
            s->writeBoolean(name, true);
        for (const QString &name : {SN::MailServer, SN::MailUserID, SN::ContributorName, SN::ContributorLink})
            s->writeString(name, name.toLower());
    }

    // Puts the dial-up settings in place before the dialog opens. The password goes through
    // DialUpPassword, which uses both the settings and the Secret Service, so writing the setting
    // by hand would not be equivalent.
    void storeDialUp(int connectWhen, const QString &entry, bool useDefaults, const QString &user = QString(),
                     const QString &password = QString())
    {
        const auto s = store();
        s->writeInteger(SN::ConnectWhen, connectWhen);
        s->writeString(SN::DUNEntry, entry);
        s->writeBoolean(SN::DUNUseDefaults, useDefaults);
        s->writeString(SN::DUNUser, user);
        DialUpPassword::write(*s, *credentials, entry, password);
    }

    // Reads from a freshly obtained store and the Secret Service, not from the dialog, so it shows
    // what was really saved.
    QString storedPassword(const QString &entry)
    {
        return DialUpPassword::read(*store(), *credentials, entry, InstallationSettings::defaults().legacyPasswordKey);
    }

    QStringList entries()
    {
        QStringList names;
        for (int i = 0; i < options->cbOnlineDUNEntries->count(); ++i)
            names << options->cbOnlineDUNEntries->itemText(i);
        return names;
    }

    // The user picks an entry in the list (also the one already shown).
    void choose(const QString &entry)
    {
        const int index = options->cbOnlineDUNEntries->findText(entry);
        // Leaves only this helper when the entry is missing; the calling test goes on.
        ASSERT_GE(index, 0);
        options->cbOnlineDUNEntries->setCurrentIndex(index);
        // Emitted by hand because setCurrentIndex does not emit activated, and emits nothing when
        // the entry is already current. Choosing the same entry again depends on this.
        Q_EMIT options->cbOnlineDUNEntries->activated(index);
    }

    // Selecting first makes the keys replace the old text. Real key events count as editing by the
    // user, whereas setText would not emit textEdited.
    void type(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    QString user() const { return options->ebxOnlineDUNUserName->text(); }
    QString password() const { return options->ebxOnlineDUNPassword->text(); }
};

TEST_F(OptionsDialUpTest, TheDialUpEntriesAreListedAndTheFirstIsShownWithItsSavedParameters)
{
    openOptions();
    // The order counts, since the first entry is the one chosen when nothing is stored. "Office
    // LAN" is filtered out by its connection type.
    EXPECT_EQ(entries(), (QStringList{"Work line", "Home"}));
    EXPECT_EQ(options->cbOnlineDUNEntries->currentText(), QStringLiteral("Work line"));
    EXPECT_EQ(user(), QStringLiteral("bob"));
    EXPECT_EQ(password(), QStringLiteral("saved"));
    EXPECT_TRUE(options->rbOnlineConnectNever->isChecked());
    EXPECT_TRUE(options->useDefaults());
}

TEST_F(OptionsDialUpTest, TheStoredEntryIsChosenIgnoringCaseAndStoredAsTheListHasIt)
{
    storeDialUp(1, QStringLiteral("HOME"), true);
    openOptions();
    EXPECT_TRUE(options->rbOnlineConnectAuto->isChecked());
    // The stored value and the group's index differ: stored 1 is index 0 here.
    EXPECT_EQ(options->rgOnlineConnectWhen->itemIndex(), 0);
    EXPECT_EQ(options->cbOnlineDUNEntries->currentText(), QStringLiteral("Home"));
    // The boxes show the parameters saved with the entry chosen.
    EXPECT_EQ(user(), QStringLiteral("carol"));
    EXPECT_TRUE(password().isEmpty());
    ok();
    ASSERT_TRUE(accepted());
    // Confirming replaces the stored "HOME" with the spelling of the list.
    EXPECT_EQ(store()->readString(SN::DUNEntry), QStringLiteral("Home"));
    EXPECT_EQ(store()->readInteger(SN::ConnectWhen, -1), 1);
}

TEST_F(OptionsDialUpTest, AStoredEntryNoLongerInThePhoneBookOpensWithNoEntryChosen)
{
    storeDialUp(2, QStringLiteral("Old ISP"), true);
    openOptions();
    EXPECT_EQ(options->cbOnlineDUNEntries->currentIndex(), -1);
    EXPECT_TRUE(user().isEmpty());
    ok();
    ASSERT_TRUE(accepted());
    // Confirming with no entry chosen clears the old name from the store, but the flag for the
    // entry's own parameters stays set.
    EXPECT_TRUE(store()->readString(SN::DUNEntry).isEmpty());
    EXPECT_TRUE(store()->readBoolean(SN::DUNUseDefaults, false));
}

TEST_F(OptionsDialUpTest, StoredOwnCredentialsAreShownAndConfirmingWritesEveryValueBackUnchanged)
{
    storeDialUp(2, QStringLiteral("Work line"), false, QStringLiteral("alice"), QStringLiteral("typed pw"));
    // Taken after the values are stored and before the dialog opens, so that a difference can only
    // come from opening or confirming.
    const QMap<QString, QString> before = snapshot();
    openOptions();
    EXPECT_EQ(options->cbOnlineDUNEntries->currentText(), QStringLiteral("Work line"));
    EXPECT_EQ(user(), QStringLiteral("alice"));
    EXPECT_EQ(password(), QStringLiteral("typed pw"));
    EXPECT_FALSE(options->useDefaults());
    ok();
    ASSERT_TRUE(accepted());
    EXPECT_EQ(snapshot(), before);
    // Checked on its own because the settings hold a marker in place of the password.
    EXPECT_EQ(storedPassword(QStringLiteral("Work line")), QStringLiteral("typed pw"));
    EXPECT_TRUE(seam.prompter().shown().empty());
}

TEST_F(OptionsDialUpTest, ChoosingAnEntryThenTypingAUserNameStoresTheTypedNameAndPassword)
{
    storeDialUp(2, QStringLiteral("Home"), true);
    openOptions();
    choose(QStringLiteral("Work line"));
    EXPECT_TRUE(options->useDefaults());
    EXPECT_EQ(user(), QStringLiteral("bob"));
    EXPECT_EQ(password(), QStringLiteral("saved"));
    // Only the name is typed. The password box still holds "saved", filled from the entry, and
    // that text is stored as the user's own password along with "dave".
    type(options->ebxOnlineDUNUserName, QStringLiteral("dave"));
    EXPECT_FALSE(options->useDefaults());
    ok();
    ASSERT_TRUE(accepted());
    const auto s = store();
    EXPECT_EQ(s->readString(SN::DUNEntry), QStringLiteral("Work line"));
    EXPECT_FALSE(s->readBoolean(SN::DUNUseDefaults, true));
    EXPECT_EQ(s->readString(SN::DUNUser), QStringLiteral("dave"));
    // The settings get only the marker; the password itself is read back through the credential
    // store below.
    EXPECT_EQ(s->readString(SN::DUNPass), DialUpPassword::Marker);
    EXPECT_EQ(storedPassword(QStringLiteral("Work line")), QStringLiteral("saved"));
    // The running program's settings must follow too, not just the stored ones.
    EXPECT_FALSE(w->settings().dunUseDefaults);
    EXPECT_EQ(w->settings().dunUser, QStringLiteral("dave"));
}

TEST_F(OptionsDialUpTest, AnotherEntryWithItsOwnParametersLeavesNoSecretOfTheEntryBefore)
{
    storeDialUp(2, QStringLiteral("Work line"), false, QStringLiteral("alice"), QStringLiteral("first"));
    openOptions();
    choose(QStringLiteral("Home"));
    ok();
    ASSERT_TRUE(accepted());
    EXPECT_EQ(store()->readString(SN::DUNEntry), QStringLiteral("Home"));
    EXPECT_TRUE(store()->readBoolean(SN::DUNUseDefaults, false));
    // Secrets are filed under the entry's name, so moving to "Home" would strand the one for "Work
    // line" unless confirming removed it.
    EXPECT_FALSE(credentials->read(DialUpPassword::credentialName(QStringLiteral("Work line"))).has_value());
}

TEST_F(OptionsDialUpTest, TypingAPasswordClearsTheDefaultsAndChoosingAnEntryAgainSetsThemBack)
{
    storeDialUp(2, QStringLiteral("Work line"), false, QStringLiteral("alice"), QStringLiteral("first"));
    openOptions();
    choose(QStringLiteral("Work line"));
    EXPECT_TRUE(options->useDefaults());
    type(options->ebxOnlineDUNPassword, QStringLiteral("second"));
    EXPECT_FALSE(options->useDefaults());
    // Picking the entry again throws away "second" and fills the boxes from the phone book. Since
    // the entry is the stored one, confirming keeps alice's secret, unlike a change to another
    // entry.
    choose(QStringLiteral("Work line"));
    EXPECT_TRUE(options->useDefaults());
    EXPECT_EQ(user(), QStringLiteral("bob"));
    EXPECT_EQ(password(), QStringLiteral("saved"));
    ok();
    ASSERT_TRUE(accepted());
    EXPECT_TRUE(store()->readBoolean(SN::DUNUseDefaults, false));
    // With the entry's own parameters the stored name and password stay as they were.
    EXPECT_EQ(store()->readString(SN::DUNUser), QStringLiteral("alice"));
    EXPECT_EQ(storedPassword(QStringLiteral("Work line")), QStringLiteral("first"));
}

TEST_F(OptionsDialUpTest, AnEntryWhoseParametersCannotBeReadEmptiesTheBoxesWhenChosen)
{
    openOptions();
    ASSERT_EQ(user(), QStringLiteral("bob"));
    type(options->ebxOnlineDUNUserName, QStringLiteral("typed"));
    // The list was filled on opening and still offers "Home", but its parameters are read only
    // when it is chosen, so that read now fails. The boxes must be emptied, or "typed" would
    // appear to belong to "Home".
    nm.removeConnection(homePath);  // gone from the phone book while the dialog is open
    choose(QStringLiteral("Home"));
    EXPECT_TRUE(user().isEmpty());
    EXPECT_TRUE(password().isEmpty());
    EXPECT_TRUE(options->useDefaults());
}

TEST_F(OptionsDialUpTest, FillingTheBoxesIsNoTypingAndAnEmptyTypedPasswordRemovesTheStoredOne)
{
    storeDialUp(2, QStringLiteral("Work line"), true, QStringLiteral("alice"), QStringLiteral("first"));
    openOptions();
    // The boxes were filled with bob's parameters, not the stored alice, and filling them must not
    // clear the flag as typing does.
    EXPECT_TRUE(options->useDefaults());
    options->ebxOnlineDUNPassword->selectAll();
    // One key press deletes the whole selection, leaving an empty password that counts as typed.
    QTest::keyClick(options->ebxOnlineDUNPassword, Qt::Key_Backspace);
    EXPECT_FALSE(options->useDefaults());
    ok();
    ASSERT_TRUE(accepted());
    // With the flag cleared, the name shown is stored, so "bob" replaces "alice" although only the
    // password was edited. The empty password removes both the marker and the secret.
    EXPECT_EQ(store()->readString(SN::DUNUser), QStringLiteral("bob"));
    EXPECT_TRUE(store()->readString(SN::DUNPass).isEmpty());
    EXPECT_FALSE(credentials->read(DialUpPassword::credentialName(QStringLiteral("Work line"))).has_value());
}

TEST_F(OptionsDialUpTest, WithoutDiallingTheStoredEntryUserAndPasswordStayUntouched)
{
    storeDialUp(0, QStringLiteral("Home"), false, QStringLiteral("alice"), QStringLiteral("first"));
    const QMap<QString, QString> before = snapshot();
    openOptions();
    // With 0 stored, the dialog doesn't select the stored "Home" but shows the first entry.
    // Confirming must therefore write none of the boxes back, or "Work line" and the typed name
    // would replace the stored values.
    EXPECT_EQ(options->cbOnlineDUNEntries->currentText(), QStringLiteral("Work line"));
    type(options->ebxOnlineDUNUserName, QStringLiteral("ignored"));
    ok();
    ASSERT_TRUE(accepted());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(storedPassword(QStringLiteral("Home")), QStringLiteral("first"));
}

} // namespace
