// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TempHome.h"
#include "base/MovaraError.h"
#include "options/OptionsRules.h"
#include "options/OptionsWrite.h"
#include "settings/CredentialStore.h"
#include "settings/DialUpPassword.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace SN = SettingNames;

namespace {

// Checks the rules behind the Options dialog without any widgets: how raw choices become stored
// values, and which settings are written in which order. optionsWrites turns an OptionsValues into
// a list of named steps, and applyOptionsWrites carries them out on a settings store, obtaining
// the credential store through a callback. The parameterised tests pin the rules and the order of
// the steps; the last two run the steps against a real ini file in a temporary home.
struct NumberCase
{
    const char *typed;
    int taken;
};

class NumberBoxRule : public ::testing::TestWithParam<NumberCase>
{
};

// The function accepts whatever was typed and gives back a usable number, so a caller has no error
// to handle.
TEST_P(NumberBoxRule, TypedTextIsTakenAsADecimalNumberInZeroToTwenty)
{
    EXPECT_EQ(OptionsRules::clampNumberBox(QString::fromUtf8(GetParam().typed)), GetParam().taken);
}

// Numbers out of range go to the nearer end, as 21 to 20 and -1 to 0, while text that is not
// wholly a decimal number gives 0: "5x" is not read as 5, nor "0x10" as 16. The last case is too
// large for an int and so counts as unreadable, giving 0 where 999 gives 20.
INSTANTIATE_TEST_SUITE_P(Texts, NumberBoxRule,
                         ::testing::Values(NumberCase{"0", 0}, NumberCase{"7", 7}, NumberCase{"20", 20},
                                           NumberCase{"21", 20}, NumberCase{"999", 20}, NumberCase{"-1", 0},
                                           NumberCase{" 12 ", 12}, NumberCase{"+3", 3}, NumberCase{"", 0},
                                           NumberCase{"abc", 0}, NumberCase{"5x", 0}, NumberCase{"0x10", 0},
                                           NumberCase{"1.5", 0}, NumberCase{"99999999999", 0}));

// The rating level, the genre rule, and whether the pair is acceptable as a definition of adult
// titles.
struct DefinitionCase
{
    int mpaa;
    bool genre;
    bool valid;
};

class AdultDefinitionRule : public ::testing::TestWithParam<DefinitionCase>
{
};

TEST_P(AdultDefinitionRule, AtLeastOnePartMustBeActive)
{
    EXPECT_EQ(OptionsRules::adultDefinitionValid(GetParam().mpaa, GetParam().genre), GetParam().valid);
}

// Level 0 means that the rating plays no part, so it is refused unless the genre rule is on. From
// level 1 up the genre rule makes no difference.
INSTANTIATE_TEST_SUITE_P(Levels, AdultDefinitionRule,
                         ::testing::Values(DefinitionCase{0, false, false}, DefinitionCase{0, true, true},
                                           DefinitionCase{1, false, true}, DefinitionCase{2, false, true},
                                           DefinitionCase{3, false, true}, DefinitionCase{4, false, true},
                                           DefinitionCase{4, true, true}));

// The first argument is medium and the second high. Both at once is settled in favour of medium,
// hence 1 and not 2.
TEST(ImageQualityRule, MediumBeforeHighAndNoneIsLow)
{
    EXPECT_EQ(OptionsRules::imageQualityFrom(false, false), 0);
    EXPECT_EQ(OptionsRules::imageQualityFrom(true, false), 1);
    EXPECT_EQ(OptionsRules::imageQualityFrom(false, true), 2);
    EXPECT_EQ(OptionsRules::imageQualityFrom(true, true), 1);
}

// The first argument says whether dialling is chosen at all. When it is false the second is
// ignored, so both of its values give 0.
TEST(ConnectWhenRule, NeverIsZeroAndDialUpIsStartupOrWhenNeeded)
{
    EXPECT_EQ(OptionsRules::connectWhenFrom(false, true), 0);
    EXPECT_EQ(OptionsRules::connectWhenFrom(false, false), 0);
    EXPECT_EQ(OptionsRules::connectWhenFrom(true, true), 1);
    EXPECT_EQ(OptionsRules::connectWhenFrom(true, false), 2);
}

// Expected first in every case, whatever is chosen for dialling.
const QStringList Leading = {SN::MaxRenters,       SN::LoanDefaultPeriod,   SN::LoanIncreaseOnWeekend,
                             SN::DefaultRegion,    SN::DefaultANF,          SN::RememberPosition,
                             SN::ShowYearInTitleList, SN::ImageQuality};
// Expected after the dial-up names. ConnectWhen itself comes last, even when the choice is not to
// dial.
const QStringList Trailing = {SN::MailServer, SN::MailUserID, SN::ContributorName, SN::ContributorLink,
                              SN::ConnectWhen};

// One set of connection choices and the dial-up names expected between the leading and trailing
// ones.
struct OrderCase
{
    const char *name;
    int connectWhen;
    bool useDefaults;
    bool keepStoredPass;
    QStringList dialUp;
    // Matches the entry the test chooses, so no change of entry is involved unless a case names
    // another one.
    const char *storedEntry = "Work line";
};

class OptionsWriteOrder : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(OptionsWriteOrder, DialUpValuesOnlyWhenDiallingIsChosen)
{
    OptionsValues v;
    v.connectWhen = GetParam().connectWhen;
    v.dunUseDefaults = GetParam().useDefaults;
    v.keepStoredDunPass = GetParam().keepStoredPass;
    v.dunEntry = QStringLiteral("Work line");
    v.storedDunEntry = QString::fromUtf8(GetParam().storedEntry);
    QStringList names;
    for (const OptionsWriteStep &step : optionsWrites(v)) {
        names << step.name;
        // This step must carry the entry chosen before, since that is the one whose secret is to
        // be removed; the new entry would point at the wrong secret.
        if (step.kind == OptionsWriteStep::Kind::ForgetDialUpPassword) {
            EXPECT_EQ(step.entry, v.storedDunEntry);
        }
    }
    EXPECT_EQ(names, Leading + GetParam().dialUp + Trailing);
}

// Own credentials add the user and password steps, and keeping an unreadable password drops the
// second of these again. A changed entry adds a DUNPass step even with defaults in use, but not
// when dialling is off: then no dial-up step is made at all.
INSTANTIATE_TEST_SUITE_P(
    Choices, OptionsWriteOrder,
    ::testing::Values(OrderCase{"Never", 0, false, false, {}},
                      OrderCase{"AtStartupWithDefaults", 1, true, false, {SN::DUNEntry, SN::DUNUseDefaults}},
                      OrderCase{"WhenNeededWithDefaults", 2, true, false, {SN::DUNEntry, SN::DUNUseDefaults}},
                      OrderCase{"OwnCredentials", 2, false, false,
                                {SN::DUNEntry, SN::DUNUseDefaults, SN::DUNUser, SN::DUNPass}},
                      OrderCase{"UnreadablePasswordKept", 1, false, true,
                                {SN::DUNEntry, SN::DUNUseDefaults, SN::DUNUser}},
                      // The secret kept for the entry chosen before goes first (DUNPass step).
                      OrderCase{"AnotherEntry", 2, true, false,
                                {SN::DUNEntry, SN::DUNPass, SN::DUNUseDefaults}, "Home"},
                      OrderCase{"NeverWithAnotherEntry", 0, true, false, {}, "Home"}),
    [](const ::testing::TestParamInfo<OrderCase> &info) { return std::string(info.param.name); });

// A credential store the write must not need.
class UnusedCredentials final : public ICredentialStore
{
public:
    // All three operations throw, so the class serves both as a store that should not be touched
    // and, in the last test, as one that refuses a removal.
    std::optional<QString> read(const QString &) override { throw MovaraError(QStringLiteral("unexpected read")); }
    void write(const QString &, const QString &) override { throw MovaraError(QStringLiteral("unexpected write")); }
    void remove(const QString &) override { throw MovaraError(QStringLiteral("unexpected remove")); }
};

TEST(OptionsWrite, EveryValueLandsUnderItsNameWithItsType)
{
    TempHome home;
    const auto store = SettingsStore::openIni(home.settingsFile());
    // Put there beforehand to show that the password setting survives a write that uses the
    // default credentials.
    store->writeString(SN::DUNPass, QStringLiteral("untouched"));
    OptionsValues v;
    v.maxRenters = 9;
    v.loanDefaultPeriod = 14;
    v.loanIncreaseOnWeekend = false;
    v.defaultRegion = 2;
    v.defaultANF = 1;
    v.rememberPosition = true;
    v.showYearInTitleList = true;
    v.imageQuality = 2;
    v.connectWhen = 1;
    v.dunEntry = QStringLiteral("Work line");
    v.dunUseDefaults = true;
    // With the defaults in use the user name gets no step, so this text must not reach the file.
    v.dunUser = QStringLiteral("not written");
    v.mailServer = QStringLiteral("mail.example");
    v.mailUserID = QStringLiteral("me");
    v.contributorName = QStringLiteral("Pat");
    v.contributorLink = QStringLiteral("http://pat.example/");
    UnusedCredentials credentials;
    applyOptionsWrites(*store, optionsWrites(v), [&]() -> ICredentialStore & { return credentials; });

    // Reads back through a second store over the same file. The fallback values differ from the
    // expected ones, -1 for numbers and the opposite for booleans, so a missing key fails the
    // check instead of passing by its default.
    const auto again = SettingsStore::openIni(home.settingsFile());
    EXPECT_EQ(again->readInteger(SN::MaxRenters, -1), 9);
    EXPECT_EQ(again->readInteger(SN::LoanDefaultPeriod, -1), 14);
    EXPECT_FALSE(again->readBoolean(SN::LoanIncreaseOnWeekend, true));
    EXPECT_EQ(again->readInteger(SN::DefaultRegion, -1), 2);
    EXPECT_EQ(again->readInteger(SN::DefaultANF, -1), 1);
    EXPECT_TRUE(again->readBoolean(SN::RememberPosition, false));
    EXPECT_TRUE(again->readBoolean(SN::ShowYearInTitleList, false));
    EXPECT_EQ(again->readInteger(SN::ImageQuality, -1), 2);
    EXPECT_EQ(again->readString(SN::DUNEntry), QStringLiteral("Work line"));
    EXPECT_TRUE(again->readBoolean(SN::DUNUseDefaults, false));
    EXPECT_FALSE(again->contains(SN::DUNUser));
    EXPECT_EQ(again->readString(SN::DUNPass), QStringLiteral("untouched"));
    EXPECT_EQ(again->readString(SN::MailServer), QStringLiteral("mail.example"));
    EXPECT_EQ(again->readString(SN::MailUserID), QStringLiteral("me"));
    EXPECT_EQ(again->readString(SN::ContributorName), QStringLiteral("Pat"));
    EXPECT_EQ(again->readString(SN::ContributorLink), QStringLiteral("http://pat.example/"));
    EXPECT_EQ(again->readInteger(SN::ConnectWhen, -1), 1);
    // Booleans are stored as integers.
    QSettings ini(home.settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(SN::RememberPosition).toString(), QStringLiteral("1"));
    EXPECT_EQ(ini.value(SN::LoanIncreaseOnWeekend).toString(), QStringLiteral("0"));
}

// Removing the old secret is allowed to fail: the exception from the credential store must not
// escape, nor stop the steps that follow it.
TEST(OptionsWrite, ASecretThatCannotBeRemovedStaysBehindAndTheSettingsStillGoIn)
{
    TempHome home;
    const auto store = SettingsStore::openIni(home.settingsFile());
    store->writeString(SN::DUNPass, DialUpPassword::Marker);
    OptionsValues v;
    v.connectWhen = 2;
    v.dunEntry = QStringLiteral("Home");
    // Differs from the chosen entry, which is what brings in the step that removes the old secret.
    v.storedDunEntry = QStringLiteral("Work line");
    v.contributorName = QStringLiteral("Pat");
    UnusedCredentials refusing;
    int asked = 0;
    EXPECT_NO_THROW(applyOptionsWrites(*store, optionsWrites(v), [&]() -> ICredentialStore & {
        ++asked;
        return refusing;
    }));
    // The credential store was asked for once, so the refusal did take place and the test does not
    // pass merely because the removal was skipped.
    EXPECT_EQ(asked, 1);
    // The marker stays because the secret behind it could not be removed.
    EXPECT_EQ(store->readString(SN::DUNPass), DialUpPassword::Marker);
    EXPECT_EQ(store->readString(SN::ContributorName), QStringLiteral("Pat"));
    // ConnectWhen is the last step, so finding it written shows that the run went on to the end.
    EXPECT_EQ(store->readInteger(SN::ConnectWhen, -1), 2);
}

} // namespace
