// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MainWindowOver.h"
#include "OnlineTestSupport.h"
#include "WhenDialogShows.h"
#include "base/MovaraError.h"
#include "browser/TFilterPanel.h"
#include "dialup/TfrmConnecting.h"
#include "formats/ExchangeFormat.h"
#include "online/ListingRefresh.h"
#include "online/TfrmDVDRefreshUpdated.h"
#include "online/TfrmTransport.h"
#include "settings/InstallationSettings.h"
#include "shell/BackupCommands.h"
#include "shell/MainMenu.h"
#include "shell/OnlineCommands.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Drives the main window's online commands and the listing import with refresh, end to end,
// against a loopback HTTP server and a real catalogue. A test fills the catalogue and the service
// folder, queues the prompt answers, triggers a menu action and then compares the catalogue rows,
// server requests, prompts, backups and image files. The base fixture holds the shared state, and
// two derived fixtures add the data for the bulk refresh and for the listing import. Answers,
// dialog handlers and signal spies have to be in place before the trigger, because the tests read
// the outcome as soon as it returns.
const QDate Day(2005, 6, 1);
// Stamp that own() puts on its rows. The times passed to offer() and serveProfile() fall on the
// same Day, so the time alone decides how much newer a listed profile is.
const QTime Noon(12, 0);

// The main window with its transfer window over a real catalogue, its
// service base address and the maker's site pointing at a loopback server.
class OnlineMenuWidgetTest : public ::testing::Test
{
protected:
    // Declaration order matters from here on: dm refers into db, and server is built from
    // service.root(). Destruction runs the other way round, so the server goes before the folder
    // it serves.
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    ServiceFolder service;
    std::unique_ptr<LoopbackHttpServer> server = std::make_unique<LoopbackHttpServer>(service.root());
    TfrmTransport transport;
    // Opened over db and transport, and therefore declared after both. It is rebuilt by
    // serveAnew(), so a QAction taken from item() earlier must not be kept across that call.
    std::unique_ptr<TfrmMain> window;

    // Writes the settings first and lets go of the store before the window opens, so the window
    // starts with the loopback address already in the settings file. The collection is still empty
    // at this point, and tests that add titles run the query again.
    void SetUp() override
    {
        std::unique_ptr<SettingsStore> store = SettingsStore::openIni(db.home().settingsFile());
        prepareForService(*store, server->baseAddress(), seam.clock().now());
        store->writeString(InstallationKeys::MakerSiteAddress, QStringLiteral("http://maker.example/"));
        store->writeString(InstallationKeys::MovieSearchAddress, QStringLiteral("http://movies.example/"));
        store.reset();
        window = openMainWindow(db, &transport);
        window->RunCollectionQuery(false);
    }
    // Destroys the window while the transfer window, server and catalogue it was opened over still
    // exist.
    void TearDown() override { window.reset(); }

    // The service served anew with these faults, and the main window opened
    // anew over it.
    void serveAnew(const LoopbackHttpServer::Options &options)
    {
        // The new server is constructed before the assignment destroys the old one, and its base
        // address has to be written to the settings again below. References to the previous
        // *server end here.
        server = std::make_unique<LoopbackHttpServer>(service.root(), options);
        std::unique_ptr<SettingsStore> store = SettingsStore::openIni(db.home().settingsFile());
        prepareForService(*store, server->baseAddress(), seam.clock().now());
        store.reset();
        // Closes the old window before the new one is opened, so there are never two main windows
        // over the same catalogue and transfer window.
        window.reset();
        window = openMainWindow(db, &transport);
        window->RunCollectionQuery(false);
    }

    QAction *item(const char *name) { return window->command(QLatin1String(name)); }
    QStringList messages() { return seam.prompter().texts(); }
    // What caused each backup, newest first, with its number of titles.
    QStringList backupsTaken()
    {
        QStringList taken;
        for (const BackupEntry &e : window->backupCommands().backups().list())
            taken << QStringLiteral("%1: %2").arg(e.trigger).arg(e.titles);
        return taken;
    }
    QString imageFile(const QString &name) { return db.home().folders().images + name; }
    // Keeps the requests whose path contains "/Data/" and cuts each to its last part, in the order
    // the server recorded them. A path ending in "/Data/0000000005.doi" becomes "0000000005.doi";
    // requests for other folders don't appear.
    QStringList dataRequests()
    {
        QStringList r;
        for (const QString &p : server->requests())
            if (p.contains(QLatin1String("/Data/")))
                r << p.section(QLatin1Char('/'), -1);
        return r;
    }

