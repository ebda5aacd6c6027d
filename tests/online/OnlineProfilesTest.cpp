// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueSnapshot.h"
#include "OnlineTestSupport.h"
#include "base/MovaraError.h"
#include "formats/ExchangeFormat.h"
#include "online/OnlineProfiles.h"

namespace {

// The same ten digits as bytes for the fixtures and as text for the calls under test. UpcText is
// built from Upc when the program starts, and constants of one source file are set up in the order
// they stand, so Upc has to stay above it.
const QByteArray Upc = "0123456789";
const QString UpcText = QString::fromLatin1(Upc);

// The result begins with a character that has to go, by mid(1), before it is joined to a folder or
// to the base address. As it stands it compares equal to the paths in the server's request list.
QString dataPath(const QString &upc) { return ServiceFolder::path(QStringLiteral("Data/") + upc + QStringLiteral(".doi")); }
// The folder and the UPC go in with one arg() call, so a percent sign in the first value is not
// taken for a place marker by the second.
QString bundlePath(const char *quality, const QString &upc)
{
    return ServiceFolder::path(QStringLiteral("Images/%1/%2.dos").arg(QLatin1String(quality), upc));
}

class OnlineProfilesTest : public OnlineTest
{
protected:
    // Built from host and *locations, so a test that changes the server or the locations has to
    // build it again, as restart() does.
    std::unique_ptr<OnlineProfiles> profiles;

    // The base SetUp has to come first: the next line dereferences locations, which nothing in
    // this class fills.
    void SetUp() override
    {
        OnlineTest::SetUp();
        profiles = std::make_unique<OnlineProfiles>(host, *locations);
    }
    // Serves with the given options first and builds profiles afterwards, so that it works with
    // the locations as they are once the new server is up.
    void restart(const LoopbackHttpServer::Options &options)
    {
        serve(options);
        profiles = std::make_unique<OnlineProfiles>(host, *locations);
    }
    // The old contents differ from the "front of" and "back of" texts the service sends, so
    // reading a cover back tells whether it was replaced or left alone.
    void writeCovers(bool front, bool back)
    {
        if (front)
            Fixtures::writeFile(imageFile(UpcText + "f.jpg"), "old front");
        if (back)
            Fixtures::writeFile(imageFile(UpcText + "b.jpg"), "old back");
    }
    QByteArray cover(const char *side) { return Fixtures::readFile(imageFile(UpcText + QLatin1String(side) + ".jpg")); }
    // Drops each occurrence of the path, so it does not matter whether or how often it was asked
    // for. The other requests keep their order, and a comparison with the result checks order and
    // repeats too.
    QStringList serverRequestsWithout(const QString &path)
    {
        QStringList r = server->requests();
        r.removeAll(path);
        return r;
    }
};

TEST_F(OnlineProfilesTest, RetrieveProfileImportsTheProfileAndItsCoversAndCleansUp)
{
    service.addProfile(Upc, "The Film");

    // With false the images are fetched only when a cover is missing. Neither exists yet, so the
    // bundle is asked for here as well.
    EXPECT_TRUE(profiles->RetrieveProfile(UpcText, false));

    const std::optional<CollectionRow> row = dm().findCollection(UpcText);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->name(), QStringLiteral("The Film"));
    EXPECT_EQ(cover("f"), QByteArray("front of " + Upc));
    EXPECT_EQ(cover("b"), QByteArray("back of " + Upc));
    EXPECT_FALSE(exists(importFile(UpcText + ".doi")));
    EXPECT_FALSE(exists(importFile(UpcText + ".dos")));
    // The whole log is compared, so the order counts: 30 closes the profile download, 40 follows
    // the start of the import, and 90 and 100 belong to the images. A new progress step in
    // RetrieveProfile has to be added here.
    EXPECT_EQ(host.recorder().log(),
              (QStringList{"operation Retrieving selected profile from QMS", "task Retrieving file from QMS:", "show",
                           "status Connecting to QMS...", "total 30", "task Importing file:", "total 40",
                           "task Retrieving images from QMS:", "total 90", "total 100", "hide"}));
    EXPECT_EQ(host.windowLog, QStringList{"front"});
    EXPECT_TRUE(messages().isEmpty());
}

