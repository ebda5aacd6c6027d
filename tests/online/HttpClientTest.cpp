// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FileSizeLimit.h"
#include "GTestQt.h"
#include "LoopbackHttpServer.h"
#include "ServiceFixtures.h"
#include "base/MovaraError.h"
#include "online/HttpClient.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class HttpClientTest : public ::testing::Test
{
protected:
    QTemporaryDir served;
    QTemporaryDir local;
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
    QStringList localFiles() const { return QDir(local.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(HttpClientTest, StoresTheBodyAndReportsEveryPacketAgainstTheAnnouncedLength)
{
    LoopbackHttpServer server(served.path());
    QList<QPair<qint64, qint64>> packets;
    QObject::connect(&client, &HttpClient::PacketRecvd, [&](qint64 bytes, qint64 total) { packets.append({bytes, total}); });

    EXPECT_EQ(client.Get(server.baseAddress() + QStringLiteral("file.bin"), target()), 200);

    EXPECT_EQ(Fixtures::readFile(target()), body);
    EXPECT_EQ(localFiles(), QStringList{QStringLiteral("file.bin")}) << "no temporary file is left";
    EXPECT_EQ(events, (QStringList{QStringLiteral("resolved"), QStringLiteral("connected")}));
    ASSERT_FALSE(packets.isEmpty());
    EXPECT_EQ(packets.last().first, body.size());
    for (int i = 0; i < packets.size(); ++i) {
        EXPECT_EQ(packets[i].second, body.size());
        if (i > 0) {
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
    EXPECT_EQ(totals.count(0), totals.size());
}

TEST_F(HttpClientTest, AnErrorPageIsStoredLikeAnyOtherAnswer)
{
    LoopbackHttpServer server(served.path());
    EXPECT_EQ(client.Get(server.baseAddress() + QStringLiteral("missing.bin"), target()), 404);
    EXPECT_TRUE(QFileInfo::exists(target()));
    EXPECT_NE(Fixtures::readFile(target()), body);
}

TEST_F(HttpClientTest, AConnectionClosedUnansweredLeavesTheEarlierFileAndNoOther)
{
    LoopbackHttpServer server(served.path(), LoopbackHttpServer::Options().close(QStringLiteral("/file.bin")));
    Fixtures::writeFile(target(), "earlier");

    EXPECT_EQ(client.Get(server.baseAddress() + QStringLiteral("file.bin"), target()), 0);

    EXPECT_EQ(Fixtures::readFile(target()), QByteArray("earlier"));
    EXPECT_EQ(localFiles(), QStringList{QStringLiteral("file.bin")});
    EXPECT_TRUE(events.contains(QStringLiteral("connected")));
}

TEST_F(HttpClientTest, AServerThatCannotBeReachedThrowsTheClientsText)
{
    QString text;
    try {
        client.Get(QStringLiteral("http://127.0.0.1:1/file.bin"), target());
        ADD_FAILURE() << "no error";
    } catch (const MovaraError &e) {
        text = e.text();
    }
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_FALSE(events.contains(QStringLiteral("connected")));
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreFetched)
{
    Fixtures::writeFile(local.filePath(QStringLiteral("secret.txt")), "secret");
    EXPECT_THROW(client.Get(QUrl::fromLocalFile(local.filePath(QStringLiteral("secret.txt"))).toString(), target()),
                 MovaraError);
    EXPECT_FALSE(QFileInfo::exists(target()));
}

TEST_F(HttpClientTest, ARedirectToAnotherSchemeIsNotFollowed)
{
    Fixtures::writeFile(local.filePath(QStringLiteral("secret.txt")), "secret");
    const QString file = QUrl::fromLocalFile(local.filePath(QStringLiteral("secret.txt"))).toString();
    LoopbackHttpServer server(served.path(), LoopbackHttpServer::Options().redirect(QStringLiteral("/file.bin"), file));

    client.Get(server.baseAddress() + QStringLiteral("file.bin"), target());
    EXPECT_FALSE(QFileInfo::exists(target()) && Fixtures::readFile(target()) == "secret");
}

TEST_F(HttpClientTest, AFileThatCannotBeWrittenThrowsBeforeAnythingIsFetched)
{
    LoopbackHttpServer server(served.path());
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
        const FileSizeLimit limit(100000);
        try {
            client.Get(server.baseAddress() + QStringLiteral("file.bin"), target());
        } catch (const MovaraError &e) {
            error = e.text();
        }
    }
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
    ASSERT_TRUE(QFile::link(outside, target()));
    EXPECT_EQ(client.Get(server.baseAddress() + QStringLiteral("file.bin"), target()), 200);
    EXPECT_EQ(Fixtures::readFile(outside), QByteArray("not the program's"));
    EXPECT_FALSE(QFileInfo(target()).isSymLink());
    EXPECT_EQ(Fixtures::readFile(target()), body);
}

TEST_F(HttpClientTest, TheCallingThreadKeepsHandlingEventsWhileItWaits)
{
    LoopbackHttpServer server(served.path(), LoopbackHttpServer::Options().delay(QStringLiteral("/file.bin"), 0.5));
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();

    client.Get(server.baseAddress() + QStringLiteral("file.bin"), target());

    EXPECT_GT(ticks, 0);
    EXPECT_EQ(Fixtures::readFile(target()), body);
}

} // namespace
