// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "NetworkManagerMock.h"
#include "ScriptedSeam.h"
#include "dialup/DialUpSession.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <gtest/gtest.h>

namespace {

// Checks when a DialUpSession dials, shows its notice and asks to hang up, with a mock
// NetworkManager beneath it. The session gets its options through a callback, so a test fills in
// choice first and then calls DialAtStart, which goes with connectWhen 1, or DialWhenFirstNeeded,
// which goes with 2. OfferHangUp comes last and asks about a line the session dialled itself. The
// recorded notices, password reads, D-Bus calls and prompter texts show what happened.
const QString Entry = QStringLiteral("Work line");
const QString HangUpQuestion = QStringLiteral("Close connection to Work line?");

// The run's dial-up rules over the NetworkManager layer, against
// python3-dbusmock on a private system bus.
class DialUpSessionTest : public ::testing::Test
{
protected:
    NetworkManagerMock &nm = NetworkManagerMock::instance();
    ScopedSeam seam;
    DialUpChoice choice;
    int passwordReads = 0;
    QStringList notices;   // "show <entry>" and "hide", in order
    // The callback returns the present choice each time it is asked. SetUp and the tests fill
    // choice in after the session has been built, so the session must not depend on its value at
    // construction.
    DialUpSession session{[this] { return choice; }};
    // The first function shows the notice for an entry and the second hides it. Both write to one
    // list, so their order can be checked.
    DialUpSession::ConnectingNotice notice{[this](const QString &entry) { notices << QStringLiteral("show ") + entry; },
                                           [this] { notices << QStringLiteral("hide"); }};
    QString entryPath;

    void SetUp() override
    {
        nm.reset();
        entryPath = nm.addEntry(QStringLiteral("gsm"), Entry, QStringLiteral("bob"), QStringLiteral("s3cret"));
        choice.entry = Entry;
        // Given as a function, so the password is fetched when a dial needs it and not before. The
        // counter shows whether that happened.
        choice.readPassword = [this] {
            ++passwordReads;
            return QStringLiteral("typed pw");
        };
    }