// With no images to come the download takes a larger share of the progress: the log holds "total
// 60" where a retrieval with images has "total 30".
TEST_F(OnlineProfilesTest, WithoutImagesAndBothCoversPresentNoBundleIsFetched)
{
    service.addProfile(Upc, "The Film");
    writeCovers(true, true);

    EXPECT_TRUE(profiles->RetrieveProfile(UpcText, false));

    EXPECT_EQ(server->requestCount(bundlePath("Low", UpcText)), 0);
    EXPECT_EQ(cover("f"), QByteArray("old front"));
    EXPECT_TRUE(host.recorder().log().contains("total 60"));
    EXPECT_FALSE(host.recorder().log().contains("total 30"));
}

// One missing cover is enough to ask for the bundle, and the bundle then replaces both: the front
// that was there changes from "old front" to the service's picture.
TEST_F(OnlineProfilesTest, WithoutImagesAMissingBackCoverFetchesTheBundle)
{
    service.addProfile(Upc, "The Film");
    writeCovers(true, false);

    EXPECT_TRUE(profiles->RetrieveProfile(UpcText, false));

    EXPECT_EQ(server->requestCount(bundlePath("Low", UpcText)), 1);
    EXPECT_EQ(cover("f"), QByteArray("front of " + Upc));
    EXPECT_EQ(cover("b"), QByteArray("back of " + Upc));
}

// One image quality setting and the folder its bundle must come from. The value 7 stands for a
// setting outside the known ones, which falls back to Low.
struct QualityFolder
{
    int setting;
    const char *folder;
};

class RetrieveQualityTest : public OnlineProfilesTest, public ::testing::WithParamInterface<QualityFolder>
{
};

TEST_P(RetrieveQualityTest, FetchesTheBundleFromTheFolderOfTheImageQuality)
{
    host.mutableSettings().imageQuality = GetParam().setting;
    // Puts the bundle where the retrieval should look for it: 1 and 2 stay as they are and 7
    // becomes 0, the value that goes with Low. Without this the case for 7 would have no bundle to
    // find.
    const int written = GetParam().setting == 1 || GetParam().setting == 2 ? GetParam().setting : 0;
    service.addProfile(Upc, "The Film", true, written);

    EXPECT_TRUE(profiles->RetrieveProfile(UpcText, true));

    // The bundle is fetched after the profile, so it is the last address recorded. The base
    // address ends in a slash, hence mid(1) to avoid a second one.
    EXPECT_EQ(host.recorder().urls().last(),
              server->baseAddress() + bundlePath(GetParam().folder, UpcText).mid(1));
    EXPECT_EQ(cover("f"), QByteArray("front of " + Upc));
}

INSTANTIATE_TEST_SUITE_P(Qualities, RetrieveQualityTest,
                         ::testing::Values(QualityFolder{1, "Medium"}, QualityFolder{7, "Low"},
                                           QualityFolder{2, "High"}));

// A bundle that is absent or unreadable does not fail the retrieval: the result is true and no
// message appears. A bundle transfer that breaks off is treated differently and undoes the
// profile, as FailedRetrievalTest shows.
TEST_F(OnlineProfilesTest, AMissingOrDamagedBundleLeavesTheOldCoversAndKeepsTheProfile)
{
    service.addProfile(Upc, "No Pictures", false);
    writeCovers(true, true);
    EXPECT_TRUE(profiles->RetrieveProfile(UpcText, true));
    EXPECT_EQ(cover("f"), QByteArray("old front"));
    EXPECT_TRUE(dm().findCollection(UpcText));

    // A header that passes the check over a body that does not inflate.
    QByteArray damaged = Fixtures::exchangeFile(ServiceFolder::bundle(Upc).fieldStream());
    // Flipping bits with a value other than zero is sure to change the byte. It lies ten from the
    // end, far from the header, so the damage shows only when the body is unpacked. The cast is
    // needed because the operation yields an int.
    damaged[damaged.size() - 10] = char(damaged[damaged.size() - 10] ^ 0x5a);
    service.writeRaw(QStringLiteral("Images/Low/") + UpcText + ".dos", damaged);
    // Runs on top of the first half, so the DVD is already in the collection and this retrieval
    // meets an existing record.
    EXPECT_TRUE(profiles->RetrieveProfile(UpcText, true));
    EXPECT_EQ(cover("f"), QByteArray("old front"));
    EXPECT_EQ(cover("b"), QByteArray("old back"));
    EXPECT_FALSE(exists(importFile(UpcText + ".dos")));
    EXPECT_TRUE(messages().isEmpty());
}

