// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ScriptedSeam.h"
#include "TempHome.h"
#include "base/MovaraError.h"
#include "settings/AppSettings.h"
#include "settings/LegacyScramble.h"
#include "settings/ParentalCheck.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <gtest/gtest.h>

namespace SN = SettingNames;

namespace {

// Checks how settings are read from and written to an ini file, much of it about the parental
// block, whose password and two hide flags are covered by a check value. Tests put raw values into
// the store, read them through readAllSettings and compare the result, while the scripted seam
// records the messages shown and supplies the clock. A block that fails its check is replaced by
// the factory one for the session, and the stored values stay as they are. The password hash and
// the old scrambling are also tested on their own.
class SettingsTest : public ::testing::Test
{
protected:
    TempHome home;
    ScopedSeam seam;
    std::unique_ptr<SettingsStore> store = SettingsStore::openIni(home.settingsFile());

    // Reads the whole store afresh, so a damaged parental block can bring up its message on each
    // call.
    AppSettings read() { return readAllSettings(*store).settings; }

    // A parental block as an earlier run of the program would have written it.
    void storeParental(const QString &storedPassword, bool hic, bool hiol)
    {
        store->writeString(SN::PCPassword, storedPassword);
        store->writeBoolean(SN::PCHIC, hic);
        store->writeBoolean(SN::PCHIOL, hiol);
        // Computed from the same three values, so the block passes its check; changing one of them
        // afterwards without a new check value makes it fail.
        store->writeString(SN::PCCRC, ParentalCheck::value(storedPassword, hic, hiol,
                                                           InstallationSettings::defaults().parentalCheckKey));
    }
};

TEST_F(SettingsTest, EmptyKeyGivesEveryDefaultAndFactoryParentalControlSilently)
{
    const SettingsReadResult r = readAllSettings(*store);
    const AppSettings &s = r.settings;
    EXPECT_EQ(s.maxRenters, 4);
    EXPECT_EQ(s.loanDefaultPeriod, 2);
    EXPECT_TRUE(s.loanIncreaseOnWeekend);
    EXPECT_EQ(s.defaultRegion, 1);
    EXPECT_EQ(s.defaultANF, 0);
    EXPECT_FALSE(s.rememberPosition);
    EXPECT_FALSE(s.showYearInTitleList);
    EXPECT_EQ(s.imageQuality, 0);
    EXPECT_EQ(s.connectWhen, 0);
    EXPECT_TRUE(s.dunUseDefaults);
    EXPECT_TRUE(s.pcHIC);
    EXPECT_TRUE(s.pcHIOL);
    EXPECT_EQ(s.pcADMPAA, 4);
    EXPECT_TRUE(s.pcADGenre);
    // No PCCRC: the check fails without a word and the factory password guards the session.
    EXPECT_TRUE(r.parentalReset);
    EXPECT_FALSE(s.pcPassword.isEmpty());
    // Matching ignores case: the corrupted-password test accepts the same factory password as
    // MOVARA.
    EXPECT_TRUE(s.pcPassword.matches(QStringLiteral("movara")));
    EXPECT_TRUE(seam.prompter().shown().empty());
}

TEST_F(SettingsTest, ValuesOfTheWrongTypeReadAsTheirDefaults)
{
    store->writeString(SN::MaxRenters, QStringLiteral("abc"));
    store->writeString(SN::LoanIncreaseOnWeekend, QStringLiteral("yes"));
    // 2.5 is not cut to 2; it is no integer, so the default 1 applies.
    store->writeString(SN::DefaultRegion, QStringLiteral("2.5"));
    // A valid number beside the bad ones still gets through, so one wrong value does not reset the
    // others.
    store->writeInteger(SN::LoanDefaultPeriod, 7);
    const AppSettings s = read();
    EXPECT_EQ(s.maxRenters, 4);
    EXPECT_TRUE(s.loanIncreaseOnWeekend);
    EXPECT_EQ(s.defaultRegion, 1);
    EXPECT_EQ(s.loanDefaultPeriod, 7);
}

TEST_F(SettingsTest, BooleansAreIntegersReadAsTrueWhenNotZero)
{
    // Both stored values differ from their defaults, false and true, so falling back to a default
    // would show.
    store->writeInteger(SN::RememberPosition, 5);
    store->writeInteger(SN::LoanIncreaseOnWeekend, 0);
    const AppSettings s = read();
    EXPECT_TRUE(s.rememberPosition);
    EXPECT_FALSE(s.loanIncreaseOnWeekend);
}

TEST_F(SettingsTest, PasswordSetByHandWithoutCheckValueIsCorrupted)
{
    // Unlike an empty store, a password with no check value counts as damage and brings up the
    // message.
    store->writeString(SN::PCPassword, QStringLiteral("whatever"));
    store->writeBoolean(SN::PCHIC, false);
    store->writeBoolean(SN::PCHIOL, false);
    store->writeInteger(SN::PCADMPAA, 1);
    store->writeBoolean(SN::PCADGenre, false);
    const AppSettings s = read();
    ASSERT_EQ(seam.prompter().texts(), QStringList{ParentalCorruptedMessage});
    EXPECT_EQ(seam.prompter().shown().front().kind, MessageKind::Error);
    EXPECT_TRUE(s.pcPassword.matches(QStringLiteral("MOVARA")));
    EXPECT_TRUE(s.pcHIC);
    EXPECT_TRUE(s.pcHIOL);
    // The block falls back as a whole: the stored 1 and false of the adult definition are dropped
    // too, although the check value does not cover them.
    EXPECT_EQ(s.pcADMPAA, 4);
    EXPECT_TRUE(s.pcADGenre);
    // Nothing is written back by the check.
    EXPECT_EQ(store->readString(SN::PCPassword), QStringLiteral("whatever"));
}

TEST_F(SettingsTest, HandChangedHideFlagFailsTheCheckButAdultDefinitionDoesNot)
{
    // A single round keeps the hashing quick; the password itself is not compared in this test.
    const QString stored = ParentalPassword::hash(QStringLiteral("SECRET"), QByteArray(16, 'x'), 1);
    storeParental(stored, false, false);
    // Written after the check value and not part of it, so the 2 is accepted.
    store->writeInteger(SN::PCADMPAA, 2);
    EXPECT_EQ(read().pcADMPAA, 2);
    EXPECT_TRUE(seam.prompter().shown().empty());

    // The check value was computed with this flag false, so it no longer fits.
    store->writeBoolean(SN::PCHIC, true);
    const AppSettings s = read();
    EXPECT_EQ(seam.prompter().texts(), QStringList{ParentalCorruptedMessage});
    EXPECT_EQ(s.pcADMPAA, 4);
}

TEST_F(SettingsTest, WrittenParentalSettingsPassTheirCheckAndHoldNoPlainPassword)
{
    AppSettings s = read();
    s.pcPassword = ParentalPassword::fromPlain(QStringLiteral("OPEN SESAME"));
    s.pcHIC = false;
    s.pcHIOL = true;
    s.pcADMPAA = 3;
    s.pcADGenre = false;
    // Also stores a fitting check value, without which the next read would reset the block.
    writeParentalSettings(*store, s);

    const QString stored = store->readString(SN::PCPassword);
    // Compared without case, so that a copy stored in lower case would be found too.
    EXPECT_FALSE(stored.contains(QStringLiteral("SESAME"), Qt::CaseInsensitive));
    // The text names the method and the round count, 600000, ahead of the salt and the hash.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$600000$")));

    const SettingsReadResult again = readAllSettings(*store);
    EXPECT_FALSE(again.parentalReset);
    EXPECT_FALSE(again.settings.pcHIC);
    EXPECT_EQ(again.settings.pcADMPAA, 3);
    EXPECT_FALSE(again.settings.pcADGenre);
    EXPECT_TRUE(again.settings.pcPassword.matches(QStringLiteral("open sesame")));
    EXPECT_FALSE(again.settings.pcPassword.matches(QStringLiteral("open sesame!")));
}

TEST_F(SettingsTest, RemovedParentalControlStaysRemoved)
{
    AppSettings s = read();
    // A default ParentalPassword is empty and means no parental control. Its block is still
    // written with a fitting check value, which sets it apart from an empty store, where the
    // factory password comes back.
    s.pcPassword = ParentalPassword();
    s.pcHIC = false;
    s.pcHIOL = false;
    writeParentalSettings(*store, s);
    const SettingsReadResult again = readAllSettings(*store);
    EXPECT_FALSE(again.parentalReset);
    EXPECT_TRUE(again.settings.pcPassword.isEmpty());
    EXPECT_FALSE(again.settings.pcHIC);
}

TEST_F(SettingsTest, LegacyScrambledPasswordIsReadAndRewrittenAsHash)
{
    const QByteArray key = InstallationSettings::defaults().legacyPasswordKey;
    const QString scrambled = LegacyScramble::scramble(QStringLiteral("KIDS"), key);
    // Four letters come out as 34 characters, because short input is padded to the length of the
    // key.
    ASSERT_EQ(scrambled.size(), 34);
    // The check value is taken over the scrambled text as stored, so the old form passes without
    // being converted first.
    storeParental(scrambled, true, true);

    AppSettings s = read();
    EXPECT_TRUE(seam.prompter().shown().empty());
    EXPECT_TRUE(s.pcPassword.matches(QStringLiteral("kids")));

    // fromStored takes the scrambled form with its key; the write then stores a hash, and the read
    // after it still accepts the password.
    s.pcPassword = ParentalPassword::fromStored(scrambled, key);
    writeParentalSettings(*store, s);
    EXPECT_TRUE(store->readString(SN::PCPassword).startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_TRUE(read().pcPassword.matches(QStringLiteral("KIDS")));
}

TEST(ParentalPasswordTest, StoredHashIsStandardPbkdf2Sha256)
{
    // RFC 7914's PBKDF2-HMAC-SHA256 vectors ("passwd", "salt", 1 round; "Password", "NaCl", 80000
    // rounds), first 32 bytes: hashes stored by any build must keep matching.
    EXPECT_EQ(ParentalPassword::hash(QStringLiteral("passwd"), QByteArrayLiteral("salt"), 1),
              QStringLiteral("pbkdf2-sha256$1$c2FsdA==$")
                  + QString::fromLatin1(QByteArray::fromHex("55ac046e56e3089fec1691c22544b605"
                                                            "f94185216dde0465e68b9d57c20dacbc")
                                            .toBase64()));
    // The stored text carries its own round count and salt, so hashes made with 1, 80000 or 600000
    // rounds share one format.
    EXPECT_EQ(ParentalPassword::hash(QStringLiteral("Password"), QByteArrayLiteral("NaCl"), 80000),
              QStringLiteral("pbkdf2-sha256$80000$TmFDbA==$")
                  + QString::fromLatin1(QByteArray::fromHex("4ddcd8f60b98be21830cee5ef22701f9"
                                                            "641a4418d04c0414aeff08876b34ab56")
                                            .toBase64()));
}

TEST(LegacyScrambleTest, PadsToTheKeyLengthAndUnscramblesWithTrimming)
{
    const QByteArray key = InstallationSettings::defaults().legacyPasswordKey;
    // AB is padded while scrambled, and the padding is trimmed off again on the way back.
    EXPECT_EQ(LegacyScramble::unscramble(LegacyScramble::scramble(QStringLiteral("AB"), key), key),
              QStringLiteral("AB"));
    // Six characters longer than the 34 of the key, so the end of the text has no key byte to
    // combine with.
    const QString longer(40, QLatin1Char('Q'));
    const QString s = LegacyScramble::scramble(longer, key);
    EXPECT_EQ(s.size(), 40);
    // Beyond the key the character is unchanged: the key's missing byte counts as 0.
    EXPECT_EQ(s.at(39), QLatin1Char('Q'));
    EXPECT_EQ(LegacyScramble::unscramble(s, key), longer);
}

TEST_F(SettingsTest, OnlyTheFirstMaxRentersRentersAreRead)
{
    store->writeString(QStringLiteral("Renter1"), QStringLiteral("Ann"));
    store->writeString(QStringLiteral("Renter2"), QStringLiteral("Bob"));
    store->writeString(QStringLiteral("Renter3"), QStringLiteral("Cy"));
    store->writeInteger(SN::MaxRenters, 2);
    const AppSettings s = read();
    EXPECT_EQ(readRenters(*store, s.maxRenters), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    // The result has as many entries as were asked for: Renter3 is still stored, and the absent
    // Renter4 gives an empty string.
    EXPECT_EQ(readRenters(*store, 4), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"),
                                                   QStringLiteral("Cy"), QString()}));
}

TEST_F(SettingsTest, ListLastReceivedRoundTripsAndUnreadableTextIsNever)
{
    // An invalid QDateTime stands for never, both for a missing value and for text that is no
    // date.
    EXPECT_FALSE(readListLastReceived(*store).isValid());
    store->writeString(SN::DVDListLastReceived, QStringLiteral("not a date"));
    EXPECT_FALSE(readListLastReceived(*store).isValid());
    const QDateTime when(QDate(2026, 3, 15), QTime(16, 5, 9));
    writeListLastReceived(*store, when);
    EXPECT_EQ(readListLastReceived(*store), when);
}

TEST_F(SettingsTest, ListLastReceivedWithATwoDigitYearKeepsItsCentury)
{
    // Sets the current date to June 2026. A short date with the year 26 then has to come back as
    // 2026, while 90 below has to mean 1990.
    seam.clock().set(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    const QDateTime when(QDate(2026, 3, 15), QTime(16, 5, 9));
    for (const char *name : {"en_US", "de_DE"}) {
        const QLocale locale{QString::fromLatin1(name)};
        const QString text = formatLocalDateTime(when, locale);
        // Makes sure the text really lacks the century; otherwise the parsing below would prove
        // nothing.
        EXPECT_FALSE(text.contains(QStringLiteral("2026"))) << name << ": the short date has a two-digit year";
        // Compared as ISO text, which stops at whole seconds.
        EXPECT_EQ(parseLocalDateTime(text, locale).toString(Qt::ISODate), when.toString(Qt::ISODate)) << name;
    }
    // The value's default.
    EXPECT_EQ(parseLocalDateTime(QStringLiteral("1/1/90"), QLocale{QStringLiteral("en_US")}),
              QDateTime(QDate(1990, 1, 1), QTime(0, 0)));
}

TEST_F(SettingsTest, WriteToAStoreThatCannotBeWrittenIsAnError)
{
    // The store's folder would have to live under a plain file: it cannot be made.
    QFile blocker(home.file(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Opening does not fail and reading gives the default passed in; the error only shows on a
    // write.
    auto unwritable = SettingsStore::openIni(home.file(QStringLiteral("blocker/Movara.ini")));
    EXPECT_EQ(unwritable->readInteger(SN::MaxRenters, 4), 4);
    EXPECT_THROW(unwritable->writeInteger(SN::MaxRenters, 3), MovaraError);
}

} // namespace

namespace {

TEST_F(SettingsTest, TransferLimitsAreInstallationSettingsWithTheirDefaults)
{
    // Nothing is stored yet, so these are the defaults.
    const TransferLimits d = read().installation.transferLimits;
    EXPECT_EQ(d.connectSeconds, 15);
    EXPECT_EQ(d.stallSeconds, 30);
    EXPECT_EQ(d.slowBytesPerSecond, 1024);
    EXPECT_EQ(d.slowSeconds, 30);

    // 1 and 2 differ from the defaults of 15 and 30, so the results show that the stored values
    // are used.
    store->writeInteger(InstallationKeys::TransferConnectSeconds, 1);
    store->writeInteger(InstallationKeys::TransferStallSeconds, 2);
    store->writeString(InstallationKeys::TransferSlowBytesPerSecond, QStringLiteral("fast"));
    // 0 is treated like a missing value and gives 30, while the 1 above is accepted.
    store->writeInteger(InstallationKeys::TransferSlowSeconds, 0);
    const TransferLimits set = read().installation.transferLimits;
    EXPECT_EQ(set.connectSeconds, 1);
    EXPECT_EQ(set.stallSeconds, 2);
    EXPECT_EQ(set.slowBytesPerSecond, 1024) << "a value that is no number keeps the default";
    EXPECT_EQ(set.slowSeconds, 30) << "no limit of zero: the transfer would end at once";
}

} // namespace
