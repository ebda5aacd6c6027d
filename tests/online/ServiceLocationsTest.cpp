// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OnlineTestSupport.h"
#include "base/MovaraError.h"
#include "online/TransferFailure.h"

#include <functional>

namespace {

// Server paths with the leading slash, in the form in which LoopbackHttpServer lists its requests.
// To append one to a base address, which already ends in a slash, take mid(1).
const QString ListPath = ServiceFolder::path(QStringLiteral("Lists/dvds.dod"));
const QString RedirectPath = ServiceFolder::path(QStringLiteral("redirect.qms"));

// A valid list with a single entry; the tests care only that the file passes the check, not what
// it says.
Fixtures::ProfileList smallList()
{
    Fixtures::ProfileList list;
    list.entries = {{"0000000001", "One", "1999", 38000.5, 0, 0}};
    return list;
}

class ServiceLocationsTest : public OnlineTest
{
protected:
    // The common action of these tests. A server's unusable answer comes back as a false result
    // with a refusal text, while a broken transfer throws TransferError.
    ServiceDownload downloadList()
    {
        return locations->DownloadServiceFile(ServiceFolders::Lists, host.folders().import, "dvds.dod");
    }
};

TEST_F(ServiceLocationsTest, ARedirectToOneAddressServesEveryLaterFileFromThere)
{
    ServiceFolder redirected;
    // The list exists only in the second tree, so a successful download proves that the redirect
    // was obeyed.
    redirected.tree().writeProfileList(smallList());
    LoopbackHttpServer other(redirected.root());
    service.tree().writeRedirect({{other.baseAddress().toLatin1()}});

    EXPECT_TRUE(downloadList());
    EXPECT_TRUE(downloadList());

    EXPECT_EQ(locations->GetServiceBase(), other.baseAddress());
    // The first server is asked for the redirect file and nothing else, even though two downloads
    // ran.
    EXPECT_EQ(server->requests(), QStringList{RedirectPath});
    EXPECT_EQ(other.requests(), (QStringList{ListPath, ListPath}));
    EXPECT_EQ(host.recorder().urls().last(), other.baseAddress() + QStringLiteral("AppData/Movara/Beta/Lists/dvds.dod"));
    EXPECT_FALSE(exists(importFile("redirect.qms"))) << "the redirect file is deleted after it was read";
    EXPECT_EQ(host.noticesShown, 1);
    EXPECT_FALSE(host.noticeOpen);
    EXPECT_TRUE(messages().isEmpty());
}

// One way in which a redirect file can be of no use: a name for the test and a function that puts
// the file, or nothing, into the served folder.
struct UnusableRedirect
{
    const char *name;
    std::function<void(const ServiceFolder &)> write;
};
// Found by GoogleTest through the type's namespace; without it a failure would print the bytes of
// the struct.
void PrintTo(const UnusableRedirect &c, std::ostream *os) { *os << c.name; }

class UnusableRedirectTest : public ServiceLocationsTest, public ::testing::WithParamInterface<UnusableRedirect>
{
};

// Each case must end the same way: the redirect file is asked for once, the list then comes from
// the default server, no file is left behind and the user is told nothing.
TEST_P(UnusableRedirectTest, LeavesTheDefaultBaseAddressInForceSilently)
{
    GetParam().write(service);
    service.tree().writeProfileList(smallList());

    EXPECT_TRUE(downloadList());

    EXPECT_EQ(locations->GetServiceBase(), server->baseAddress());
    EXPECT_EQ(server->requests(), (QStringList{RedirectPath, ListPath}));
    EXPECT_FALSE(exists(importFile("redirect.qms")));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(host.noticesShown, 1);
    EXPECT_FALSE(host.noticeOpen);
}

// The bytes of a well-formed redirect file, which the cases below damage in one place each, so
// that only that one fault can be the reason for refusing it.
QByteArray redirectBytes(const QList<QByteArray> &addresses)
{
    return Fixtures::exchangeFile(Fixtures::RedirectFile{addresses}.fieldStream());
}

// The damaged files name port 1 of the loopback. Were one of them believed, the base address would
// change and the comparison with the default server would fail. The last argument turns the case
// name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Redirects, UnusableRedirectTest,
    ::testing::Values(
        UnusableRedirect{"CountZero", [](const ServiceFolder &s) { s.tree().writeRedirect({}); }},
        UnusableRedirect{"Missing", [](const ServiceFolder &) {}},
        UnusableRedirect{"LengthFieldWrong",
                         [](const ServiceFolder &s) {
                             QByteArray b = redirectBytes({"http://127.0.0.1:1/"});
                             // Raises the first byte by one, so that the stated length no longer
                             // fits the rest of the file.
                             b[0] = char(b[0] + 1);
                             s.writeRaw(QStringLiteral("redirect.qms"), b);
                         }},
        UnusableRedirect{"SignatureInOtherCase",
                         [](const ServiceFolder &s) {
                             QByteArray b = redirectBytes({"http://127.0.0.1:1/"});
                             const int at = b.indexOf("Quillmark Software");
                             // Both spellings are 18 characters long, so the length stays right
                             // and only the letter case differs.
                             b.replace(at, 18, "QUILLMARK SOFTWARE");
                             s.writeRaw(QStringLiteral("redirect.qms"), b);
                         }},
        UnusableRedirect{"DamagedBody",
                         [](const ServiceFolder &s) {
                             QByteArray b = redirectBytes({"http://127.0.0.1:1/"});
                             // Flips four bits of the third byte from the end. The size and the
                             // start of the file stay intact, so only a check of the body can
                             // notice it.
                             b[b.size() - 3] = char(b[b.size() - 3] ^ 0x55);
                             s.writeRaw(QStringLiteral("redirect.qms"), b);
                         }},
        UnusableRedirect{"NotAnHttpAddress",
                         [](const ServiceFolder &s) { s.tree().writeRedirect({{"file:///etc/"}}); }},
        UnusableRedirect{"Garbage", [](const ServiceFolder &s) {
                             // What a web server might send in place of the file: readable text
                             // without the expected format.
                             s.writeRaw(QStringLiteral("redirect.qms"), "<html>not here</html>");
                         }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ServiceLocationsTest, ASecondOperationShowsNoNoticeAndFetchesNoRedirectFile)
{
    service.tree().writeProfileList(smallList());
    EXPECT_TRUE(downloadList());
    // Drops the requests of the first download, so the check below sees only what the second one
    // asked for.
    server->clearRequests();
    EXPECT_TRUE(downloadList());
    EXPECT_EQ(server->requests(), QStringList{ListPath});
    EXPECT_EQ(host.noticesShown, 1);
}

TEST_F(ServiceLocationsTest, AnOldListFileIsDeletedBeforeTheDownloadStarts)
{
    Fixtures::writeExchangeFile(importFile("dvds.dod"), smallList().fieldStream());
    // Makes sure that the old file is a valid one; otherwise its disappearance could be put down
    // to a failed check.
    ASSERT_TRUE(IsServiceFile(importFile("dvds.dod")));
    // The server closes the connection when asked for the list, so no new file can take the place
    // of the old one. If the old one were still there after the failure, it could pass for a fresh
    // download.
    serve(LoopbackHttpServer::Options().close(ListPath));

    EXPECT_THROW(downloadList(), TransferError);
    EXPECT_FALSE(exists(importFile("dvds.dod")));
    EXPECT_TRUE(messages().isEmpty());
}

// A transfer that succeeds but brings the wrong thing. Nothing is thrown here; the result is false
// and carries the refusal. BrokenTransfer below covers the transfers that do throw.
struct BadAnswer
{
    const char *name;
    std::function<void(ServiceFolder &, LoopbackHttpServer::Options &)> arrange;
    const char *refusal;  // what the download says of the answer
};
void PrintTo(const BadAnswer &c, std::ostream *os) { *os << c.name; }

class BadAnswerTest : public ServiceLocationsTest, public ::testing::WithParamInterface<BadAnswer>
{
};

TEST_P(BadAnswerTest, FailsTheCheckWithoutAWordAndSaysWhy)
{
    LoopbackHttpServer::Options options;
    // Has to run before serve(), which hands the options to the new server when it is built.
    GetParam().arrange(service, options);
    serve(options);

    const ServiceDownload download = downloadList();
    EXPECT_FALSE(download);
    // The whole sentence is compared, including the file name and the host without its port.
    EXPECT_EQ(download.refusal(), QLatin1String(GetParam().refusal));
    EXPECT_TRUE(exists(importFile("dvds.dod"))) << "the server's answer stays in the import folder";
    EXPECT_TRUE(messages().isEmpty());
    // One request only: a bad answer is not asked for again.
    EXPECT_EQ(server->requestCount(ListPath), 1);
}

// "NotFound" arranges nothing, so the list is simply absent and the server answers 404. The other
// two cases are sent in full by the server and fail only when the file is checked.
INSTANTIATE_TEST_SUITE_P(
    Answers, BadAnswerTest,
    ::testing::Values(
        BadAnswer{"Garbage",
                  [](ServiceFolder &s, auto &) { s.writeRaw(QStringLiteral("Lists/dvds.dod"), QByteArray(5000, 'x')); },
                  "The file \"dvds.dod\" that the server 127.0.0.1 sent is not a QMS file."},
        BadAnswer{"NotFound", [](ServiceFolder &, auto &) {},
                  "The server 127.0.0.1 answered \"404 File not found\" when asked for \"dvds.dod\"."},
        BadAnswer{"CutShort",
                  [](ServiceFolder &s, auto &) {
                      QByteArray b = Fixtures::exchangeFile(smallList().fieldStream());
                      // The last four bytes are missing, so the file starts correctly and is still
                      // refused.
                      s.writeRaw(QStringLiteral("Lists/dvds.dod"), b.left(b.size() - 4));
                  },
                  "The file \"dvds.dod\" that the server 127.0.0.1 sent is not a QMS file."}),
    [](const auto &info) { return std::string(info.param.name); });

// A way to break the transfer itself, the kind of failure expected, and how often the list may be
// asked for until then.
struct BrokenTransfer
{
    const char *name;
    std::function<void(LoopbackHttpServer::Options &)> arrange;
    TransferFailure::Kind kind;
    int requests;  // of the list file
};
void PrintTo(const BrokenTransfer &c, std::ostream *os) { *os << c.name; }

class BrokenTransferTest : public ServiceLocationsTest, public ::testing::WithParamInterface<BrokenTransfer>
{
};

// A valid list is in place each time, so the failure can come only from the server options.
TEST_P(BrokenTransferTest, ThrowsItsFailureAndLeavesNoFile)
{
    service.tree().writeProfileList(smallList());
    LoopbackHttpServer::Options options;
    GetParam().arrange(options);
    serve(options);

    // None of the cases expects Other, so a run in which nothing is thrown also fails the
    // comparison below.
    TransferFailure::Kind kind = TransferFailure::Kind::Other;
    // Caught by hand because the kind inside the exception is wanted, not just its type.
    try {
        downloadList();
        ADD_FAILURE() << "no error";
    } catch (const TransferError &e) {
        kind = e.failure().kind;
    }
    EXPECT_EQ(kind, GetParam().kind);
    EXPECT_FALSE(exists(importFile("dvds.dod")));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(server->requestCount(ListPath), GetParam().requests);
}

// In the loop the list redirects to itself, so the server sees the first request plus one for each
// redirect followed: 1 + MaxRedirects. In the last case the second address is on another port, so
// this server counts a single request.
INSTANTIATE_TEST_SUITE_P(
    Transfers, BrokenTransferTest,
    ::testing::Values(
        BrokenTransfer{"ConnectionClosed", [](auto &o) { o.close(ListPath); }, TransferFailure::Kind::ConnectionLost, 1},
        BrokenTransfer{"RedirectLoop", [](auto &o) { o.redirect(ListPath, ListPath); },
                       TransferFailure::Kind::TooManyRedirects, 1 + int(HttpClient::MaxRedirects)},
        BrokenTransfer{"RedirectToNowhere",
                       [](auto &o) { o.redirect(ListPath, QStringLiteral("http://127.0.0.1:1/dvds.dod")); },
                       TransferFailure::Kind::NotReached, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ServiceLocationsTest, DownloadsRunWithinTheInstallationsTransferLimits)
{
    service.tree().writeProfileList(smallList());
    // Changed after locations was built; the limit must still reach the transfer, so it is read
    // when the download runs.
    host.mutableSettings().installation.transferLimits.stallSeconds = 7;
    EXPECT_TRUE(downloadList());
    EXPECT_EQ(host.recorder().limits().stallSeconds, 7);
}

// This concerns redirects in the HTTP answer, which apply to one request, unlike the redirect
// file, which moves the base address for all later ones.
TEST_F(ServiceLocationsTest, RedirectResponsesAreFollowed)
{
    ServiceFolder elsewhere;
    elsewhere.tree().writeProfileList(smallList());
    LoopbackHttpServer other(elsewhere.root());
    // The target is joined from a base ending in a slash and a path without its leading one.
    serve(LoopbackHttpServer::Options().redirect(ListPath, other.baseAddress() + ListPath.mid(1)));

    EXPECT_TRUE(downloadList());
    EXPECT_EQ(other.requests(), QStringList{ListPath});
}

TEST_F(ServiceLocationsTest, AnUnreachableServerFailsWithItsPlainMessage)
{
    // Points at a loopback port where no server is expected, without serve(), which would put a
    // working address back.
    host.mutableSettings().installation.serviceBaseAddress = QStringLiteral("http://127.0.0.1:1/");
    // Replaces the object made in SetUp(), so that no state tied to the earlier address remains.
    locations = std::make_unique<ServiceLocations>(host);

    QString error;
    try {
        downloadList();
        ADD_FAILURE() << "no error";
    } catch (const TransferError &e) {
        error = e.text();
    }
    EXPECT_EQ(error, QStringLiteral("The server 127.0.0.1 could not be reached."));
    // The redirect download failed silently before: the default stays.
    EXPECT_EQ(locations->GetServiceBase(), QStringLiteral("http://127.0.0.1:1/"));
    // The notice has to be closed on the way out through an exception too.
    EXPECT_FALSE(host.noticeOpen);
}

// A name with a folder part could lead out of the import folder. The check comes before any
// traffic, so not even the redirect file is requested.
TEST_F(ServiceLocationsTest, AFileNameThatIsNoPlainNameIsRefusedBeforeAnythingIsFetched)
{
    EXPECT_THROW(locations->DownloadServiceFile(ServiceFolders::Data, host.folders().import, "../x.doi"), MovaraError);
    EXPECT_TRUE(server->requests().isEmpty());
}

struct Quality
{
    int setting;
    const char *folder;
};

class ImageQualityTest : public ::testing::TestWithParam<Quality>
{
};

// The mapping is a static function, so this needs neither a server nor a host.
TEST_P(ImageQualityTest, ChoosesTheServerFolder)
{
    EXPECT_EQ(ServiceLocations::ServerImageFolder(GetParam().setting), QString::fromLatin1(GetParam().folder));
}

// Settings 0, 1 and 2 have folders of their own. Values outside that range, such as 7 or -1, fall
// back to the low images.
INSTANTIATE_TEST_SUITE_P(Settings, ImageQualityTest,
                         ::testing::Values(Quality{0, "AppData/Movara/Beta/Images/Low/"},
                                           Quality{1, "AppData/Movara/Beta/Images/Medium/"},
                                           Quality{2, "AppData/Movara/Beta/Images/High/"},
                                           Quality{7, "AppData/Movara/Beta/Images/Low/"},
                                           Quality{-1, "AppData/Movara/Beta/Images/Low/"}));

TEST(BaseAddressTest, OnlyAnHttpAddressEndingInASlashIsUsable)
{
    EXPECT_TRUE(ServiceLocations::isUsableBaseAddress(QStringLiteral("http://host/")));
    EXPECT_TRUE(ServiceLocations::isUsableBaseAddress(QStringLiteral("http://127.0.0.1:8080/movara/")));
    EXPECT_FALSE(ServiceLocations::isUsableBaseAddress(QStringLiteral("http://host")));
    EXPECT_FALSE(ServiceLocations::isUsableBaseAddress(QStringLiteral("ftp://host/")));
    EXPECT_FALSE(ServiceLocations::isUsableBaseAddress(QStringLiteral("HTTP://host/")));
    EXPECT_FALSE(ServiceLocations::isUsableBaseAddress(QStringLiteral("http:///")));
    EXPECT_FALSE(ServiceLocations::isUsableBaseAddress(QString()));
}

TEST_F(ServiceLocationsTest, TheDialUpSessionIsAskedOnceAtTheFirstOperationWhileTheNoticeShows)
{
    // No list is in the served folder, so both downloads are refused without an exception, and
    // their results are not needed here.
    downloadList();
    downloadList();
    EXPECT_EQ(host.dialRequests, 1);
    // The notice is closed again by the end, so the test relies on the state the host saved when
    // the dial request came in.
    EXPECT_TRUE(host.noticeOpenAtDial);
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