    // An owned DVD as the service delivered it, stamped noon on Day.
    void own(const QString &upc, const QString &name, qint32 crc = ProfileLock::LockedMark)
    {
        CollectionRow row = CatalogueFixture::title(upc, name);
        row.setDate(Col::TIMESTAMP_D, Day);
        row.setTime(Col::TIMESTAMP_T, Noon);
        row.setInteger(Col::CRC, crc);
        dm.insertCollection(row);
    }
    // Adds a row to the catalogue's own online list without touching the service. The bulk refresh
    // compares this stamp with that of the owned row. The name "Listed" differs from the owned
    // titles, which shows where the dialog takes its names from.
    void offer(const QString &upc, const QTime &stamp)
    {
        dm.insertOnlineList(OnlineListRow{upc, QStringLiteral("Listed"), 0, Day, stamp});
    }
    // Puts both the profile and its image bundle on the service, since a refresh also fetches
    // covers. It leaves the online list alone, so a bulk refresh offers the title only if offer()
    // was called as well.
    void serveProfile(const QString &upc, const QByteArray &title, const QTime &stamp)
    {
        service.tree().writeProfile(upc.toLatin1(), ServiceFolder::profile(upc.toLatin1(), title, QDateTime(Day, stamp)));
        service.tree().writeBundle(0, upc.toLatin1(), ServiceFolder::bundle(upc.toLatin1()));
    }
};

