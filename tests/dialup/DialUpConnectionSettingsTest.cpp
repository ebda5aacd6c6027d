// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "dialup/DialUpConnectionSettings.h"

#include <gtest/gtest.h>

namespace DS = DialUpConnectionSettings;

namespace {

// Checks which NetworkManager connections count as dial-up, where their credentials live and how
// the copy for one dial differs from the saved entry, all on settings maps built in memory. The
// helper puts the user name into the setting named by carrier, or into the one named after the
// type when carrier is empty, and adds a bluetooth setting when given a bluetooth type. A
// parameterised test runs the kinds of connection through it, and the later tests look at the
// entry name and at what withCredentials changes and keeps.
NMConnectionSettings make(const QString &type, const QString &bluetoothType = {}, const QString &carrier = {})
{
    NMConnectionSettings s;
    s[QStringLiteral("connection")] = {{QStringLiteral("id"), QStringLiteral("Line")},
                                       {QStringLiteral("type"), type},
                                       {QStringLiteral("uuid"), QStringLiteral("0d7e")}};
    if (!bluetoothType.isEmpty())
        s[QStringLiteral("bluetooth")] = {{QStringLiteral("type"), bluetoothType}};
    const QString credentials = carrier.isEmpty() ? type : carrier;
    s[credentials] = {{QStringLiteral("username"), QStringLiteral("bob")}};
    return s;
}

// The first three fields are the arguments for make. They are plain C strings, and an empty one
// leaves that argument at its default meaning.
struct KindCase
{
    const char *type;
    const char *bluetoothType;
    const char *carrier;
    const char *credentialSetting;   // empty: not a dial-up entry
};

class DialUpKindTest : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(DialUpKindTest, DialUpKindsAndWhereTheirCredentialsLive)
{
    const KindCase &c = GetParam();
    const NMConnectionSettings s = make(QString::fromLatin1(c.type), QString::fromLatin1(c.bluetoothType),
                                        QString::fromLatin1(c.carrier));
    EXPECT_EQ(DS::credentialSetting(s), QString::fromLatin1(c.credentialSetting));
    // The expected name doubles as the yes-or-no answer: its first character is zero just when the
    // string is empty.
    EXPECT_EQ(DS::isDialUp(s), *c.credentialSetting != 0);
    // Each map holds the user bob somewhere, so an empty result shows that a connection of another
    // kind is not searched for a name.
    EXPECT_EQ(DS::userName(s), *c.credentialSetting ? QStringLiteral("bob") : QString());
}

// For bluetooth both parts have to fit: dun with gsm or cdma is dial-up, while panu with gsm and
// dun with an ethernet carrier are not.
INSTANTIATE_TEST_SUITE_P(Kinds, DialUpKindTest,
                         ::testing::Values(KindCase{"gsm", "", "", "gsm"}, KindCase{"cdma", "", "", "cdma"},
                                           KindCase{"pppoe", "", "", "pppoe"},
                                           KindCase{"bluetooth", "dun", "gsm", "gsm"},
                                           KindCase{"bluetooth", "dun", "cdma", "cdma"},
                                           KindCase{"bluetooth", "panu", "gsm", ""},
                                           KindCase{"bluetooth", "dun", "802-3-ethernet", ""},
                                           KindCase{"802-3-ethernet", "", "", ""},
                                           KindCase{"802-11-wireless", "", "", ""},
                                           // a gsm connection without its gsm setting is damaged
                                           KindCase{"gsm", "", "pppoe", ""}));

TEST(DialUpConnectionSettingsTest, IdIsTheEntryName)
{
    EXPECT_EQ(DS::id(make(QStringLiteral("gsm"))), QStringLiteral("Line"));
    // Settings without a connection part give an empty name, not a failure.
    EXPECT_EQ(DS::id(NMConnectionSettings()), QString());
}

TEST(DialUpConnectionSettingsTest, CopyForOneDialCarriesTheGivenCredentialsAndNothingElseChanges)
{
    // The type is bluetooth but the credentials sit in gsm, so the copy has to be changed there
    // and not in the setting named after the type.
    NMConnectionSettings saved = make(QStringLiteral("bluetooth"), QStringLiteral("dun"), QStringLiteral("gsm"));
    saved[QStringLiteral("gsm")].insert(QStringLiteral("apn"), QStringLiteral("internet"));
    saved[QStringLiteral("gsm")].insert(QStringLiteral("password-flags"), QVariant::fromValue(uint(2)));
    saved[QStringLiteral("ipv4")] = {{QStringLiteral("method"), QStringLiteral("auto")}};

    const NMConnectionSettings copy =
        DS::withCredentials(saved, QStringLiteral("alice"), QStringLiteral("pa ss"));
    const QVariantMap gsm = copy.value(QStringLiteral("gsm"));
    EXPECT_EQ(gsm.value(QStringLiteral("username")).toString(), QStringLiteral("alice"));
    EXPECT_EQ(gsm.value(QStringLiteral("password")).toString(), QStringLiteral("pa ss"));
    // The saved entry had 2 here, so the old flag must not be carried over. A missing flag would
    // read as 0 too.
    EXPECT_EQ(gsm.value(QStringLiteral("password-flags")).toUInt(), 0u);
    EXPECT_EQ(gsm.value(QStringLiteral("apn")).toString(), QStringLiteral("internet"));
    const QVariantMap connection = copy.value(QStringLiteral("connection"));
    // A uuid identifies one saved connection, so a copy that kept it would clash with the entry it
    // was made from.
    EXPECT_FALSE(connection.contains(QStringLiteral("uuid")));
    // A missing key reads as false as well, hence the check for its presence that follows.
    // NetworkManager connects automatically by default, so the false has to be written out.
    EXPECT_FALSE(connection.value(QStringLiteral("autoconnect")).toBool());
    EXPECT_TRUE(connection.contains(QStringLiteral("autoconnect")));
    EXPECT_EQ(DS::id(copy), QStringLiteral("Line"));
    EXPECT_EQ(copy.value(QStringLiteral("ipv4")), saved.value(QStringLiteral("ipv4")));
    EXPECT_EQ(copy.value(QStringLiteral("bluetooth")), saved.value(QStringLiteral("bluetooth")));
}

TEST(DialUpConnectionSettingsTest, ConnectionThatIsNoDialUpEntryIsNotGivenCredentials)
{
    const NMConnectionSettings wired = make(QStringLiteral("802-3-ethernet"));
    // The map comes back equal, uuid included, and the user and password offered are left out.
    EXPECT_EQ(DS::withCredentials(wired, QStringLiteral("alice"), QStringLiteral("x")), wired);
}

} // namespace
