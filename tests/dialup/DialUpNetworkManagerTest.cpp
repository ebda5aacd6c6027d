// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "NetworkManagerMock.h"
#include "dialup/DialUpNetworkManager.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <gtest/gtest.h>

namespace {

// Drives the layer behind IDialUp against a mock NetworkManager and checks both what the layer
// returns and which D-Bus calls reach the mock. The tests add entries to the mock, call the layer,
// and then read the recorded calls and the active connections. A dial with the saved credentials
// goes out as ActivateConnection, one with other credentials as AddAndActivateConnection2 with a
// changed copy, and a hang-up as DeactivateConnection. The helper unwraps the object path from a
// recorded argument, so that it can be compared with the mock's path strings.
QString path(const QVariant &v) { return v.value<QDBusObjectPath>().path(); }

// The remote-access layer against python3-dbusmock's NetworkManager on a
// private system bus.
class DialUpNetworkManagerTest : public ::testing::Test
{
protected:
    NetworkManagerMock &nm = NetworkManagerMock::instance();
    std::unique_ptr<IDialUp> layer;

    void SetUp() override
    {
        nm.reset();
        // Made after the reset, so the layer starts out against a mock without entries from an
        // earlier test.
        layer = makeSystemDialUp();
    }
};

TEST_F(DialUpNetworkManagerTest, NetworkManagerOnTheSystemBusIsTheLayer)
{
    // The factory returns the layer as IDialUp, so the cast is what shows which one was chosen.
    // Casting a null pointer gives null, so having no layer at all fails here too.
    EXPECT_NE(dynamic_cast<DialUpNetworkManager *>(layer.get()), nullptr);
}

TEST_F(DialUpNetworkManagerTest, EntriesAreTheDialUpConnectionsInTheirOrder)
{
    nm.addEntry(QStringLiteral("gsm"), QStringLiteral("Work line"));
    nm.addEntry(QStringLiteral("802-3-ethernet"), QStringLiteral("Wired"));
    nm.addEntry(QStringLiteral("cdma"), QStringLiteral("Mobile"));
    nm.addEntry(QStringLiteral("802-11-wireless"), QStringLiteral("Cafe"));
    nm.addEntry(QStringLiteral("pppoe"), QStringLiteral("DSL"));
    nm.addEntry(QStringLiteral("bluetooth-dun"), QStringLiteral("Phone"));
    // Bluetooth like Phone, but panu is network sharing and not dial-up, so the type bluetooth
    // alone does not qualify an entry.
    nm.addEntry(QStringLiteral("bluetooth-panu"), QStringLiteral("Tethering"));
    // Repeats the first name. Entries are dialled by name, so the list shows it once, in the place
    // of the first.
    nm.addEntry(QStringLiteral("gsm"), QStringLiteral("Work line"));
    // Eight entries give four names: the wired, wireless and panu ones are left out, and the
    // second Work line adds nothing.
    EXPECT_EQ(layer->ListEntries(), (QStringList{QStringLiteral("Work line"), QStringLiteral("Mobile"),
                                                 QStringLiteral("DSL"), QStringLiteral("Phone")}));
}

TEST_F(DialUpNetworkManagerTest, NoConnectionsNoEntries)
{
    EXPECT_TRUE(layer->ListEntries().isEmpty());
    EXPECT_FALSE(layer->IsDialUpConnected());
}

TEST_F(DialUpNetworkManagerTest, SavedCredentialsAreTheUserNameAndThePasswordWhenSaved)
{
    nm.addEntry(QStringLiteral("gsm"), QStringLiteral("Work line"), QStringLiteral("bob"), QStringLiteral("s3cret"));
    // Saved without a password: the result still has a value, with the user filled in and the
    // password empty.
    nm.addEntry(QStringLiteral("pppoe"), QStringLiteral("DSL"), QStringLiteral("carol"));
    nm.addEntry(QStringLiteral("802-3-ethernet"), QStringLiteral("Wired"));

    const auto work = layer->GetEntryCredentials(QStringLiteral("Work line"));
    ASSERT_TRUE(work.has_value());
    EXPECT_EQ(work->user, QStringLiteral("bob"));
    EXPECT_EQ(work->password, QStringLiteral("s3cret"));
    const auto dsl = layer->GetEntryCredentials(QStringLiteral("DSL"));
    ASSERT_TRUE(dsl.has_value());
    EXPECT_EQ(dsl->user, QStringLiteral("carol"));
    EXPECT_EQ(dsl->password, QString());
    // An entry that exists but is not dial-up and a name that does not exist give the same answer,
    // no value at all.
    EXPECT_FALSE(layer->GetEntryCredentials(QStringLiteral("Wired")).has_value());
    EXPECT_FALSE(layer->GetEntryCredentials(QStringLiteral("Nowhere")).has_value());
}

TEST_F(DialUpNetworkManagerTest, OnlyADialUpLineCountsAsConnected)
{
    // The wired connection stays up to the end of the test, so an answer of true has to come from
    // the kind of connection and not from there being one.
    const QString wired = nm.bringUp(nm.addEntry(QStringLiteral("802-3-ethernet"), QStringLiteral("Wired")));
    EXPECT_FALSE(layer->IsDialUpConnected());
    const QString phone = nm.bringUp(nm.addEntry(QStringLiteral("bluetooth-dun"), QStringLiteral("Phone")));
    EXPECT_TRUE(layer->IsDialUpConnected());
    // A line going down no longer counts although it has not been dropped yet, while one still
    // coming up already counts.
    nm.setActiveState(phone, 3);   // going down
    EXPECT_FALSE(layer->IsDialUpConnected());
    nm.setActiveState(phone, 1);   // coming up
    EXPECT_TRUE(layer->IsDialUpConnected());
    nm.drop(phone);
    EXPECT_FALSE(layer->IsDialUpConnected());
    nm.drop(wired);
}

TEST_F(DialUpNetworkManagerTest, DialWithTheSavedCredentialsActivatesTheEntryAndHangUpEndsIt)
{
    const QString entry = nm.addEntry(QStringLiteral("gsm"), QStringLiteral("Work line"), QStringLiteral("bob"));
    // The true asks for the saved credentials, so the user and password given here must have no
    // effect.
    const DialUpResult dial = layer->DialEntry(QStringLiteral("Work line"), true, QStringLiteral("ignored"),
                                               QStringLiteral("ignored"));
    ASSERT_TRUE(dial.ok);
    // The handle is the path of the active connection, not that of the saved entry. HangUp needs
    // it to end this very line.
    EXPECT_EQ(nm.activeConnections(), QStringList{dial.handle});
    EXPECT_TRUE(layer->IsDialUpConnected());
    const QList<QVariantList> calls = nm.calls(QStringLiteral("ActivateConnection"));
    ASSERT_EQ(calls.size(), 1);
    // The saved entry itself is activated, named by its path, so no copy is made.
    EXPECT_EQ(path(calls[0].value(0)), entry);
    EXPECT_TRUE(nm.calls(QStringLiteral("AddAndActivateConnection2")).isEmpty());

    layer->HangUp(dial.handle);
    const QList<QVariantList> hangUps = nm.calls(QStringLiteral("DeactivateConnection"));
    ASSERT_EQ(hangUps.size(), 1);
    EXPECT_EQ(path(hangUps[0].value(0)), dial.handle);
    EXPECT_FALSE(layer->IsDialUpConnected());
}

TEST_F(DialUpNetworkManagerTest, DialWithOtherCredentialsUsesAVolatileCopyAndLeavesTheEntryAlone)
{
    NMConnectionSettings saved = NetworkManagerMock::connection(QStringLiteral("gsm"), QStringLiteral("Work line"),
                                                                QStringLiteral("bob"), QStringLiteral("s3cret"));
    // The list of numbers is there because Qt can deliver such a value still packed, unlike a
    // plain string, and the copy has to carry it on undamaged.
    saved[QStringLiteral("ipv4")] = {{QStringLiteral("method"), QStringLiteral("auto")},
                                     {QStringLiteral("dns"), QVariant::fromValue(QList<uint>{16843009u, 134744072u})}};
    const QString entry = nm.addConnection(saved);

    const DialUpResult dial =
        layer->DialEntry(QStringLiteral("Work line"), false, QStringLiteral("alice"), QStringLiteral("pw 2"));
    ASSERT_TRUE(dial.ok);
    EXPECT_TRUE(nm.calls(QStringLiteral("ActivateConnection")).isEmpty());
    const QList<QVariantList> calls = nm.calls(QStringLiteral("AddAndActivateConnection2"));
    ASSERT_EQ(calls.size(), 1);
    // The first argument is the whole settings map for the temporary connection, unpacked here to
    // look at its parts.
    const auto sent = qdbus_cast<NMConnectionSettings>(calls[0].value(0));
    EXPECT_EQ(sent.value(QStringLiteral("gsm")).value(QStringLiteral("username")).toString(), QStringLiteral("alice"));
    EXPECT_EQ(sent.value(QStringLiteral("gsm")).value(QStringLiteral("password")).toString(), QStringLiteral("pw 2"));
    EXPECT_EQ(sent.value(QStringLiteral("connection")).value(QStringLiteral("id")).toString(),
              QStringLiteral("Work line"));
    // The copy keeps the entry's name but not its uuid, which still belongs to the saved
    // connection.
    EXPECT_FALSE(sent.value(QStringLiteral("connection")).contains(QStringLiteral("uuid")));
    // Settings of every shape go back to NetworkManager as they came.
    const QVariant dns = sent.value(QStringLiteral("ipv4")).value(QStringLiteral("dns"));
    EXPECT_EQ(qdbus_cast<QList<uint>>(dns), (QList<uint>{16843009u, 134744072u}));
    // The fourth argument holds the options. A volatile connection is not written to disk, and
    // NetworkManager removes it once it is no longer active.
    const auto options = qdbus_cast<QVariantMap>(calls[0].value(3));
    EXPECT_EQ(options.value(QStringLiteral("persist")).toString(), QStringLiteral("volatile"));

    // The mock's own record is read here, so this does not depend on what the layer reports.
    EXPECT_EQ(nm.settingsOf(entry).value(QStringLiteral("gsm")).value(QStringLiteral("username")).toString(),
              QStringLiteral("bob"));
    // The copy bears the same name as the entry, so the list must still show it once. Asking for
    // that name's credentials has to give bob and s3cret, not the alice and pw 2 just dialled.
    EXPECT_EQ(layer->ListEntries(), QStringList{QStringLiteral("Work line")});
    const auto credentials = layer->GetEntryCredentials(QStringLiteral("Work line"));
    ASSERT_TRUE(credentials.has_value());
    EXPECT_EQ(credentials->user, QStringLiteral("bob"));
    EXPECT_EQ(credentials->password, QStringLiteral("s3cret"));
    EXPECT_TRUE(layer->IsDialUpConnected());
}

TEST_F(DialUpNetworkManagerTest, DialReturnsOnlyOnceTheLineIsUp)
{
    nm.addEntry(QStringLiteral("gsm"), QStringLiteral("Work line"));
    // A held dial stays in state 1 until finishDial, which gives the callback a moment to look at
    // it.
    nm.holdDials();
    int waitingSeen = 0;
    nm.onDial([&] {
        const QStringList active = nm.activeConnections();
        // Counts just when the single active connection is still coming up, so a final count of 1
        // shows that the callback ran once in that state.
        if (active.size() == 1 && nm.activeState(active[0]) == 1)
            ++waitingSeen;
        nm.finishDial(true);
    });
    const DialUpResult dial = layer->DialEntry(QStringLiteral("Work line"), true, {}, {});
    EXPECT_EQ(waitingSeen, 1);
    ASSERT_TRUE(dial.ok);
    // State 2 means the line is up. Had DialEntry returned as soon as the request was accepted,
    // the state would still be 1.
    EXPECT_EQ(nm.activeState(dial.handle), 2u);
}

TEST_F(DialUpNetworkManagerTest, FailedDialReportsFailureAndLeavesNoLine)
{
    nm.addEntry(QStringLiteral("gsm"), QStringLiteral("Work line"));
    nm.holdDials();
    // The request is accepted and the failure comes while the layer waits for the line, so a later
    // failure has to be noticed as well as a refused call.
    nm.onDial([&] { nm.finishDial(false); });
    const DialUpResult dial = layer->DialEntry(QStringLiteral("Work line"), true, {}, {});
    EXPECT_FALSE(dial.ok);
    // With no handle there is nothing a caller could hang up later.
    EXPECT_TRUE(dial.handle.isEmpty());
    EXPECT_TRUE(nm.activeConnections().isEmpty());
    EXPECT_FALSE(layer->IsDialUpConnected());
}

TEST_F(DialUpNetworkManagerTest, EntryThatIsNotInThePhoneBookIsNotDialled)
{
    nm.addEntry(QStringLiteral("802-3-ethernet"), QStringLiteral("Wired"));
    // Wired exists but is not dial-up, and Nowhere does not exist. One is tried with the saved
    // credentials and the other with given ones, and neither way may send an activation.
    EXPECT_FALSE(layer->DialEntry(QStringLiteral("Wired"), true, {}, {}).ok);
    EXPECT_FALSE(layer->DialEntry(QStringLiteral("Nowhere"), false, QStringLiteral("a"), QStringLiteral("b")).ok);
    EXPECT_TRUE(nm.calls(QStringLiteral("ActivateConnection")).isEmpty());
    EXPECT_TRUE(nm.calls(QStringLiteral("AddAndActivateConnection2")).isEmpty());
}

} // namespace