TEST_F(OnlineMenuWidgetTest, TheOnlineCommandsAreLiveAndRefreshFollowsTheProfilePane)
{
    for (const char *name : {"mnuOnlineRefreshUpdatedProfiles", "mnuOnlineUpdateTables", "mnuOnlineQMSWebMainSite",
                             "mnuOnlineQMSWebMovaraPage", "mnuOnlineQMSWebSubmitBugEnh", "mnuOnlineOtherIMDBThis"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    QWidget *button = window->mainMenu().toolBar()->findChild<QWidget *>(QStringLiteral("tbRefreshDVD"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(item("mnuOnlineRefreshDVD")->isEnabled()) << "the collection is empty";
    EXPECT_FALSE(button->isEnabled());

    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Alpha"));
    // The title was added behind the window's back. Running the query again is what brings it into
    // the profile pane and enables the refresh command and its button.
    window->RunCollectionQuery(false);
    EXPECT_TRUE(item("mnuOnlineRefreshDVD")->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(window->mainMenu().toolBar()->findChild<QWidget *>(QStringLiteral("tbRefreshUpdatedProfiles"))->isEnabled());
}

// Gives the title personal fields and old cover files, then refreshes it from a newer profile. The
// name and the front cover must change while the loan and the collection number stay.
TEST_F(OnlineMenuWidgetTest, RefreshingTheCurrentDvdFetchesItAgainWithItsCoversAndKeepsTheOwnersData)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Alpha"), 0, 3);
    own(QStringLiteral("0000000002"), QStringLiteral("Bravo"));
    CollectionRow loaned = dm.findCollection(QStringLiteral("0000000002")).value();
    loaned.setText(Col::LOANED_TO, QStringLiteral("Alice"));
    loaned.setInteger(Col::COLLECTION_NUMBER, 12);
    dm.storePersonalFields(loaned);
    Fixtures::writeFile(imageFile("0000000002f.jpg"), "old front");
    Fixtures::writeFile(imageFile("0000000002b.jpg"), "old back");
    serveProfile(QStringLiteral("0000000002"), "Bravo Renewed", QTime(15, 0));
    window->RunCollectionQuery(false);
    // Alpha is in the collection too, so Bravo has to be made current explicitly; the command
    // works on the current row.
    ASSERT_TRUE(dm.qryCollection().locate(QStringLiteral("0000000002")));
    // Created after the query and the move to Bravo, so cover signals emitted by those steps are
    // not counted as the refresh's own.
    QSignalSpy handedOver(window.get(), &TfrmMain::coverImagesHandedOver);

    item("mnuOnlineRefreshDVD")->trigger();

    const CollectionRow after = dm.findCollection(QStringLiteral("0000000002")).value();
    EXPECT_EQ(after.name(), QStringLiteral("Bravo Renewed"));
    EXPECT_EQ(after.text(Col::LOANED_TO), QStringLiteral("Alice"));
    EXPECT_EQ(after.integer(Col::COLLECTION_NUMBER), 12);
    EXPECT_EQ(Fixtures::readFile(imageFile("0000000002f.jpg")), QByteArray("front of 0000000002"));
    EXPECT_EQ(dm.qryCollection().currentUpc(), QStringLiteral("0000000002"));
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
    ASSERT_FALSE(handedOver.isEmpty());
    EXPECT_TRUE(handedOver.last().at(0).toString().endsWith(QStringLiteral("0000000002")));
    EXPECT_TRUE(handedOver.last().at(1).toBool()) << "the covers are reloaded for the same UPC";
    EXPECT_FALSE(transport.isVisible());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(OnlineMenuWidgetTest, AStaleListIsOfferedFirstAndNoGoesOnWithTheRefresh)
{
    std::unique_ptr<SettingsStore> store = SettingsStore::openIni(db.home().settingsFile());
    // Puts the last reception 25 hours back on the seam's clock, which is old enough to bring up
    // the question. Answering No declines just the new list; the profile is still fetched.
    window->setListLastReceived(seam.clock().now().addSecs(-25 * 3600));
    own(QStringLiteral("0000000002"), QStringLiteral("Bravo"));
    serveProfile(QStringLiteral("0000000002"), "Bravo Renewed", QTime(15, 0));
    window->RunCollectionQuery(false);
    seam.prompter().answerNo();

    item("mnuOnlineRefreshDVD")->trigger();

    EXPECT_EQ(messages(), QStringList{"Refresh online profile list from QMS before proceeding?"});
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000002"))->name(), QStringLiteral("Bravo Renewed"));
}

// Five owned titles, all stamped 12:00:00, around the limits of what counts as changed. Alpha is
// listed 61 seconds later and is offered; Bravo, at exactly 60 seconds, is not. Charlie is six
// hours newer but carries UnlockedMark, Delta is not on the list, and Echo is an hour newer and is
// offered. That leaves Alpha and Echo.
class BulkRefreshTest : public OnlineMenuWidgetTest
{
protected:
    void SetUp() override
    {
        OnlineMenuWidgetTest::SetUp();
        own(QStringLiteral("0000000001"), QStringLiteral("Alpha"));
        offer(QStringLiteral("0000000001"), QTime(12, 1, 1));
        own(QStringLiteral("0000000002"), QStringLiteral("Bravo"));
        offer(QStringLiteral("0000000002"), QTime(12, 1, 0));
        own(QStringLiteral("0000000003"), QStringLiteral("Charlie"), ProfileLock::UnlockedMark);
        offer(QStringLiteral("0000000003"), QTime(18, 0));
        own(QStringLiteral("0000000004"), QStringLiteral("Delta"));
        own(QStringLiteral("0000000005"), QStringLiteral("Echo"));
        offer(QStringLiteral("0000000005"), QTime(13, 0));
        // All five profiles are served, including the three that must be left alone. An old name
        // after the refresh therefore means the title was not chosen, and not that its profile was
        // unavailable.
        for (const char *upc : {"0000000001", "0000000002", "0000000003", "0000000004", "0000000005"})
            serveProfile(QLatin1String(upc), QByteArray("New ") + upc, QTime(13, 0));
        window->RunCollectionQuery(false);
        // Delta is not among the titles refreshed, so finding it current afterwards shows that the
        // position was restored.
        ASSERT_TRUE(dm.qryCollection().locate(QStringLiteral("0000000004")));
    }

    QString countText;
    QStringList details;
    // Runs the whole command with the dialog answered from a handler. The handler must be
    // registered before the trigger, and it copies the dialog's texts into countText and details
    // before its click closes the dialog. The details are appended and not cleared, so a test
    // calls this once.
    void answer(bool yes, bool images)
    {
        whenDialogShows<TfrmDVDRefreshUpdated>([=, this](TfrmDVDRefreshUpdated *d) {
            countText = d->findChild<QLabel *>(QStringLiteral("lblHowMany"))->text();
            auto *list = d->findChild<QListWidget *>(QStringLiteral("lbxDetails"));
            for (int i = 0; i < list->count(); ++i)
                details << list->item(i)->text();
            if (images)
                d->findChild<QCheckBox *>(QStringLiteral("cbxRefreshImages"))->setChecked(true);
            d->findChild<QPushButton *>(yes ? QStringLiteral("btnYes") : QStringLiteral("btnNo"))->click();
        });
        item("mnuOnlineRefreshUpdatedProfiles")->trigger();
    }
};

TEST_F(BulkRefreshTest, OffersTheChangedProfilesAndRefreshesThemOnYes)
{
    answer(true, true);

    EXPECT_EQ(countText, QStringLiteral("There are 2 DVD profile(s) that have changed."));
    EXPECT_EQ(details, (QStringList{"Alpha", "Echo"}));
    EXPECT_EQ(dataRequests(), (QStringList{"0000000001.doi", "0000000005.doi"}));
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000001"))->name(), QStringLiteral("New 0000000001"));
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000002"))->name(), QStringLiteral("Bravo"));
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000003"))->name(), QStringLiteral("Charlie"));
    EXPECT_EQ(Fixtures::readFile(imageFile("0000000005f.jpg")), QByteArray("front of 0000000005"));
    EXPECT_EQ(messages(), QStringList{"DVD profile refresh complete."});
    // One backup covers the whole run, and it holds all five titles and not just the two
    // refreshed.
    EXPECT_EQ(backupsTaken(), QStringList{BackupTrigger::RefreshUpdated + QStringLiteral(": 5")});
    EXPECT_EQ(dm.qryCollection().currentUpc(), QStringLiteral("0000000004"));
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
    EXPECT_FALSE(transport.isVisible());
}

TEST_F(BulkRefreshTest, NoRefreshesNothingAndSaysNothing)
{
    answer(false, false);
    // The two names show that the dialog did come up, without which the empty results below would
    // prove nothing.
    EXPECT_EQ(details.size(), 2);
    EXPECT_TRUE(dataRequests().isEmpty());
    EXPECT_TRUE(backupsTaken().isEmpty());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
}

TEST_F(BulkRefreshTest, AFailedRetrievalEndsTheRefreshWithHowFarItGotAndWhy)
{
    // SetUp has already written this profile, so it is taken away again to make the server answer
    // 404. The mid(1) drops the leading slash of the request path before it is joined to the
    // folder.
    QFile::remove(service.root() + ServiceFolder::path("Data/0000000005.doi").mid(1));
    answer(true, false);
    // Alpha is fetched first and Echo second, so the failure falls after one finished title and
    // the message counts "1 of 2".
    EXPECT_EQ(dataRequests(), (QStringList{"0000000001.doi", "0000000005.doi"}));
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000001"))->name(), QStringLiteral("New 0000000001"))
        << "what was refreshed stays";
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000005"))->name(), QStringLiteral("Echo"));
    EXPECT_EQ(messages(), QStringList{"1 of 2 changed DVD profiles were refreshed.\r"
                                      "The profile of UPC 0000000005 could not be retrieved from QMS.\r"
                                      "The server 127.0.0.1 answered \"404 File not found\" when asked for "
                                      "\"0000000005.doi\"."});
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Error);
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
    EXPECT_FALSE(transport.isVisible());
}

// Clicks the transfer window's Cancel, as the window system delivers a click,
// once the server has been asked for path.
void cancelOnceAsked(TfrmTransport &transport, LoopbackHttpServer &server, const QString &path)
{
    // Lives on the heap because this function returns before the transfer begins; the timer fires
    // later, from the event loop that runs during the transfer. It deletes itself once it has
    // clicked, and transport and server must exist until then.
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &transport, &server, path] {
        // Both conditions are needed: the request shows that the transfer has reached the wanted
        // file, and the click can only land once the window is on screen.
        if (!server.requests().contains(path) || !transport.isVisible())
            return;
        // Stopped before the click, so a further timeout cannot click a second time.
        poll->stop();
        poll->deleteLater();
        auto *cancel = transport.findChild<QPushButton *>(QStringLiteral("btnCancel"));
        // The click is sent to the native window's handle, so the button's centre has to be given
        // in the transfer window's coordinates and Qt finds the button under that point. Calling
        // click() on the button would skip this routing.
        QTest::mouseClick(transport.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          cancel->mapTo(&transport, cancel->rect().center()));
    });
    poll->start();
}

TEST_F(BulkRefreshTest, CancelStopsAtTheCurrentProfileAndKeepsTheOnesRefreshed)
{
    // Silent for longer than the test waits: only Cancel ends this transfer.
    const QString stalled = ServiceFolder::path("Data/0000000005.doi");
    // Has to come before cancelOnceAsked(), which keeps a reference to the server; the one made in
    // SetUp is destroyed here.
    serveAnew(LoopbackHttpServer::Options().stall(stalled, 10));
    // A copy of the whole row, so the comparison after the cancel covers all the fields it
    // compares and not just the name.
    const CollectionRow echo = dm.findCollection(QStringLiteral("0000000005")).value();
    cancelOnceAsked(transport, *server, stalled);

    answer(true, false);

    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000001"))->name(), QStringLiteral("New 0000000001"));
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000005")), echo);
    EXPECT_EQ(messages(), QStringList{"1 of 2 changed DVD profiles were refreshed.\r"
                                      "The refresh was cancelled at UPC 0000000005."});
    // A cancelled transfer must leave neither the finished file nor the ".part" file in the import
    // folder.
    EXPECT_FALSE(QFileInfo::exists(db.home().folders().import + QStringLiteral("0000000005.doi")));
    EXPECT_FALSE(QFileInfo::exists(db.home().folders().import + QStringLiteral("0000000005.doi.part")));
    EXPECT_FALSE(transport.isVisible());
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
}

TEST_F(OnlineMenuWidgetTest, WithNothingChangedTheBulkRefreshSaysSo)
{
    own(QStringLiteral("0000000001"), QStringLiteral("Alpha"));
    // The listed stamp equals the owned one, so nothing counts as changed. The command then ends
    // with a message and needs no dialog handler.
    offer(QStringLiteral("0000000001"), Noon);
    item("mnuOnlineRefreshUpdatedProfiles")->trigger();
    EXPECT_EQ(messages(), QStringList{"All DVD profiles are up to date."});
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Information);
}

TEST_F(OnlineMenuWidgetTest, UpdateTablesMergesWithTheMainWindowDisabledAndShowsTheGeneralPage)
{
    service.tree().writeActors({{{"New", "", "Actor"}}});
    service.tree().writeDirectors({{{"New", "Director"}}});
    service.tree().writeStudios({{"New Studio"}});
    Fixtures::ProfileList list;
    list.entries = {{"0000000001", "One", "1999", 38000.5, 0, 0}};
    service.tree().writeProfileList(list);
    // Moves away from the first page beforehand; otherwise index 0 at the end would not show that
    // the command switched to it.
    window->filterPanel().pcFilter()->setCurrentIndex(2);
    bool disabledDuringTransfer = false;
    // The window is disabled only while the command runs, and that is over when trigger() returns.
    // The state is therefore sampled from a signal raised during the transfer.
    QObject::connect(&transport.httpTransport(), &HttpClient::Connect,
                     [&] { disabledDuringTransfer = !window->isEnabled() && transport.isVisible(); });

    item("mnuOnlineUpdateTables")->trigger();

    EXPECT_EQ(messages(), QStringList{"Update successfull."});
    // The backup is taken even though the collection is empty, hence the count of 0.
    EXPECT_EQ(backupsTaken(), QStringList{BackupTrigger::UpdateTables + QStringLiteral(": 0")});
    EXPECT_TRUE(disabledDuringTransfer);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(transport.isVisible());
    EXPECT_EQ(window->filterPanel().pcFilter()->currentIndex(), 0);
    EXPECT_EQ(dm.onlineListCount(), 1);
    EXPECT_EQ(window->listLastReceived(), seam.clock().now());
    EXPECT_EQ(transport.statusPanelText(1), QStringLiteral("Connected to ") + server->baseAddress().mid(7));
}

// Searches the application's top-level widgets and returns null if there is no notice. A notice
// that is merely hidden would still be found, so a null result means it has been destroyed.
TfrmConnecting *connectingNotice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *notice = qobject_cast<TfrmConnecting *>(w))
            return notice;
    return nullptr;
}

