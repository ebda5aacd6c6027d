// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TempHome.h"
#include "settings/BackupSettings.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

// Checks how a backup policy is read from a settings file: each case writes its values into a new
// store, readBackupPolicy reads them back, and the three results are compared with those the case
// expects. The cases cover absent, valid, too small and non-numeric values.
struct PolicyCase
{
    // Also becomes the suffix of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char *name;
    std::function<void(SettingsStore &)> write;
    int keepNewest;
    int keepDays;
    bool images;
};

// gtest finds this by the argument's type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const PolicyCase &c, std::ostream *os) { *os << c.name; }

class BackupSettingsTest : public ::testing::TestWithParam<PolicyCase>
{
protected:
    TempHome home;
    // Declared after home, which supplies the file's path.
    std::unique_ptr<SettingsStore> store = SettingsStore::openIni(home.settingsFile());
};

TEST_P(BackupSettingsTest, ReadsThePolicyWithItsDefaultsAndLimits)
{
    GetParam().write(*store);
    const BackupPolicy policy = readBackupPolicy(*store);
    EXPECT_EQ(policy.keepNewest, GetParam().keepNewest);
    EXPECT_EQ(policy.keepDays, GetParam().keepDays);
    EXPECT_EQ(policy.images, GetParam().images);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BackupSettingsTest,
    ::testing::Values(
        PolicyCase{"Missing", [](SettingsStore &) {}, 10, 30, false},
        PolicyCase{"Set",
                   [](SettingsStore &s) {
                       s.writeInteger(SettingNames::BackupKeepNewest, 3);
                       s.writeInteger(SettingNames::BackupKeepDays, 7);
                       s.writeBoolean(SettingNames::BackupImages, true);
                   },
                   3, 7, true},
        // The backup just taken always stays; no days is none kept by day.
        PolicyCase{"BelowTheirLimits",
                   [](SettingsStore &s) {
                       // 0 is raised to 1 and -4 to 0, the lowest values the policy takes.
                       s.writeInteger(SettingNames::BackupKeepNewest, 0);
                       s.writeInteger(SettingNames::BackupKeepDays, -4);
                   },
                   1, 0, false},
        PolicyCase{"NotNumbers",
                   [](SettingsStore &s) {
                       // Text in a number's place counts as missing, so the defaults 10 and 30
                       // apply.
                       s.writeString(SettingNames::BackupKeepNewest, QStringLiteral("many"));
                       s.writeString(SettingNames::BackupKeepDays, QStringLiteral("a month"));
                   },
                   10, 30, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
