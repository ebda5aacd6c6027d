// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineTestSupport.h"
#include "base/MovaraError.h"
#include "online/AddList.h"
#include "online/AddListFetch.h"
#include "online/OnlineProfiles.h"

namespace {

// The add list fetched through the real profile retrieval from a loopback server.
class AddListFetchTest : public OnlineTest
{
protected:
    // Built from `locations`, so it is made anew whenever the service address changes.
    std::unique_ptr<OnlineProfiles> profiles;
    AddList list;

    void SetUp() override
    {
        // The base part has to come first: the next line dereferences `locations`.
        OnlineTest::SetUp();
        profiles = std::make_unique<OnlineProfiles>(host, *locations);
    }
    void restart(const LoopbackHttpServer::Options &options)
    {
        serve(options);
        profiles = std::make_unique<OnlineProfiles>(host, *locations);
    }
    // Title and year are filler. The title begins with "Listed", while the first test serves names
    // that begin with "Served", so a name read back shows which side it came from. Number and
    // review stay text, as typed, so a test can also pass cells that hold no number.
    void gather(const char *upc, const char *num, const char *review)
    {
        list.add(AddListRow{QStringLiteral("Listed ") + QLatin1String(upc), QStringLiteral("1999"), QLatin1String(num),
                            QLatin1String(upc), QLatin1String(review)});
    }
    // Runs the whole list through the real retrieval, one call of the callback for a UPC. False
    // means that it ended early; a MovaraError passes through to the test.
    bool fetch()
    {
        return AddListFetch::FetchAll(
            list, [this](const QString &upc) { return profiles->RetrieveProfile(upc, true); }, dm());
    }
    // An empty list still has one empty row, so this would give one empty string for it; tests for
    // emptiness ask `isEmpty()` instead.
    QStringList listed() const
    {
        QStringList r;
        for (int i = 0; i < list.rowCount(); ++i)
            r << list.row(i).upc;
        return r;
    }
    // The UPC must be in the catalogue already, as the row found is dereferenced at once.
    int number(const char *upc) { return dm().findCollection(QLatin1String(upc))->integer(Col::COLLECTION_NUMBER); }
    int review(const char *upc) { return dm().findCollection(QLatin1String(upc))->integer(Col::REVIEW_ID); }
    // Keeps the last part of each path that has /Data/ in it, so a path ending in
    // "/Data/0000000001.doi" gives "0000000001.doi". Requests elsewhere on the server are left
    // out, and the comparisons then show which profiles were asked for and in what order.
    QStringList dataRequests() const
    {
        QStringList r;
        for (const QString &p : server->requests())
            if (p.contains(QLatin1String("/Data/")))
                r << p.section(QLatin1Char('/'), -1);
        return r;
    }
};

TEST_F(AddListFetchTest, FetchesEveryRowInOrderWithItsCoversAndAppliesTheChosenNumberAndReview)
{
    for (const char *upc : {"0000000001", "0000000002", "0000000003"})
        service.addProfile(upc, QByteArray("Served ") + upc);
    gather("0000000001", "7", "5");
    gather("0000000002", "", "");
    // Number and review are judged apart: the unreadable number becomes 0 while the review 9 is
    // still applied.
    gather("0000000003", "not a number", "9");

    EXPECT_TRUE(fetch());

    // A row leaves the list once its profile is in, so a complete run leaves none.
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(dataRequests(), (QStringList{"0000000001.doi", "0000000002.doi", "0000000003.doi"}));
    EXPECT_EQ(dm().findCollection(QStringLiteral("0000000001"))->name(), QStringLiteral("Served 0000000001"));
    EXPECT_EQ(number("0000000001"), 7);
    EXPECT_EQ(review("0000000001"), 5);
    EXPECT_EQ(number("0000000002"), 0) << "not personalized: as the profile came";
    EXPECT_EQ(review("0000000002"), 0);
    EXPECT_EQ(number("0000000003"), 0) << "a number box that held no number";
    EXPECT_EQ(review("0000000003"), 9);
    // The last row's front cover stands for the images, which come along with the profile.
    EXPECT_TRUE(exists(imageFile("0000000003f.jpg")));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(AddListFetchTest, ARetrievalThatEndsEarlyLeavesTheRowsNotFetched)
{
    // The second UPC is left out of the service, so the server answers 404 in the middle of the
    // list.
    service.addProfile("0000000001", "One");
    service.addProfile("0000000003", "Three");
    gather("0000000001", "4", "");
    gather("0000000002", "5", "");
    gather("0000000003", "6", "");

    EXPECT_FALSE(fetch());

    EXPECT_EQ(listed(), (QStringList{"0000000002", "0000000003"}));
    EXPECT_EQ(list.row(0).num, QStringLiteral("5")) << "the rows left keep their choices";
    EXPECT_EQ(number("0000000001"), 4) << "the fetched one stays, personalized";
    EXPECT_FALSE(dm().findCollection(QStringLiteral("0000000002")));
    EXPECT_EQ(dataRequests(), (QStringList{"0000000001.doi", "0000000002.doi"})) << "nothing after the failure";
    EXPECT_EQ(messages(), QStringList{"The profile of UPC 0000000002 could not be retrieved from QMS.\r"
                                      "The server 127.0.0.1 answered \"404 File not found\" when asked for "
                                      "\"0000000002.doi\"."});
}

TEST_F(AddListFetchTest, AnUnreachableServerEndsWithItsMessageAndTheListUntouched)
{
    // Nothing is expected to listen on port 1, so the connection itself fails and no reply
    // arrives.
    host.mutableSettings().installation.serviceBaseAddress = QStringLiteral("http://127.0.0.1:1/");
    // The locations are rebuilt after the setting has changed, and the profiles after the
    // locations, since each is made from the one before.
    locations = std::make_unique<ServiceLocations>(host);
    profiles = std::make_unique<OnlineProfiles>(host, *locations);
    gather("0000000001", "4", "");
    gather("0000000002", "", "");

    EXPECT_FALSE(fetch());

    EXPECT_EQ(listed(), (QStringList{"0000000001", "0000000002"}));
    EXPECT_EQ(dm().collectionCount(), 0);
    EXPECT_EQ(messages(), QStringList{"The profile of UPC 0000000001 could not be retrieved from QMS.\r"
                                      "The server 127.0.0.1 could not be reached."});
}

TEST_F(AddListFetchTest, AFileErrorWhileTheImagesComeUndoesTheProfileAndLeavesItsRow)
{
    service.addProfile("0000000001", "One");
    service.addProfile("0000000002", "Two");
    // The first one's image bundle cannot be written where it is to go.
    ASSERT_TRUE(QDir().mkpath(importFile("0000000001.dos")));
    // Both rows could be served; the first fails on its image file alone.
    gather("0000000001", "8", "3");
    gather("0000000002", "9", "");

    // A file error comes as an exception, where a failed retrieval returns false and shows a
    // message.
    EXPECT_THROW(fetch(), MovaraError);

    EXPECT_EQ(listed(), (QStringList{"0000000001", "0000000002"}));
    // The first profile had been served, yet it must not stay behind without its images.
    EXPECT_EQ(dm().collectionCount(), 0);
}

TEST_F(AddListFetchTest, ANumberTheColumnCannotHoldIsRefusedAfterTheDvdCameIn)
{
    service.addProfile("0000000001", "One");
    service.addProfile("0000000002", "Two");
    // 70000 is a readable number, so it is not taken as 0 the way "not a number" is; it gets as
    // far as the column, which refuses it.
    gather("0000000001", "70000", "2");
    gather("0000000002", "", "");

    try {
        fetch();
        // Reached only when nothing was thrown. The try block is used in place of EXPECT_THROW so
        // that the text of the error can be checked too.
        ADD_FAILURE() << "the number was stored";
    } catch (const MovaraError &e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("70000"))) << e.text().toStdString();
    }

    // The first row is gone because its profile did come in; the second was not reached.
    EXPECT_EQ(listed(), QStringList{"0000000002"});
    EXPECT_TRUE(dm().findCollection(QStringLiteral("0000000001")));
    // The refused number leaves the value the profile came with.
    EXPECT_EQ(number("0000000001"), 0);
}

} // namespace
