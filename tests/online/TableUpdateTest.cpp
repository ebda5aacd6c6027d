// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueSnapshot.h"
#include "OnlineTestSupport.h"
#include "formats/ExchangeFormat.h"
#include "online/TableUpdate.h"

namespace {

// Runs TableUpdate::UpdateTables against a test server and compares the catalogue, the messages,
// the progress log and the window calls with what is expected. The update fetches actors,
// directors, studios and the profile list, in that order, and merges them once all four have
// arrived. A failed or cancelled download must therefore leave the catalogue untouched, whereas a
// failure during the merge keeps what was merged before it. SetUp puts one actor and one list row
// in place, so the tests can tell merging from replacing.
class TableUpdateTest : public OnlineTest
{
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        db.addActor(QStringLiteral("Known"), QString(), QStringLiteral("Actor"));
        dm().insertOnlineList(OnlineListRow{QStringLiteral("9999999999"), QStringLiteral("Kept"), 0, {}, {}});
        // "known" differs from the stored actor in case alone and must not be added a second time:
        // one stored and two received actors make 2.
        service.tree().writeActors({{{"New", "", "Actor"}, {"known", "", "ACTOR"}}});
        service.tree().writeDirectors({{{"New", "Director"}}});
        service.tree().writeStudios({{"New Studio"}});
        Fixtures::ProfileList list;
        list.entries = {{"0000000001", "One", "1999", 38000.5, 0, 0}, {"0000000002", "Two", "2000", 38001.5, 0, 0}};
        service.tree().writeProfileList(list);
    }
    int count(const char *table) { return db.sqlValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(); }
    // Picks the overall progress out of the log in the order it was reported. "total " has six
    // characters, so "total 12" gives 12.
    QList<int> totals()
    {
        QList<int> t;
        for (const QString &line : host.recorder().log())
            if (line.startsWith(QLatin1String("total ")))
                t << line.mid(6).toInt();
        return t;
    }
};

TEST_F(TableUpdateTest, DownloadsAllFourThenMergesThemInOrder)
{
    EXPECT_TRUE(TableUpdate::UpdateTables(host, *locations));

    EXPECT_EQ(count("actors"), 2);
    EXPECT_EQ(count("directproduce"), 1);
    EXPECT_EQ(count("studios"), 1);
    // The two received rows replace the one from SetUp; had they been added to it, there would be
    // 3.
    EXPECT_EQ(dm().onlineListCount(), 2);
    EXPECT_EQ(host.listLastReceived(), seam.clock().now());
    EXPECT_EQ(messages(), QStringList{"Update successfull."});
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Information);
    // "general" appears after a successful update. The tests that fail expect the window to be
    // disabled and enabled with nothing between.
    EXPECT_EQ(host.windowLog, (QStringList{"disable", "general", "enable"}));

    const QStringList log = host.recorder().log();
    EXPECT_EQ(log.mid(0, 4), (QStringList{"operation Updating tables from QMS", "task Retreiving files from QMS:", "show",
                                          "status Connecting to QMS..."}));
    EXPECT_TRUE(log.contains("status Processing files..."));
    EXPECT_EQ(log.last(), QStringLiteral("hide"));
    const QList<int> t = totals();
    // Seven values are compared one by one and the last on its own, so at least eight are needed.
    ASSERT_GE(t.size(), 8);
    // The four downloads add 12 each up to 48, and the merge goes on from there to 100.
    EXPECT_EQ(t.mid(0, 7), (QList<int>{12, 24, 36, 48, 70, 80, 90}));
    EXPECT_EQ(t.last(), 100);
    const QStringList order = host.recorder().urls().mid(1);  // after the redirect file
    ASSERT_EQ(order.size(), 4);
    EXPECT_TRUE(order[0].endsWith("Tables/actors.dod"));
    EXPECT_TRUE(order[1].endsWith("Tables/directors.dod"));
    EXPECT_TRUE(order[2].endsWith("Tables/studios.dod"));
    EXPECT_TRUE(order[3].endsWith("Lists/dvds.dod"));
}

TEST_F(TableUpdateTest, AStudioTableThatCannotBeFetchedChangesNoTable)
{
    QFile::remove(service.root() + ServiceFolder::path("Tables/studios.dod").mid(1));

    EXPECT_FALSE(TableUpdate::UpdateTables(host, *locations));

    EXPECT_EQ(messages(), QStringList{"Unable to retrieve files from QMS."});
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Error);
    // The counts are those left by SetUp. Actors and directors had been fetched, as their files
    // below show, but nothing is merged while a file is missing.
    EXPECT_EQ(count("actors"), 1);
    EXPECT_EQ(count("directproduce"), 0);
    EXPECT_EQ(count("studios"), 0);
    EXPECT_EQ(dm().onlineListCount(), 1);
    EXPECT_TRUE(exists(importFile("actors.dod")));
    EXPECT_TRUE(exists(importFile("directors.dod")));
    // The list comes after the studios, so fetching stops at the first failure.
    EXPECT_EQ(server->requestCount(ServiceFolder::path("Lists/dvds.dod")), 0);
    EXPECT_EQ(host.windowLog, (QStringList{"disable", "enable"}));
    EXPECT_FALSE(host.recorder().visible());
}

