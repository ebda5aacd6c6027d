// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "PrivateSystemBus.h"
#include "ScriptedSeam.h"
#include "dialup/DialUpSession.h"
#include "dialup/DialUpUnavailable.h"

#include <QDBusConnection>
#include <gtest/gtest.h>

namespace {

// A system bus without NetworkManager (the test program's own), and no bus at all.
class DialUpUnavailableTest : public ::testing::Test
{
protected:
    // Declared ahead of the seam, so the bus is obtained first and the seam is torn down while the
    // reference is still held.
    PrivateSystemBus &bus = PrivateSystemBus::instance();
    ScopedSeam seam;
};

// Both callers pass the dereferenced result of a factory call, a temporary that lives until the
// full expression ends, so the layer stays valid for the whole of this function.
void expectNothingToDial(IDialUp &layer)
{
    // Casting the address gives null on a mismatch, whereas casting the reference would throw.
    EXPECT_NE(dynamic_cast<DialUpUnavailable *>(&layer), nullptr);
    EXPECT_TRUE(layer.ListEntries().isEmpty());
    EXPECT_FALSE(layer.IsDialUpConnected());
    EXPECT_FALSE(layer.GetEntryCredentials(QStringLiteral("Work line")).has_value());
    const DialUpResult dial = layer.DialEntry(QStringLiteral("Work line"), false, QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_FALSE(dial.ok);
    EXPECT_TRUE(dial.handle.isEmpty());
    // Hanging up returns nothing to compare; the step passes if the call comes back.
    layer.HangUp(QStringLiteral("/org/freedesktop/NetworkManager/ActiveConnection/1"));
}

TEST_F(DialUpUnavailableTest, SystemBusWithoutNetworkManagerGivesNoEntriesNoLineAndNoDial)
{
    expectNothingToDial(*makeSystemDialUp());
}

TEST_F(DialUpUnavailableTest, NoBusAtAllGivesTheSame)
{
    const QString name = QStringLiteral("movara-no-bus");
    {
        const QDBusConnection none = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), name);
        ASSERT_FALSE(none.isConnected());
        expectNothingToDial(*makeDialUp(none));
    }
    // The inner block has ended by now, so the local QDBusConnection is gone before its name is
    // released.
    QDBusConnection::disconnectFromBus(name);
}

TEST_F(DialUpUnavailableTest, RunGoesOnAsIfTheUserMadeTheConnection)
{
    // Each value goes through both dialling moments below, so whichever of them it selects is
    // covered.
    for (int connectWhen : {1, 2}) {
        SCOPED_TRACE(connectWhen);
        int passwordReads = 0;
        QStringList notices;
        // The password is a callable that counts its own runs; a count of 0 proves it was never
        // asked for.
        DialUpSession session([&] {
            return DialUpChoice{connectWhen, QStringLiteral("Work line"), false, QStringLiteral("alice"),
                                [&] { return QString::number(++passwordReads); }};
        });
        // The second callback adds a null string, so either callback leaves a trace in the list.
        session.DialAtStart({[&](const QString &entry) { notices << entry; }, [&] { notices << QString(); }});
        session.DialWhenFirstNeeded();
        session.OfferHangUp();
        EXPECT_FALSE(session.dialled());
        EXPECT_TRUE(notices.isEmpty());
        EXPECT_EQ(passwordReads, 0);   // no reason to open the credential store
        EXPECT_TRUE(seam.prompter().shown().empty());
    }
}

} // namespace