// What goes wrong, where: the profile file or the image bundle.
struct FailedRetrieval
{
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters and digits only.
    const char *name;
    // Spoils either the service's files or the server's options. It has to run after addProfile,
    // whose files it may remove or overwrite, and before restart, which takes the options.
    std::function<void(ServiceFolder &, LoopbackHttpServer::Options &)> arrange;
    const char *reason;  // the message's second line
    // False when the profile itself fails, since the retrieval then ends before the images are
    // asked for.
    bool bundleAsked;
};
// GoogleTest finds this by the type's namespace and prints the case name on a failure instead of
// the bytes of the struct.
void PrintTo(const FailedRetrieval &c, std::ostream *os) { *os << c.name; }

class FailedRetrievalTest : public OnlineProfilesTest, public ::testing::WithParamInterface<FailedRetrieval>
{
};

// The DVD is in the collection with covers of its own; whatever goes wrong,
// it stays as it was.
TEST_P(FailedRetrievalTest, EndsByItselfWithItsMessageAndTheCatalogueAsItWas)
{
    // The stored title differs from the "New Title" the service offers, so an import that was not
    // undone would show in the snapshot.
    dm().insertCollection(CatalogueFixture::title(UpcText, QStringLiteral("Old Title")));
    writeCovers(true, true);
    // A reference, so the assignments reach the host's settings. The expected messages quote these
    // numbers, "within 1 second" and "for 2 seconds", and change with them. The stall limit is
    // below the slow limit, so a silent server is reported as not answering before the speed rule
    // can apply.
    TransferLimits &limits = host.mutableSettings().installation.transferLimits;
    limits.connectSeconds = 1;
    limits.stallSeconds = 1;
    limits.slowSeconds = 2;
    LoopbackHttpServer::Options options;
    service.addProfile(Upc, "New Title");
    GetParam().arrange(service, options);
    restart(options);
    // Taken after all preparation and right before the call, so that any difference comes from
    // RetrieveProfile alone.
    const QStringList before = catalogueSnapshot(dm());

    EXPECT_FALSE(profiles->RetrieveProfile(UpcText, true));

    EXPECT_EQ(catalogueSnapshot(dm()), before);
    // Comparing the whole list also checks that there is just one message. Its first line is the
    // same for each fault, and the reason follows after a carriage return.
    EXPECT_EQ(messages(), QStringList{"The profile of UPC 0123456789 could not be retrieved from QMS.\r"
                                      + QLatin1String(GetParam().reason)});
    // An ASSERT, because the next line reads the first element and must not run on an empty list.
    ASSERT_EQ(seam.prompter().shown().size(), 1u);
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Error);
    // The profile comes first, then the bundle if the retrieval got that far. As the lists must be
    // equal, a second attempt at a failed file would fail the test.
    QStringList asked{dataPath(UpcText)};
    if (GetParam().bundleAsked)
        asked << bundlePath("Low", UpcText);
    EXPECT_EQ(serverRequestsWithout(ServiceFolder::path("redirect.qms")), asked);
    EXPECT_EQ(cover("f"), QByteArray("old front"));
    EXPECT_EQ(cover("b"), QByteArray("old back"));
    // Hidden files are listed too, so a partial download cannot escape the check by its name or
    // attribute.
    for (const QString &name : QDir(host.folders().import).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(name.endsWith(QLatin1String(".part")) || name.endsWith(QLatin1String(".dos"))) << name.toStdString();
    EXPECT_EQ(host.recorder().log().last(), QStringLiteral("hide"));
    EXPECT_FALSE(host.recorder().visible());
    EXPECT_EQ(host.windowLog, QStringList{"front"});
}