// Two triggers lead to three connections. The first, which resolves the address, has the notice
// up; the others record "none", so the second command goes without a notice from its start.
TEST_F(OnlineMenuWidgetTest, TheConnectingNoticeIsUpOnlyWhileTheFirstOperationResolvesTheAddress)
{
    QStringList seen;
    QObject::connect(&transport.httpTransport(), &HttpClient::Connect, [&] {
        TfrmConnecting *notice = connectingNotice();
        // Records the absence instead of failing, so that the final comparison checks both how
        // many connections were made and which of them had the notice.
        if (!notice) {
            seen << QStringLiteral("none");
            return;
        }
        EXPECT_TRUE(notice->isVisible());
        EXPECT_TRUE(notice->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
        seen << notice->findChild<QLabel *>()->text();
    });

    item("mnuOnlineUpdateTables")->trigger();  // the service holds no tables
    item("mnuOnlineUpdateTables")->trigger();

    EXPECT_EQ(seen, (QStringList{"Connecting to Quillmark Software...", "none", "none"}));
    EXPECT_EQ(connectingNotice(), nullptr);
    EXPECT_EQ(messages(), (QStringList{"Unable to retrieve files from QMS.", "Unable to retrieve files from QMS."}));
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(OnlineMenuWidgetTest, TheWebPageItemsOpenTheMakersPagesAndTheTitleSearch)
{
    // The title search is expected to ask for "Alien+(1999)": the text from the colon on is
    // dropped, the year is added in brackets and the space becomes a plus sign.
    CollectionRow row = CatalogueFixture::title(QStringLiteral("0000000001"), QStringLiteral("Alien: Collector's Edition"), 1999);
    dm.insertCollection(row);
    window->RunCollectionQuery(false);

    item("mnuOnlineQMSWebMainSite")->trigger();
    item("mnuOnlineQMSWebMovaraPage")->trigger();
    item("mnuOnlineQMSWebSubmitBugEnh")->trigger();
    item("mnuOnlineOtherIMDBThis")->trigger();

    QStringList opened;
    for (const QUrl &u : seam.opener().opened)
        opened << QString::fromLatin1(u.toEncoded());
    EXPECT_EQ(opened, (QStringList{"http://maker.example/", "http://maker.example/movara/index.shtml",
                                   "http://maker.example/movara/beta/request.shtml",
                                   "http://movies.example/Title?Alien+(1999)"}));
    EXPECT_TRUE(server->requests().isEmpty()) << "web pages do not resolve the service address";
}

// Starts from a collection holding one hand-entered title, MANUAL0001, which the service has no
// profile for, and a listing of two titles that it does have. Whether MANUAL0001 is still there
// afterwards tells if the collection was emptied.
class ListingRefreshTest : public OnlineMenuWidgetTest
{
protected:
    // Initialised from db, which is possible because the base fixture's members are constructed
    // before this one.
    QString file = db.home().file(QStringLiteral("EXPORT/list.dcl"));

    void SetUp() override
    {
        OnlineMenuWidgetTest::SetUp();
        db.addTitle(QStringLiteral("MANUAL0001"), QStringLiteral("Typed In"));
        serveProfile(QStringLiteral("0000000001"), "Alpha", Noon);
        serveProfile(QStringLiteral("0000000002"), "Bravo", Noon);
        writeListing(1);
        window->RunCollectionQuery(false);
    }
    void writeListing(qint32 format)
    {
        Fixtures::ListingFile listing;
        listing.format = format;
        // The values after the UPC that the tests check are the current borrower, the last
        // borrower, the collection number and the review ID. 0000000002 stands first on purpose:
        // requests follow the listing's order, while upcs() sorts by name and gives 0000000001
        // first.
        listing.entries = {{"0000000002", "Carol", "Dave", 7, 4, 0, 0}, {"0000000001", "", "Erin", 3, 0, 0, 0}};
        Fixtures::writeExchangeFile(file, listing.fieldStream());
    }
    void importAndRefresh() { item("mnuListingImportCollectionListingRefresh")->trigger(); }
    // Replaces the listing written in SetUp and leaves the format at the default of ListingFile.
    void writeListing(const QList<Fixtures::ListingEntry> &entries)
    {
        Fixtures::ListingFile listing;
        listing.entries = entries;
        Fixtures::writeExchangeFile(file, listing.fieldStream());
    }
    // Reads the catalogue directly, in order of name and not of UPC, so the result does not depend
    // on what the window shows.
    QStringList upcs()
    {
        QStringList u;
        dm.forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &r) { u << r.upc(); });
        return u;
    }
};

