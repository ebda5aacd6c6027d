// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FileSizeLimit.h"
#include "GTestQt.h"
#include "LoopbackHttpServer.h"
#include "ServiceFixtures.h"
#include "base/MovaraError.h"
#include "online/HttpClient.h"
#include "online/TransferFailure.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs HttpClient::Get against servers on the loopback address and checks what it returns or
// throws, which signals it raises and what is left in the target folder. A complete answer,
// whatever its HTTP status, replaces the target file, while a failed transfer leaves an earlier
// file as it was and no partial one beside it. The fault cases make the server close, stall or
// trickle and rely on short limits to end the transfer. Others cover cancelling, forbidden
// schemes, a file that cannot be written, and events handled during the wait.
class HttpClientTest : public ::testing::Test
{
protected:
    // The server reads from one folder and the client writes to the other, so a file found in
    // local can only come from the client or from the test itself.
    QTemporaryDir served;
    QTemporaryDir local;
    // It comes to 200,003 bytes, well above the 100,000 the full disk test allows. The different
    // ending shows that the last bytes arrived too.
    QByteArray body = QByteArray(200000, 'b') + "end";
    HttpClient client;
    QStringList events;

    void SetUp() override
    {
        Fixtures::writeFile(served.filePath(QStringLiteral("file.bin")), body);
        QObject::connect(&client, &HttpClient::HostResolved, [this] { events << QStringLiteral("resolved"); });
        QObject::connect(&client, &HttpClient::Connect, [this] { events << QStringLiteral("connected"); });
    }
    QString target() const { return local.filePath(QStringLiteral("file.bin")); }
    // Hidden files are listed as well, so a leftover temporary file with a leading dot would not
    // be missed.
    QStringList localFiles() const { return QDir(local.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(HttpClientTest, StoresTheBodyAndReportsEveryPacketAgainstTheAnnouncedLength)
{
    LoopbackHttpServer server(served.path());
    QList<QPair<qint64, qint64>> packets;
    // Connected before Get is called, because Get returns only when the transfer is over and the
    // packets have all been reported.
    QObject::connect(&client, &HttpClient::PacketRecvd, [&](qint64 bytes, qint64 total) { packets.append({bytes, total}); });

    EXPECT_EQ(client.Get(server.baseAddress() + QStringLiteral("file.bin"), target()), (HttpAnswer{200, "200 OK"}));

    EXPECT_EQ(Fixtures::readFile(target()), body);
    EXPECT_EQ(localFiles(), QStringList{QStringLiteral("file.bin")}) << "no temporary file is left";
    EXPECT_EQ(events, (QStringList{QStringLiteral("resolved"), QStringLiteral("connected")}));
    ASSERT_FALSE(packets.isEmpty());
    EXPECT_EQ(packets.last().first, body.size());
    for (int i = 0; i < packets.size(); ++i) {
        EXPECT_EQ(packets[i].second, body.size());
        if (i > 0) {
            // Strictly growing values show that each packet reports the bytes received so far and
            // not the size of the packet itself.
            EXPECT_GT(packets[i].first, packets[i - 1].first);
        }
    }
}

TEST_F(HttpClientTest, WithoutAContentLengthThePacketsAnnounceNoTotal)
{
    LoopbackHttpServer server(served.path(), LoopbackHttpServer::Options().withoutLength(QStringLiteral("/file.bin")));
    QList<qint64> totals;
    QObject::connect(&client, &HttpClient::PacketRecvd, [&](qint64, qint64 total) { totals << total; });

    client.Get(server.baseAddress() + QStringLiteral("file.bin"), target());

    EXPECT_EQ(Fixtures::readFile(target()), body);
    ASSERT_FALSE(totals.isEmpty());
    // A total of 0 means the length is unknown. Every report has to say so, not just the first.
    EXPECT_EQ(totals.count(0), totals.size());
}

TEST_F(HttpClientTest, AnErrorPageIsStoredLikeAnyOtherAnswer)
{
    LoopbackHttpServer server(served.path());
    // A 404 is an answer and not a failure: Get returns the status and stores the page, so callers
    // have to look at the status before they use the file.
    EXPECT_EQ(client.Get(server.baseAddress() + QStringLiteral("missing.bin"), target()).status, 404);
    EXPECT_TRUE(QFileInfo::exists(target()));
    EXPECT_NE(Fixtures::readFile(target()), body);
}

// Limits of a second or two, so that each fault ends the transfer quickly.
TransferLimits quickLimits()
{
    TransferLimits limits;
    limits.connectSeconds = 1;
    limits.stallSeconds = 1;
    // Together with the next limit this means that a transfer which stays below 1,024 bytes a
    // second for 2 seconds is stopped. It catches a server that keeps sending, and so never
    // stalls, but hardly gets anywhere.
    limits.slowBytesPerSecond = 1024;
    limits.slowSeconds = 2;
    return limits;
}

TransferFailure failureOf(const std::function<void()> &transfer)
{
    try {
        transfer();
    } catch (const TransferError &e) {
        return e.failure();
    }
    // ADD_FAILURE is used because the ASSERT macros cannot stand in a function that returns a
    // value. The default failure returned afterwards lets the caller's checks go on.
    ADD_FAILURE() << "the transfer did not fail";
    return TransferFailure();
}

struct Fault
{
    const char *name;
    // Gets the server's options before the server is started and sets up the one fault of this
    // case.
    std::function<void(LoopbackHttpServer::Options &)> arrange;
    TransferFailure::Kind kind;
    const char *text;
};
void PrintTo(const Fault &c, std::ostream *os) { *os << c.name; }

class HttpFaultTest : public HttpClientTest, public ::testing::WithParamInterface<Fault>
{
};

TEST_P(HttpFaultTest, EndsByItselfWithItsMessageAndLeavesTheEarlierFileAndNoOther)
{
    LoopbackHttpServer::Options options;
    // The options have to be complete here, since the server is given them when it is constructed
    // on the next line.
    GetParam().arrange(options);
    LoopbackHttpServer server(served.path(), options);
    // An earlier file stands under the target's name, so the test can tell a kept file from one
    // that was emptied, replaced or deleted.
    Fixtures::writeFile(target(), "earlier");

    const TransferFailure failure =
        failureOf([&] { client.Get(server.baseAddress() + QStringLiteral("file.bin"), target(), quickLimits()); });

    EXPECT_EQ(failure.kind, GetParam().kind);
    EXPECT_EQ(failure.plainText(), QLatin1String(GetParam().text));
    // The plain text is for the user; the detail must hold something too, whatever the kind of
    // failure.
    EXPECT_FALSE(failure.detail.isEmpty());
    EXPECT_EQ(Fixtures::readFile(target()), QByteArray("earlier"));
    EXPECT_EQ(localFiles(), QStringList{QStringLiteral("file.bin")});
    // Every fault here strikes after the connection is up, which sets these cases apart from a
    // server that cannot be reached.
    EXPECT_TRUE(events.contains(QStringLiteral("connected")));
}

// The limits show up in the expected texts: a stall limit of 1 gives "1 second" in the singular, 2
// slow seconds give the plural, and 1024 is written with a thousands separator. Closing and
// dropping share one message, as do the two stalls, so it makes no difference to the user whether
// part of the body had already come.
INSTANTIATE_TEST_SUITE_P(
    Faults, HttpFaultTest,
    ::testing::Values(
        Fault{"ClosedUnanswered", [](auto &o) { o.close(QStringLiteral("/file.bin")); },
              TransferFailure::Kind::ConnectionLost,
              "The connection to 127.0.0.1 was lost while the file was received."},
        Fault{"DroppedInTheBody", [](auto &o) { o.drop(QStringLiteral("/file.bin"), 5000); },
              TransferFailure::Kind::ConnectionLost,
              "The connection to 127.0.0.1 was lost while the file was received."},
        Fault{"StalledAfterTenBytes", [](auto &o) { o.stall(QStringLiteral("/file.bin"), 10); },
              TransferFailure::Kind::Stalled, "The server 127.0.0.1 did not answer within 1 second."},
        Fault{"StalledInTheBody", [](auto &o) { o.stall(QStringLiteral("/file.bin"), 5000); },
              TransferFailure::Kind::Stalled, "The server 127.0.0.1 did not answer within 1 second."},
        Fault{"Trickling", [](auto &o) { o.trickle(QStringLiteral("/file.bin"), 10, 0.25); },
              TransferFailure::Kind::TooSlow,
              "The transfer from 127.0.0.1 was stopped: it ran at less than 1,024 bytes a second for 2 seconds."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, AServerSlowToAnswerWithinTheLimitsIsWaitedFor)
{
    // Half a second of silence lies below the stall limit of 1 second, so the same limits that end
    // a stalled transfer must let this one through.
    LoopbackHttpServer server(served.path(), LoopbackHttpServer::Options().delay(QStringLiteral("/file.bin"), 0.5));
    EXPECT_EQ(client.Get(server.baseAddress() + QStringLiteral("file.bin"), target(), quickLimits()).status, 200);
    EXPECT_EQ(Fixtures::readFile(target()), body);
}

TEST_F(HttpClientTest, AConnectionThatNeverComesUpEndsAtTheConnectLimit)
{
    LoopbackServerProcess unaccepting(QStringLiteral("unaccepting-port.py"), {});
    const TransferFailure failure = failureOf([&] {
        client.Get(QStringLiteral("http://127.0.0.1:%1/file.bin").arg(unaccepting.port()), target(), quickLimits());
    });
    // This kind is kept apart from NotReached: here the attempt ran into the connect limit of 1
    // second, while a refused connection fails without waiting for it.
    EXPECT_EQ(failure.kind, TransferFailure::Kind::ConnectTooLong);
    EXPECT_EQ(failure.plainText(), QStringLiteral("The server 127.0.0.1 could not be reached within 1 second."));
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_FALSE(events.contains(QStringLiteral("connected")));
}

TEST_F(HttpClientTest, CancelEndsARunningTransferAndKeepsNoPart)
{
    // The server stalls for longer than the test would wait: only the cancel
    // can end this transfer as cancelled.
    LoopbackHttpServer server(served.path(), LoopbackHttpServer::Options().stall(QStringLiteral("/file.bin"), 5000));
    TransferLimits patient;
    // Two minutes without data are allowed, so the stall limit cannot end the transfer before the
    // cancel does.
    patient.stallSeconds = 120;
    // The cancel comes from a handler of the client's own signal, while Get is still running, so
    // cancel() has to work from inside the transfer.
    QObject::connect(&client, &HttpClient::PacketRecvd, &client, [this] { client.cancel(); });

    const TransferFailure failure =
        failureOf([&] { client.Get(server.baseAddress() + QStringLiteral("file.bin"), target(), patient); });

    EXPECT_EQ(failure.kind, TransferFailure::Kind::Cancelled);
    EXPECT_EQ(failure.plainText(), QStringLiteral("The transfer was cancelled."));
    // There was no earlier file, so the folder has to be empty: neither the part received nor a
    // temporary file may stay.
    EXPECT_TRUE(localFiles().isEmpty());
}

TEST_F(HttpClientTest, AServerThatCannotBeReachedThrowsItsPlainMessage)
{
    const TransferFailure failure =
        failureOf([&] { client.Get(QStringLiteral("http://127.0.0.1:1/file.bin"), target()); });
    EXPECT_EQ(failure.kind, TransferFailure::Kind::NotReached);
    EXPECT_EQ(failure.plainText(), QStringLiteral("The server 127.0.0.1 could not be reached."));
    EXPECT_TRUE(failure.detail.contains(QStringLiteral("http://127.0.0.1:1/file.bin")));
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_FALSE(events.contains(QStringLiteral("connected")));
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreFetched)
{
    // The file exists and can be read, so a fetch by its file address would succeed if the scheme
    // were not checked.
    Fixtures::writeFile(local.filePath(QStringLiteral("secret.txt")), "secret");
    EXPECT_THROW(client.Get(QUrl::fromLocalFile(local.filePath(QStringLiteral("secret.txt"))).toString(), target()),
                 MovaraError);
    EXPECT_FALSE(QFileInfo::exists(target()));
}

TEST_F(HttpClientTest, ARedirectToAnotherSchemeIsNotFollowed)
{
    Fixtures::writeFile(local.filePath(QStringLiteral("secret.txt")), "secret");
    const QString file = QUrl::fromLocalFile(local.filePath(QStringLiteral("secret.txt"))).toString();
    // The first address is plain http and passes the check on the way in. The redirect target has
    // to be checked again, or a server could have the client copy a local file.
    LoopbackHttpServer server(served.path(), LoopbackHttpServer::Options().redirect(QStringLiteral("/file.bin"), file));

    const TransferFailure failure =
        failureOf([&] { client.Get(server.baseAddress() + QStringLiteral("file.bin"), target()); });
    EXPECT_EQ(failure.kind, TransferFailure::Kind::NotAllowed);
    EXPECT_EQ(failure.plainText(),
              QStringLiteral("The address \"%1\" cannot be fetched: only http and https addresses can.").arg(file));
    EXPECT_FALSE(QFileInfo::exists(target()));
}

TEST_F(HttpClientTest, AFileThatCannotBeWrittenThrowsBeforeAnythingIsFetched)
{
    LoopbackHttpServer server(served.path());
    // The folders no/such do not exist, so the target cannot be opened. The empty list of requests
    // below shows that this is found out before the server is asked.
    EXPECT_THROW(client.Get(server.baseAddress() + QStringLiteral("file.bin"), local.filePath(QStringLiteral("no/such/file"))),
                 MovaraError);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(HttpClientTest, AFullDiskNamesTheFileAndKeepsTheEarlierOne)
{
    LoopbackHttpServer server(served.path());
    Fixtures::writeFile(target(), "earlier");
    QString error;
    {
        // The limit of 100,000 bytes lies below the 200,003 of the body, so writing fails partway.
        // The extra block ends the limit before the checks run.
        const FileSizeLimit limit(100000);
        try {
            client.Get(server.baseAddress() + QStringLiteral("file.bin"), target());
        } catch (const MovaraError &e) {
            error = e.text();
        }
    }
    // The message names the target the caller asked for, not a temporary file, and adds the
    // system's reason.
    EXPECT_EQ(error, QStringLiteral("Cannot write file \"%1\": %2").arg(QDir::toNativeSeparators(target()), FileSizeLimit::reason()));
    EXPECT_EQ(Fixtures::readFile(target()), QByteArray("earlier"));
    EXPECT_EQ(localFiles(), QStringList{QStringLiteral("file.bin")});
}

TEST_F(HttpClientTest, ALinkUnderTheTargetsNameIsReplacedNotWrittenThrough)
{
    LoopbackHttpServer server(served.path());
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("keep.bin"));
    Fixtures::writeFile(outside, "not the program's");
    // The target's name is now a link to a file in another folder. Writing through it would change
    // that file, so the client has to put a new file in place of the link.
    ASSERT_TRUE(QFile::link(outside, target()));
    EXPECT_EQ(client.Get(server.baseAddress() + QStringLiteral("file.bin"), target()).status, 200);
    EXPECT_EQ(Fixtures::readFile(outside), QByteArray("not the program's"));
    EXPECT_FALSE(QFileInfo(target()).isSymLink());
    EXPECT_EQ(Fixtures::readFile(target()), body);
}

TEST_F(HttpClientTest, TheCallingThreadKeepsHandlingEventsWhileItWaits)
{
    // The delay gives the timer about half a second in which to fire. At 10 milliseconds that
    // could be some fifty ticks, but only one is asked for, so a busy machine does not fail the
    // test.
    LoopbackHttpServer server(served.path(), LoopbackHttpServer::Options().delay(QStringLiteral("/file.bin"), 0.5));
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // The timer belongs to this thread and fires only while the thread handles events, so a tick
    // during Get shows that Get does not block the event loop.
    timer.start();

    client.Get(server.baseAddress() + QStringLiteral("file.bin"), target());

    EXPECT_GT(ticks, 0);
    EXPECT_EQ(Fixtures::readFile(target()), body);
}

} // namespace