// Shared by the cases that lose the connection, whether before any answer, within the profile or
// within the bundle: the user reads the same sentence for each.
const char *const LostProfile = "The connection to 127.0.0.1 was lost while the file was received.";

// Six cases fail at the profile and two at the bundle. Trickling has to keep sending often enough
// to stay clear of the one-second stall limit while remaining under 1,024 bytes a second; 10 bytes
// every 0.25 seconds make 40 a second, so the slow limit ends it after two.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedRetrievalTest,
    ::testing::Values(
        FailedRetrieval{"NotFound",
                        [](ServiceFolder &s, auto &) { QFile::remove(s.root() + dataPath(UpcText).mid(1)); },
                        "The server 127.0.0.1 answered \"404 File not found\" when asked for \"0123456789.doi\".",
                        false},
        FailedRetrieval{"Garbage",
                        [](ServiceFolder &s, auto &) {
                            // This transfer completes normally, so it is the content that is
                            // refused, and the reason speaks of the file and not of the
                            // connection.
                            s.writeRaw(QStringLiteral("Data/0123456789.doi"), "HTTP/1.1 200 OK but not a profile");
                        },
                        "The file \"0123456789.doi\" that the server 127.0.0.1 sent is not a QMS file.", false},
        FailedRetrieval{"ClosedUnanswered", [](ServiceFolder &, auto &o) { o.close(dataPath(UpcText)); },
                        LostProfile, false},
        FailedRetrieval{"DroppedInTheBody", [](ServiceFolder &, auto &o) { o.drop(dataPath(UpcText), 100); },
                        LostProfile, false},
        FailedRetrieval{"StalledAfterTenBytes", [](ServiceFolder &, auto &o) { o.stall(dataPath(UpcText), 10); },
                        "The server 127.0.0.1 did not answer within 1 second.", false},
        FailedRetrieval{"Trickling", [](ServiceFolder &, auto &o) { o.trickle(dataPath(UpcText), 10, 0.25); },
                        "The transfer from 127.0.0.1 was stopped: it ran at less than 1,024 bytes a second for "
                        "2 seconds.",
                        false},
        // The profile came in; the images' failure undoes it.
        FailedRetrieval{"BundleStalled", [](ServiceFolder &, auto &o) { o.stall(bundlePath("Low", UpcText), 100); },
                        "The server 127.0.0.1 did not answer within 1 second.", true},
        FailedRetrieval{"BundleDropped", [](ServiceFolder &, auto &o) { o.drop(bundlePath("Low", UpcText), 100); },
                        LostProfile, true}),
    [](const auto &info) { return std::string(info.param.name); });

// The download succeeds and the import refuses the file. The profile file must still be removed
// and the progress window hidden, just as after a success.
TEST_F(OnlineProfilesTest, AProfileOfALaterMajorVersionIsRefusedWithItsMessage)
{
    Fixtures::ProfileFile p = ServiceFolder::profile(Upc, "Future");
    p.major = 1;
    service.tree().writeProfile(Upc, p);

    EXPECT_FALSE(profiles->RetrieveProfile(UpcText, true));

    EXPECT_EQ(dm().collectionCount(), 0);
    EXPECT_EQ(messages().size(), 1);
    EXPECT_FALSE(exists(importFile(UpcText + ".doi")));
    EXPECT_FALSE(host.recorder().visible());
}

TEST_F(OnlineProfilesTest, AServerThatCannotBeReachedEndsWithItsMessageAfterHidingTheWindow)
{
    // The expected reason is a timeout, so the port must leave the connection attempt waiting. A
    // port that refuses at once would not use up the one second set below.
    LoopbackServerProcess unaccepting(QStringLiteral("unaccepting-port.py"), {});
    host.mutableSettings().installation.serviceBaseAddress = QStringLiteral("http://127.0.0.1:%1/").arg(unaccepting.port());
    host.mutableSettings().installation.transferLimits.connectSeconds = 1;
    // The address has changed, so the locations are built anew, and then profiles from them. In
    // the other order profiles would be built from the old locations.
    locations = std::make_unique<ServiceLocations>(host);
    profiles = std::make_unique<OnlineProfiles>(host, *locations);

    EXPECT_FALSE(profiles->RetrieveProfile(UpcText, true));

    EXPECT_EQ(messages(), QStringList{"The profile of UPC 0123456789 could not be retrieved from QMS.\r"
                                      "The server 127.0.0.1 could not be reached within 1 second."});
    EXPECT_FALSE(seam.prompter().shown()[0].details.isEmpty());
    EXPECT_EQ(dm().collectionCount(), 0);
    EXPECT_FALSE(host.recorder().visible());
    EXPECT_EQ(host.windowLog, QStringList{"front"});
}