TEST_F(TableUpdateTest, AnUnreachableServiceShowsTheSameMessage)
{
    host.mutableSettings().installation.serviceBaseAddress = QStringLiteral("http://127.0.0.1:1/");
    // Built again from the host after its address was changed, so that the update works with the
    // new one.
    locations = std::make_unique<ServiceLocations>(host);

    EXPECT_FALSE(TableUpdate::UpdateTables(host, *locations));

    EXPECT_EQ(messages(), QStringList{"Unable to retrieve files from QMS."});
    EXPECT_EQ(count("actors"), 1);
    EXPECT_EQ(host.windowLog, (QStringList{"disable", "enable"}));
}

// A way for the server to be slow with the studio table. arrange adds the behaviour to the
// server's options, and why is the reason the user must find in the details.
struct SlowStudios
{
    const char *name;
    std::function<void(LoopbackHttpServer::Options &)> arrange;
    const char *why;  // the details' first line
};
void PrintTo(const SlowStudios &c, std::ostream *os) { *os << c.name; }

class SlowStudiosTest : public TableUpdateTest, public ::testing::WithParamInterface<SlowStudios>
{
};

TEST_P(SlowStudiosTest, EndsWithinTheLimitsWithTheMessageAndTheReasonBehindIt)
{
    TransferLimits &limits = host.mutableSettings().installation.transferLimits;
    // Limits this short keep the test quick, and they must stay below the 10 seconds for which the
    // stalling server is silent.
    limits.stallSeconds = 1;
    limits.slowSeconds = 2;
    LoopbackHttpServer::Options options;
    GetParam().arrange(options);
    serve(options);
    const QStringList before = catalogueSnapshot(dm());

    EXPECT_FALSE(TableUpdate::UpdateTables(host, *locations));

    EXPECT_EQ(messages(), QStringList{"Unable to retrieve files from QMS."});
    EXPECT_TRUE(seam.prompter().shown()[0].details.startsWith(QLatin1String(GetParam().why)))
        << seam.prompter().shown()[0].details.toStdString();
    EXPECT_EQ(catalogueSnapshot(dm()), before);
    // An aborted transfer may not leave a partial file in the import folder.
    EXPECT_FALSE(exists(importFile("studios.dod")));
    EXPECT_FALSE(host.recorder().visible());
}

const QString StudiosPath = ServiceFolder::path("Tables/studios.dod");

// Each case must hit its own limit. Trickling keeps data coming and so is stopped for its speed
// after 2 seconds. The closing server waits 0.5 seconds, less than the stall limit of 1, so the
// lost connection is reported and not the silence.
INSTANTIATE_TEST_SUITE_P(
    Servers, SlowStudiosTest,
    ::testing::Values(SlowStudios{"Stalling", [](auto &o) { o.stall(StudiosPath, 10); },
                                  "The server 127.0.0.1 did not answer within 1 second."},
                      SlowStudios{"Trickling", [](auto &o) { o.trickle(StudiosPath, 5, 0.25); },
                                  "The transfer from 127.0.0.1 was stopped: it ran at less than 1,024 bytes a "
                                  "second for 2 seconds."},
                      SlowStudios{"ClosingUnansweredAfterAWhile",
                                  [](auto &o) { o.delay(StudiosPath, 0.5).close(StudiosPath); },
                                  "The connection to 127.0.0.1 was lost while the file was received."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TableUpdateTest, ACancelledUpdateEndsSilentlyAndChangesNothing)
{
    serve(LoopbackHttpServer::Options().stall(ServiceFolder::path("Tables/studios.dod"), 90));
    // The signal also comes for the files before, so the handler looks at the latest address and
    // cancels at the studios. By then two tables have been fetched.
    QObject::connect(&host.recorder().httpClient(), &HttpClient::PacketRecvd, &host.recorder().httpClient(), [this] {
        if (host.recorder().urls().last().endsWith(QLatin1String("studios.dod")))
            host.recorder().httpClient().cancel();
    });
    // Whatever came first: only the studios' answer is ever cut short.
    host.mutableSettings().installation.transferLimits.stallSeconds = 120;
    const QStringList before = catalogueSnapshot(dm());

    EXPECT_FALSE(TableUpdate::UpdateTables(host, *locations));

    // Whoever cancels knows why the update ended, so no message is shown, unlike after a failed
    // download.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(catalogueSnapshot(dm()), before);
    EXPECT_EQ(host.windowLog, (QStringList{"disable", "enable"}));
    EXPECT_FALSE(host.recorder().visible());
}

TEST_F(TableUpdateTest, AListOfALaterFormatEndsTheMergeAfterItsMessageKeepingTheMergedTables)
{
    Fixtures::ProfileList list;
    // A format the program does not know makes the list unusable, but it is noticed only when the
    // list's turn comes in the merge. The tables merged before it stay, although the update
    // returns false.
    list.format = 2;
    service.tree().writeProfileList(list);

    EXPECT_FALSE(TableUpdate::UpdateTables(host, *locations));

    EXPECT_EQ(messages(), QStringList{ExchangeFormat::NewerFormatMessage});
    EXPECT_EQ(count("actors"), 2);
    EXPECT_EQ(count("studios"), 1);
    // The time of receipt is set after a complete update, so it is still invalid here.
    EXPECT_FALSE(host.listLastReceived().isValid());
    EXPECT_EQ(host.windowLog, (QStringList{"disable", "enable"}));
    EXPECT_FALSE(host.recorder().visible());
}

} // namespace