const QString Warning = QStringLiteral(
    "Warning!  If you have entered titles manually, this option may erase them!\rContinue?");

// The warning comes before the file dialog and before the backup, so a No leaves no trace at all.
TEST_F(ListingRefreshTest, NoToTheWarningChangesNothingAndOpensNoDialog)
{
    seam.prompter().answerNo();
    importAndRefresh();
    EXPECT_EQ(messages(), QStringList{Warning});
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Warning);
    EXPECT_EQ(seam.prompter().shown()[0].defaultAnswer, MessageAnswer::No) << "Return must not empty the collection";
    EXPECT_TRUE(seam.prompter().fileRequests().empty());
    EXPECT_TRUE(backupsTaken().isEmpty());
    EXPECT_EQ(upcs(), QStringList{"MANUAL0001"});
}

TEST_F(ListingRefreshTest, RebuildsTheCollectionFromTheServiceWithThePersonalData)
{
    // Queued in advance: the Yes is for the warning and the file is for the dialog that follows
    // it.
    seam.prompter().answerYes();
    seam.prompter().answerFile(file);
    importAndRefresh();

    EXPECT_EQ(messages(), (QStringList{Warning, "Import complete."}));
    EXPECT_EQ(upcs(), (QStringList{"0000000001", "0000000002"}));
    // The count of 1 is MANUAL0001, so the backup was made before the collection was emptied.
    // Being absent from the listing, that title is not in the rebuilt collection.
    EXPECT_EQ(backupsTaken(), QStringList{BackupTrigger::ListingImportRefresh + QStringLiteral(": 1")});
    const CollectionRow bravo = dm.findCollection(QStringLiteral("0000000002")).value();
    EXPECT_EQ(bravo.name(), QStringLiteral("Bravo"));
    EXPECT_EQ(bravo.text(Col::LOANED_TO), QStringLiteral("Carol"));
    EXPECT_EQ(bravo.text(Col::LOANED_TO_LAST), QStringLiteral("Dave"));
    EXPECT_EQ(bravo.integer(Col::COLLECTION_NUMBER), 7);
    EXPECT_EQ(bravo.integer(Col::REVIEW_ID), 4);
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000001"))->integer(Col::COLLECTION_NUMBER), 3);
    EXPECT_EQ(Fixtures::readFile(imageFile("0000000001f.jpg")), QByteArray("front of 0000000001"));
    EXPECT_EQ(dataRequests(), (QStringList{"0000000002.doi", "0000000001.doi"}));
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblTotalDVDs"))->text(), QStringLiteral("2"));
}