// A UPC becomes part of file and request paths, where "../x" would lead out of the folder. It is
// refused by an exception, not by a false result with a message, so callers have to expect both.
TEST_F(OnlineProfilesTest, AnUnsafeUpcIsRefusedBeforeAnythingIsFetched)
{
    EXPECT_THROW(profiles->RetrieveProfile(QStringLiteral("../x"), true), MovaraError);
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(OnlineProfilesTest, AUpcLongerThanItsColumnIsRefusedBeforeAnythingIsFetched)
{
    // An EAN-13 the service might offer: cut to ten it is the DVD already here.
    service.addProfile("0123456789012", "Someone Else's Film");
    dm().insertCollection(CatalogueFixture::title(QStringLiteral("0123456789"), QStringLiteral("Mine"), 1990, 1));
    // Written out as try and catch because the text of the exception is compared. ADD_FAILURE only
    // records the failure and goes on, so the checks after the block still run.
    try {
        profiles->RetrieveProfile(QStringLiteral("0123456789012"), true);
        ADD_FAILURE() << "retrieved";
    } catch (const MovaraError &e) {
        EXPECT_EQ(e.text(), QStringLiteral("The UPC \"0123456789012\" cannot be used: a UPC may hold at most 10 characters."));
    }
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_EQ(dm().findCollection(QStringLiteral("0123456789"))->text(Col::NAME), QStringLiteral("Mine"));
}

// A refresh takes the title from the service but carries over loaned to, last loaned to, loan due
// date, review id, purchase date and collection number. The last is set through title(), whose 42
// is read back below.
TEST_F(OnlineProfilesTest, RefreshingADvdOnLoanKeepsTheSixPersonalFields)
{
    service.addProfile(Upc, "Refreshed Title");
    CollectionRow row = CatalogueFixture::title(UpcText, QStringLiteral("Old Title"), 1990, 42);
    row.setText(Col::LOANED_TO, QStringLiteral("Alice"));
    row.setText(Col::LOANED_TO_LAST, QStringLiteral("Bob"));
    row.setDate(Col::LOANED_DUE, QDate(2026, 12, 24));
    row.setInteger(Col::REVIEW_ID, 7);
    row.setDate(Col::PURCH_DATE, QDate(2001, 2, 3));
    dm().insertCollection(row);
    // Switched off beforehand so that the check at the end proves RefreshProfile switches it on.
    // The test of a DVD that is not in the collection does the same for the failing path.
    dm().ProfileDisplayEnabled = false;

    EXPECT_TRUE(profiles->RefreshProfile(UpcText, false));

    const CollectionRow after = dm().findCollection(UpcText).value();
    EXPECT_EQ(after.name(), QStringLiteral("Refreshed Title"));
    EXPECT_EQ(after.text(Col::LOANED_TO), QStringLiteral("Alice"));
    EXPECT_EQ(after.text(Col::LOANED_TO_LAST), QStringLiteral("Bob"));
    EXPECT_EQ(after.date(Col::LOANED_DUE), QDate(2026, 12, 24));
    EXPECT_EQ(after.integer(Col::REVIEW_ID), 7);
    EXPECT_EQ(after.date(Col::PURCH_DATE), QDate(2001, 2, 3));
    EXPECT_EQ(after.integer(Col::COLLECTION_NUMBER), 42);
    EXPECT_TRUE(dm().ProfileDisplayEnabled);
    EXPECT_EQ(cover("f"), QByteArray("front of " + Upc)) << "missing covers are always fetched";
}

// Carrying the personal fields over must not turn an empty date into a real one, so blankness is
// checked apart from the values.
TEST_F(OnlineProfilesTest, RefreshingKeepsBlankDatesBlank)
{
    service.addProfile(Upc, "Refreshed Title");
    dm().insertCollection(CatalogueFixture::title(UpcText, QStringLiteral("Old Title")));

    EXPECT_TRUE(profiles->RefreshProfile(UpcText, true));

    const CollectionRow after = dm().findCollection(UpcText).value();
    EXPECT_TRUE(after.isBlank(Col::LOANED_DUE));
    EXPECT_TRUE(after.isBlank(Col::PURCH_DATE));
}

// The old record is looked for before anything is fetched, so an unknown UPC costs no request.
TEST_F(OnlineProfilesTest, RefreshingADvdThatIsNotInTheCollectionSaysSoAndFetchesNothing)
{
    dm().ProfileDisplayEnabled = false;
    EXPECT_FALSE(profiles->RefreshProfile(UpcText, true));
    EXPECT_EQ(messages(), QStringList{"Unable to remove old record."});
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Error);
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(dm().ProfileDisplayEnabled);
}