    // Adds up both ways of dialling, so a test need not know which one the choice leads to.
    // Requests are counted, so a dial that fails counts too.
    qsizetype dials()
    {
        return nm.calls(QStringLiteral("ActivateConnection")).size() +
               nm.calls(QStringLiteral("AddAndActivateConnection2")).size();
    }
    qsizetype hangUps() { return nm.calls(QStringLiteral("DeactivateConnection")).size(); }
};

TEST_F(DialUpSessionTest, DialAtStartShowsTheNoticeWhileDiallingAndOffersToHangUp)
{
    choice.connectWhen = 1;
    nm.holdDials();
    QStringList noticesDuringDial;
    nm.onDial([&] {
        // A copy taken in the middle of the dial: the notice must be up by then and not yet
        // hidden.
        noticesDuringDial = notices;
        nm.finishDial(true);
    });
    session.DialAtStart(notice);
    EXPECT_EQ(noticesDuringDial, QStringList{QStringLiteral("show Work line")});
    EXPECT_EQ(notices, (QStringList{QStringLiteral("show Work line"), QStringLiteral("hide")}));
    EXPECT_EQ(dials(), 1);
    EXPECT_EQ(passwordReads, 0);   // the entry's own credentials
    ASSERT_TRUE(session.dialled());
    EXPECT_EQ(session.dialledEntry(), Entry);
    // The session keeps the handle of its own line, which is what it hangs up after a yes.
    EXPECT_EQ(nm.activeConnections(), QStringList{session.connectionHandle()});

    seam.prompter().answerYes();
    session.OfferHangUp();
    EXPECT_EQ(seam.prompter().texts(), QStringList{HangUpQuestion});
    EXPECT_EQ(seam.prompter().shown().at(0).kind, MessageKind::Confirmation);
    EXPECT_EQ(seam.prompter().shown().at(0).buttons, MessageButtons::YesNo);
    EXPECT_TRUE(nm.activeConnections().isEmpty());
    EXPECT_FALSE(session.remoteAccess().IsDialUpConnected());
}

TEST_F(DialUpSessionTest, NoToTheHangUpQuestionLeavesTheLineUpAndIsAskedOnce)
{
    choice.connectWhen = 1;
    session.DialAtStart(notice);
    ASSERT_TRUE(session.dialled());
    seam.prompter().answerNo();
    session.OfferHangUp();
    // Asked a second time on purpose. The line is still up, but the question was answered, so it
    // must not come again.
    session.OfferHangUp();
    EXPECT_EQ(seam.prompter().texts(), QStringList{HangUpQuestion});
    EXPECT_EQ(hangUps(), 0);
    EXPECT_TRUE(session.remoteAccess().IsDialUpConnected());
}

TEST_F(DialUpSessionTest, WhenFirstNeededDialsOnceEvenIfTheLineDrops)
{
    choice.connectWhen = 2;
    session.DialAtStart(notice);
    // With connectWhen 2 the start step passes without dialling, and it must not use up the dial
    // that is due at first need.
    EXPECT_EQ(dials(), 0);
    session.DialWhenFirstNeeded();
    EXPECT_EQ(dials(), 1);
    EXPECT_TRUE(notices.isEmpty());   // the caller's notice is on screen instead
    ASSERT_TRUE(session.dialled());

    // The line is lost after the one dial. A later need does not dial again, so the count stays at
    // 1 and the user is left offline.
    nm.drop(session.connectionHandle());
    session.DialWhenFirstNeeded();
    EXPECT_EQ(dials(), 1);
    EXPECT_FALSE(session.remoteAccess().IsDialUpConnected());
}

TEST_F(DialUpSessionTest, WhenFirstNeededLooksOnlyOnceEvenIfTheUsersLineWasUpThen)
{
    choice.connectWhen = 2;
    // The user's own line is up at the first need, so no dial is made. That look is the only one:
    // after the line has dropped, the second call still leaves the count at 0.
    const QString usersLine = nm.bringUp(entryPath);
    session.DialWhenFirstNeeded();
    nm.drop(usersLine);
    session.DialWhenFirstNeeded();
    EXPECT_EQ(dials(), 0);
    EXPECT_FALSE(session.dialled());
}

TEST_F(DialUpSessionTest, OtherCredentialsComeFromTheChoiceAndThePasswordStore)
{
    choice.connectWhen = 2;
    choice.useDefaults = false;
    choice.user = QStringLiteral("alice");
    session.DialWhenFirstNeeded();
    // One dial reads the password once, and both it and the user then have to turn up in the
    // settings sent.
    EXPECT_EQ(passwordReads, 1);
    const QList<QVariantList> calls = nm.calls(QStringLiteral("AddAndActivateConnection2"));
    ASSERT_EQ(calls.size(), 1);
    const auto sent = qdbus_cast<NMConnectionSettings>(calls[0].value(0));
    EXPECT_EQ(sent.value(QStringLiteral("gsm")).value(QStringLiteral("username")).toString(), QStringLiteral("alice"));
    EXPECT_EQ(sent.value(QStringLiteral("gsm")).value(QStringLiteral("password")).toString(), QStringLiteral("typed pw"));
    EXPECT_TRUE(nm.calls(QStringLiteral("ActivateConnection")).isEmpty());
    EXPECT_TRUE(session.dialled());
}

TEST_F(DialUpSessionTest, FailedDialIsSilentAndNotRetried)
{
    choice.connectWhen = 1;
    nm.holdDials();
    nm.onDial([&] { nm.finishDial(false); });
    session.DialAtStart(notice);
    // The notice is taken down after a failure too, so it can't stay on the splash.
    EXPECT_EQ(notices, (QStringList{QStringLiteral("show Work line"), QStringLiteral("hide")}));
    EXPECT_FALSE(session.dialled());
    EXPECT_TRUE(nm.activeConnections().isEmpty());

    // Not later in the run either, whatever the options say by then.
    session.DialAtStart(notice);
    // Changing to 2 makes the other step the fitting one, so the failed try itself has to be
    // remembered. The count of 1 shows that neither later call dialled.
    choice.connectWhen = 2;
    session.DialWhenFirstNeeded();
    EXPECT_EQ(dials(), 1);
    session.OfferHangUp();
    EXPECT_TRUE(seam.prompter().shown().empty());
}

TEST_F(DialUpSessionTest, EntryMissingFromThePhoneBookIsNeitherShownNorDialled)
{
    choice.connectWhen = 1;
    // No entry of this name exists in the mock. Because the defaults are off, a dial would need
    // the password, so a read count of 0 shows that the entry is looked for first.
    choice.entry = QStringLiteral("Old line");
    choice.useDefaults = false;
    session.DialAtStart(notice);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(passwordReads, 0);
    EXPECT_EQ(dials(), 0);
    EXPECT_FALSE(session.dialled());
}

TEST_F(DialUpSessionTest, TheUsersOwnLineIsNeverHungUp)
{
    // A dial that fails while the user's own line comes up does not make that line ours.
    choice.connectWhen = 1;
    nm.holdDials();
    QString usersLine;
    nm.onDial([&] {
        // The user's line comes up while the session's own dial is still waiting, and that dial
        // then fails.
        usersLine = nm.bringUp(entryPath);
        nm.finishDial(false);
    });
    session.DialAtStart(notice);
    EXPECT_TRUE(session.remoteAccess().IsDialUpConnected());
    // A line is up and a dial was tried, yet dialled is false: what counts is the result of the
    // session's own dial, not whether some line is connected.
    EXPECT_FALSE(session.dialled());
    session.OfferHangUp();
    EXPECT_TRUE(seam.prompter().shown().empty());
    EXPECT_EQ(nm.activeConnections(), QStringList{usersLine});
}

// Cases where the run never dials and never asks at close.
struct NoDialCase
{
    const char *name;
    // 0 is not to dial at all, 1 to dial at start and 2 to dial when first needed.
    int connectWhen;
    bool lineUp;       // a line the user made is up before
    bool atStart;      // the step: at start, or when first needed
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from DialUpSessionTest.
class DialUpNoDialTest : public DialUpSessionTest, public ::testing::WithParamInterface<NoDialCase>
{
};

TEST_P(DialUpNoDialTest, NeitherDialsNorAsks)
{
    const NoDialCase &c = GetParam();
    choice.connectWhen = c.connectWhen;
    // With the defaults off a dial would fetch the password, so the read count shows that the
    // session stopped before that step.
    choice.useDefaults = false;
    if (c.lineUp)
        nm.bringUp(entryPath);
    if (c.atStart)
        session.DialAtStart(notice);
    else
        session.DialWhenFirstNeeded();
    session.OfferHangUp();
    EXPECT_EQ(dials(), 0);
    EXPECT_EQ(passwordReads, 0);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(seam.prompter().shown().empty());
    EXPECT_EQ(hangUps(), 0);
    // A line the user made has to be still up at the end, and without one nothing may have been
    // started.
    EXPECT_EQ(nm.activeConnections().size(), c.lineUp ? 1 : 0);
}

// Two cases for each connectWhen value: 0 with either step, and 1 and 2 once with the fitting step
// but a line already up, and once with the other step and no line. The names become part of the
// test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialUpNoDialTest,
    ::testing::Values(NoDialCase{"NeverAtStart", 0, false, true}, NoDialCase{"NeverWhenNeeded", 0, false, false},
                      NoDialCase{"AtStartWithTheLineUp", 1, true, true},
                      NoDialCase{"AtStartIsNotWhenNeeded", 1, false, false},
                      NoDialCase{"WhenNeededIsNotAtStart", 2, false, true},
                      NoDialCase{"WhenNeededWithTheLineUp", 2, true, false}),
    [](const ::testing::TestParamInfo<NoDialCase> &info) { return std::string(info.param.name); });

} // namespace