TEST_F(ListingRefreshTest, AListingOfALaterFormatIsRefusedBeforeTheCollectionIsEmptied)
{
    // Overwrites the format 1 listing from SetUp with the same entries under format 2. The refusal
    // comes after the file is chosen and before any request to the server.
    writeListing(2);
    seam.prompter().answerYes();
    seam.prompter().answerFile(file);
    importAndRefresh();

    EXPECT_EQ(messages(), (QStringList{Warning, ExchangeFormat::NewerFormatMessage}));
    EXPECT_EQ(upcs(), QStringList{"MANUAL0001"});
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(ListingRefreshTest, ADamagedListingIsRefusedBeforeTheCollectionIsEmptied)
{
    QByteArray bytes = Fixtures::readFile(file);
    // XOR with a value other than zero is certain to change the byte, whatever it was, and the
    // file keeps its length.
    bytes[bytes.size() - 2] = char(bytes[bytes.size() - 2] ^ 0x33);
    Fixtures::writeFile(file, bytes);
    seam.prompter().answerYes();
    seam.prompter().answerFile(file);

    // Unlike the newer format, damage is reported by an exception that leaves the command. The
    // display must be enabled again on that path too, as checked below.
    EXPECT_THROW(importAndRefresh(), MovaraError);
    EXPECT_EQ(upcs(), QStringList{"MANUAL0001"});
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
}

TEST_F(ListingRefreshTest, AnEntryTheServiceHasNoProfileForIsPassedOverAndTheEndSaysSo)
{
    // One's own export: the DVD entered by hand is on the service nowhere.
    writeListing({{"0000000002", "Carol", "Dave", 7, 4, 0, 0},
                  {"MANUAL0001", "Frank", "", 9, 0, 0, 0},
                  {"0000000001", "", "Erin", 3, 0, 0, 0}});
    seam.prompter().answerYes();
    seam.prompter().answerFile(file);
    importAndRefresh();

    EXPECT_EQ(upcs(), (QStringList{"0000000001", "0000000002"})) << "the import went on after the hand-entered DVD";
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000001"))->integer(Col::COLLECTION_NUMBER), 3);
    EXPECT_EQ(messages(), (QStringList{Warning, "2 of 3 DVDs were restored from QMS.\rNot restored: MANUAL0001.\r"
                                                + ListingRefresh::UndoByBackupText}));
    EXPECT_EQ(backupsTaken(), QStringList{BackupTrigger::ListingImportRefresh + QStringLiteral(": 1")})
        << "the backup the message names holds the collection before the import";
    // Prompt 0 is the opening warning, so the closing report is number 1. Skipped titles make it a
    // Warning, whereas an import that was broken off ends with an Error.
    EXPECT_EQ(seam.prompter().shown()[1].kind, MessageKind::Warning);
    EXPECT_TRUE(seam.prompter().shown()[1].details.startsWith(
        "MANUAL0001: The server 127.0.0.1 answered \"404 File not found\" when asked for \"MANUAL0001.doi\"."));
    EXPECT_EQ(dataRequests(), (QStringList{"0000000002.doi", "MANUAL0001.doi", "0000000001.doi"}));
    EXPECT_FALSE(transport.isVisible());
}

// Sets the two kinds of failure side by side. The 404 for MANUAL0001 is passed over, but the lost
// connection at 0000000001 ends the run. With 0000000002 restored, the other three of the four are
// named, including 0000000003, which was never requested.
TEST_F(ListingRefreshTest, AConnectionFailureStopsTheImportAndListsEveryUpcNotRestored)
{
    const QString dropped = ServiceFolder::path("Data/0000000001.doi");
    serveAnew(LoopbackHttpServer::Options().drop(dropped, 100));
    // Charlie is on the service, so its absence afterwards comes from the import having stopped
    // and not from a missing profile.
    serveProfile(QStringLiteral("0000000003"), "Charlie", Noon);
    writeListing({{"0000000002", "Carol", "Dave", 7, 4, 0, 0},
                  {"MANUAL0001", "Frank", "", 9, 0, 0, 0},
                  {"0000000001", "", "Erin", 3, 0, 0, 0},
                  {"0000000003", "", "", 0, 0, 0, 0}});
    seam.prompter().answerYes();
    seam.prompter().answerFile(file);
    importAndRefresh();

    EXPECT_EQ(upcs(), QStringList{"0000000002"});
    EXPECT_EQ(dm.findCollection(QStringLiteral("0000000002"))->text(Col::LOANED_TO), QStringLiteral("Carol"));
    EXPECT_EQ(messages(), (QStringList{Warning, "1 of 4 DVDs were restored from QMS.\r"
                                                "Not restored: MANUAL0001, 0000000001, 0000000003.\r"
                                                "The import stopped at UPC 0000000001: The connection to 127.0.0.1 "
                                                "was lost while the file was received.\r"
                                                + ListingRefresh::UndoByBackupText}));
    EXPECT_EQ(seam.prompter().shown()[1].kind, MessageKind::Error);
    EXPECT_EQ(dataRequests(), (QStringList{"0000000002.doi", "MANUAL0001.doi", "0000000001.doi"}))
        << "nothing is asked for after the failure";
    EXPECT_FALSE(transport.isVisible());
    EXPECT_TRUE(dm.ProfileDisplayEnabled);
}

TEST_F(ListingRefreshTest, TheCurrentDvdsCoversAreShownAfreshAfterTheImport)
{
    db.addTitle(QStringLiteral("0000000001"), QStringLiteral("Alpha"));
    window->RunCollectionQuery(false);
    // The same title has to be current before and after the import. With a different UPC the
    // covers would change anyway, and the reload flag checked at the end would show nothing.
    ASSERT_EQ(dm.qryCollection().currentUpc(), QStringLiteral("0000000001"));
    writeListing({{"0000000001", "", "", 0, 0, 0, 0}});
    // Installed after the query above, so the signals it records come from the import.
    QSignalSpy handedOver(window.get(), &TfrmMain::coverImagesHandedOver);
    seam.prompter().answerYes();
    seam.prompter().answerFile(file);

    importAndRefresh();

    ASSERT_EQ(dm.qryCollection().currentUpc(), QStringLiteral("0000000001"));
    ASSERT_FALSE(handedOver.isEmpty());
    EXPECT_TRUE(handedOver.last().at(0).toString().endsWith(QStringLiteral("0000000001")));
    EXPECT_TRUE(handedOver.last().at(1).toBool()) << "the covers that came anew are loaded, though the UPC is the same";
}

} // namespace