// Each title is made from its UPC, so "0000000001" gives "Title 0000000001". The remaining values
// are the same for each entry.
Fixtures::ProfileList listOf(std::initializer_list<const char *> upcs)
{
    Fixtures::ProfileList list;
    for (const char *upc : upcs)
        list.entries.append({upc, QByteArray("Title ") + upc, "2001", 40000.25, 0, 0});
    return list;
}

TEST_F(OnlineProfilesTest, RefreshOnlineListReplacesTheListAndRecordsWhenItArrived)
{
    service.tree().writeProfileList(listOf({"0000000001", "0000000002"}));
    // This UPC is not in the new list. Merging would leave three entries, replacing leaves two.
    dm().insertOnlineList(OnlineListRow{QStringLiteral("9999999999"), QStringLiteral("Old"), 0, {}, {}});

    EXPECT_TRUE(profiles->RefreshOnlineList());

    EXPECT_EQ(dm().onlineListCount(), 2);
    EXPECT_FALSE(dm().findOnlineList(QStringLiteral("9999999999")));
    // The time of arrival is kept twice, in the host and in the settings store. The stored one is
    // compared by date only.
    EXPECT_EQ(host.listLastReceived(), seam.clock().now());
    EXPECT_EQ(readListLastReceived(host.settingsStore()).date(), seam.clock().now().date());
    const QStringList log = host.recorder().log();
    EXPECT_EQ(log.mid(0, 5), (QStringList{"operation Updating profile list from QMS", "task Retrieving file from QMS:",
                                          "show", "status Connecting to QMS...", "total 25"}));
    EXPECT_EQ(log.last(), QStringLiteral("hide"));
    EXPECT_TRUE(exists(importFile("dvds.dod"))) << "the list file is kept";
}

// No list file was written, so the request fails. The old entry stays, and the time of arrival
// stays unset, so the list still counts as stale at the next offer.
TEST_F(OnlineProfilesTest, AFailedListDownloadLeavesTheListAsItWas)
{
    dm().insertOnlineList(OnlineListRow{QStringLiteral("9999999999"), QStringLiteral("Old"), 0, {}, {}});
    EXPECT_FALSE(profiles->RefreshOnlineList());
    EXPECT_EQ(dm().onlineListCount(), 1);
    EXPECT_FALSE(host.listLastReceived().isValid());
    EXPECT_FALSE(host.recorder().visible());
}

// An age of the list in seconds and whether the user must be asked. The cases sit on both sides of
// the limit: 86,400 seconds pass without a question, 86,401 do not.
struct ListAge
{
    const char *name;
    qint64 secondsOld;  // < 0: never received
    bool asked;
};
void PrintTo(const ListAge &c, std::ostream *os) { *os << c.name; }

class OfferListRefreshTest : public OnlineProfilesTest, public ::testing::WithParamInterface<ListAge>
{
};

TEST_P(OfferListRefreshTest, AsksOnlyWhenTheListIsMoreThanADayOld)
{
    const ListAge c = GetParam();
    // A negative age gives an invalid time, the sign that no list has come yet. Ages are counted
    // from the test's own clock, which makes the case of exactly one day dependable.
    host.setListLastReceived(c.secondsOld < 0 ? QDateTime() : seam.clock().now().addSecs(-c.secondsOld));
    if (c.asked)
        seam.prompter().answerNo();

    // True means that the caller may go on. It is returned when no question was needed and also
    // when the user declines, who then works with the list at hand.
    EXPECT_TRUE(profiles->OfferListRefresh());

    EXPECT_EQ(messages(), c.asked ? QStringList{"Refresh online profile list from QMS before proceeding?"} : QStringList{});
    if (c.asked) {
        EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Confirmation);
    }
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(host.windowLog.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ages, OfferListRefreshTest,
                         ::testing::Values(ListAge{"TwentyThreeHours", 23 * 3600, false},
                                           ListAge{"ExactlyOneDay", 24 * 3600, false},
                                           ListAge{"OneDayAndASecond", 24 * 3600 + 1, true},
                                           ListAge{"TwentyFiveHours", 25 * 3600, true},
                                           ListAge{"Never", -1, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The main window is disabled around the download and enabled again after it. The log must hold
// just these two entries, so it is not brought to the front as after RetrieveProfile.
TEST_F(OnlineProfilesTest, AnAcceptedOfferFetchesTheListWithTheMainWindowDisabled)
{
    service.tree().writeProfileList(listOf({"0000000001"}));
    host.setListLastReceived(seam.clock().now().addSecs(-25 * 3600));
    seam.prompter().answerYes();

    EXPECT_TRUE(profiles->OfferListRefresh());

    EXPECT_EQ(dm().onlineListCount(), 1);
    EXPECT_EQ(host.windowLog, (QStringList{"disable", "enable"}));
    EXPECT_EQ(host.listLastReceived(), seam.clock().now());
}

// False tells the caller to stop, unlike a declined offer. The window has to be enabled again on
// this path too, or the user would be locked out of it.
TEST_F(OnlineProfilesTest, AFailedRefreshAfterTheOfferEndsTheCallersOperation)
{
    host.setListLastReceived(QDateTime());
    seam.prompter().answerYes();

    EXPECT_FALSE(profiles->OfferListRefresh());

    EXPECT_EQ(host.windowLog, (QStringList{"disable", "enable"}));
    EXPECT_EQ(messages(), (QStringList{OnlineProfiles::RefreshListQuestion,
                                       "The profile list could not be retrieved from QMS.\r"
                                       "The server 127.0.0.1 answered \"404 File not found\" when asked for "
                                       "\"dvds.dod\"."}));
}

// The file arrives whole and is refused for its format. The message is the format's own, without
// the line about a failed retrieval, and no time of arrival is recorded, so the offer will come
// again.
TEST_F(OnlineProfilesTest, AListOfALaterFormatEndsTheOfferWithItsMessage)
{
    Fixtures::ProfileList list = listOf({"0000000001"});
    list.format = 2;
    service.tree().writeProfileList(list);
    seam.prompter().answerYes();

    EXPECT_FALSE(profiles->OfferListRefresh());
    EXPECT_EQ(messages().last(), ExchangeFormat::NewerFormatMessage);
    EXPECT_FALSE(host.listLastReceived().isValid());
}

// Exactly 24 hours is still fresh and one second more is stale. No time at all counts as stale,
// while a time one hour ahead of now, as after setting the clock back, counts as fresh.
TEST(ListStaleTest, CountsDaysByTheWallClock)
{
    const QDateTime now(QDate(2026, 3, 30), QTime(9, 0));
    EXPECT_FALSE(OnlineProfiles::listIsStale(now, QDateTime(QDate(2026, 3, 29), QTime(9, 0))));
    EXPECT_TRUE(OnlineProfiles::listIsStale(now, QDateTime(QDate(2026, 3, 29), QTime(8, 59, 59))));
    EXPECT_TRUE(OnlineProfiles::listIsStale(now, QDateTime()));
    EXPECT_FALSE(OnlineProfiles::listIsStale(now, now.addSecs(3600)));
}

} // namespace
