// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// A profile service run the way the README tells: a catalogue published as
// a service tree, served by a real HTTP server, read by other installations
// through the program's own online code, and fed by a contribution that the
// program mails to a real SMTP server delivering into a Maildir.
#include "LoopbackSmtpServer.h"
#include "OnlineTestSupport.h"
#include "formats/ImageBundle.h"
#include "formats/ProfileContent.h"
#include "formats/ProfileFileReader.h"
#include "formats/ProfileFileWriter.h"
#include "images/CoverScaling.h"
#include "images/JpegEncoder.h"
#include "online/ChangedProfiles.h"
#include "online/Contribution.h"
#include "online/ContributionInbox.h"
#include "online/OnlineProfiles.h"
#include "online/ProfileChanges.h"
#include "online/ServicePublisher.h"

#include <QImage>

namespace {

// Profiles are numbered from 1 to this value. The test addresses 3 and 4 directly, so it must be
// at least 4, and fixtureProfile() puts the number into a one-digit place of a time, so it must
// not exceed 9.
constexpr int Profiles = 6;

// Gives ten-digit numbers that differ in the last digit: profile 3 is "2000000003". The sum stays
// below the 32-bit limit of 2147483647.
QByteArray upcOf(int i) { return QByteArray::number(2000000000 + i); }

// A full profile as the fixture writer describes it, carrying the lock mark
// the service publishes, so that the published files say the same.
Fixtures::ProfileFile fixtureProfile(int i)
{
    Fixtures::ProfileFile p;
    p.upc = upcOf(i);
    // Values that contain i tell the profiles apart. For i = 3, tag 1 is "Service Title 3", tag 2
    // is "1993" and tag 5 is 1 + 3 % 4 = 4.
    p.set(1, "Service Title " + QByteArray::number(i)).set(2, QByteArray::number(1990 + i)).set(3, "3/15/2000");
    p.set(4, "101").set(5, QByteArray::number(1 + i % 4)).set(10, "7").set(11, "17").set(12, "0").set(14, "1");
    p.set(15, "Founding Contributor").set(16, "http://founder.example/").set(19, "2.35").set(20, "1");
    // Every third flag is False, and the pattern shifts with i: for i = 1, tag 23 gives 24 % 3 = 0
    // and is False, while 21 and 22 are True. Tag 34 is the exception and carries text in every
    // profile.
    for (quint16 tag = 21; tag <= 40; ++tag)
        p.set(tag, tag == 34 ? QByteArray("Isolated score") : (tag + i) % 3 ? QByteArray("True") : QByteArray("False"));
    // The line break inside the value checks that text of several lines survives publishing and
    // fetching.
    p.set(44, "Overview of profile " + QByteArray::number(i) + ".\r\nSecond line.");
    // The digit follows a fixed zero: i = 3 gives "12:03:00 PM".
    p.set(46, "6/1/2005").set(47, "12:0" + QByteArray::number(i) + ":00 PM");
    p.set(48, QByteArray::number(ProfileLock::LockedMark));
    // Eight rounds of tags 41 to 43, of which the first two carry values and the other six are
    // empty.
    for (int n = 1; n <= 8; ++n)
        p.set(41, n <= 2 ? QByteArray::number(n) : QByteArray()).set(42, n <= 2 ? "1" : "").set(43, n <= 2 ? "2" : "");
    // Odd profiles have a text in tag 7, with an ampersand in it, and even ones leave it empty, so
    // both cases make the whole trip.
    p.set(6, "Ninefold Pictures").set(7, i % 2 ? "Gull & Anchor" : "").set(8, "");
    p.set(9, "Ines\"Lindqvist");
    // Quotes divide the parts of an entry. The second entry leaves its first two parts empty, so
    // that missing parts are covered too.
    p.set(45, "Oriel\"Rose\"Thistlewood\"Lead " + QByteArray::number(i)).set(45, "\"\"Solo\"Friend");
    return p;
}

// Makes a plain cover whose hue depends on profile and side. Profile 3 has hue 120 in front and
// 120 + 180 = 300 on the back; profile 6 wraps round on the back, (240 + 180) % 360 = 60. All
// twelve hues differ, so a swapped cover would be noticed.
QByteArray scan(int i, int side)
{
    QImage image(720, 1020, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((40 * i + 180 * side) % 360, 160, 200));
    return encodeJpeg(image, 90);
}

// One installation: a catalogue, a settings file and the online code over
// a real HTTP client, pointed at the service.
struct Installation
{
    // Declared in the order of dependence: the host needs the catalogue, locations needs the host,
    // and profiles needs both. They are destroyed the other way round.
    CatalogueFixture db;
    TestOnlineHost host{db};
    std::unique_ptr<ServiceLocations> locations;
    std::unique_ptr<OnlineProfiles> profiles;

    explicit Installation(const QString &base)
    {
        // The address is set before the online objects are made, so they never see the setting's
        // previous value.
        host.mutableSettings().installation.serviceBaseAddress = base;
        locations = std::make_unique<ServiceLocations>(host);
        profiles = std::make_unique<OnlineProfiles>(host, *locations);
    }
    TDataMod &dm() { return db.dataMod(); }
    // A profile that is not in the catalogue yields the content of an empty row instead of reading
    // an empty optional, so a failed fetch shows up as a difference in the comparison.
    ProfileContent content(const QByteArray &upc)
    {
        return ProfileNames(dm()).contentOf(dm().findCollection(QString::fromLatin1(upc)).value_or(CollectionRow()));
    }
};

// SetUp() imports the numbered profiles into the service's catalogue, lays their covers beside
// them and publishes the result into out, which the server serves. Later calls of publish() write
// into the same folder, so installations see a change without a restart. The member order counts:
// server needs out, base needs server, and serviceFolders needs service.
class OwnServiceEndToEndTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture service;
    QTemporaryDir out;
    std::unique_ptr<LoopbackHttpServer> server = std::make_unique<LoopbackHttpServer>(out.path());
    // Installations read from the "current/" folder below the server's root, not from the root
    // itself.
    QString base = server->baseAddress() + QStringLiteral("current/");
    AppFolders serviceFolders = service.home().folders();

    void SetUp() override
    {
        // Fixes the program's time before anything is imported or published; the test moves it on
        // a day when the contribution is accepted.
        seam.clock().set(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
        serviceFolders.createWorkingFolders();
        for (int i = 1; i <= Profiles; ++i) {
            // One file name serves all rounds; each profile is imported before the next is
            // written.
            const QString file = serviceFolders.import + QStringLiteral("p.doi");
            Fixtures::writeExchangeFile(file, fixtureProfile(i).fieldStream());
            // A fatal failure here ends SetUp(), and the test body is then not run on a
            // half-filled catalogue.
            ASSERT_TRUE(ImportProfileFile(file, service.dataMod()));
            Fixtures::writeFile(frontCoverPath(serviceFolders.images, QString::fromLatin1(upcOf(i))), scan(i, 0));
            Fixtures::writeFile(backCoverPath(serviceFolders.images, QString::fromLatin1(upcOf(i))), scan(i, 1));
        }
        publish();
    }

    // Can be called again after a change in the catalogue. The report counts the profiles that
    // were written, which the test uses to see that unchanged ones are left alone.
    PublishReport publish()
    {
        return ServicePublisher(service.dataMod(), serviceFolders).publish(PublishRequest{out.path(), base, 2});
    }
    // The UPC must be in the service's catalogue, since the lookup is dereferenced without a
    // check.
    ProfileContent serviceContent(const QByteArray &upc)
    {
        return ProfileNames(service.dataMod()).contentOf(*service.dataMod().findCollection(QString::fromLatin1(upc)));
    }
    // Lists the UPCs that the refresh rule finds changed. The test loads the online list before it
    // relies on a new result.
    static QStringList changedUpcs(TDataMod &dm)
    {
        QStringList upcs;
        for (const ChangedProfiles::Changed &c : ChangedProfiles::find(dm))
            upcs << c.upc;
        return upcs;
    }
};

TEST_F(OwnServiceEndToEndTest, InstallationsFetchEveryProfileAndCoverRefreshChangesAndReceiveAContribution)
{
    // A second installation pointed at the service.
    Installation user(base);
    ASSERT_TRUE(user.profiles->RefreshOnlineList());
    EXPECT_EQ(user.dm().onlineListCount(), Profiles);
    for (int i = 1; i <= Profiles; ++i) {
        // Profiles 1 to 5 are fetched with setting 0 and the last with setting 2, so one loop
        // covers both the low and the high images.
        user.host.mutableSettings().imageQuality = i == Profiles ? 2 : 0;
        ASSERT_TRUE(user.profiles->RetrieveProfile(QString::fromLatin1(upcOf(i)), true)) << i;
        EXPECT_EQ(ProfileChanges::between(serviceContent(upcOf(i)), user.content(upcOf(i))), QStringList()) << i;
        const QString upc = QString::fromLatin1(upcOf(i));
        const QByteArray front = Fixtures::readFile(frontCoverPath(user.host.folders().images, upc));
        const QByteArray scanned = Fixtures::readFile(frontCoverPath(serviceFolders.images, upc));
        // Compares bytes, not pictures. The high image must be the scan itself; the low one must
        // equal a fresh scaling of the same scan, which works because equal input gives equal JPEG
        // bytes.
        EXPECT_EQ(front, i == Profiles ? scanned : *CoverScaling::scaledJpeg(scanned, CoverScaling::Low)) << i;
        EXPECT_EQ(ProfileLock::stateOf(*user.dm().findCollection(upc)), ProfileLockState::Locked);
    }
    // The redirect file is the very first address asked for, ahead of the list.
    EXPECT_EQ(user.host.recorder().urls().first(), base + QStringLiteral("AppData/Movara/Beta/redirect.qms"));
    // The starting point for the next step: with nothing changed yet, whatever is found later
    // comes from the edit below.
    EXPECT_TRUE(changedUpcs(user.dm()).isEmpty());

    // The service changes one profile: the bulk refresh rule finds it alone.
    CollectionRow changed = *service.dataMod().findCollection(QString::fromLatin1(upcOf(3)));
    changed.setText(Col::NAME, QStringLiteral("Service Title 3: Restored"));
    changed.setDate(Col::TIMESTAMP_D, QDate(2024, 5, 1));
    service.dataMod().storeCollection(changed);
    // The other five profiles are unchanged and must not be written again.
    EXPECT_EQ(publish().profilesWritten, 1);
    ASSERT_TRUE(user.profiles->RefreshOnlineList());
    EXPECT_EQ(changedUpcs(user.dm()), QStringList{QString::fromLatin1(upcOf(3))});
    ASSERT_TRUE(user.profiles->RefreshProfile(QString::fromLatin1(upcOf(3)), false));
    EXPECT_EQ(user.dm().findCollection(QString::fromLatin1(upcOf(3)))->name(), QStringLiteral("Service Title 3: Restored"));

    // A third installation holds profile 4 as the service first gave it.
    Installation third(base);
    // Fetched before the contribution is made, so this installation holds an outdated copy that
    // the last steps can refresh.
    ASSERT_TRUE(third.profiles->RetrieveProfile(QString::fromLatin1(upcOf(4)), true));

    // The user unlocks profile 4, corrects it and contributes it through the
    // program's mail code; a real SMTP server delivers it into a Maildir.
    QTemporaryDir maildir;
    LoopbackSmtpServer::Options mailOptions;
    mailOptions.maildir = maildir.path();
    LoopbackSmtpServer smtp(mailOptions);
    // A reference to the live settings, so the lines below take effect for the sending without
    // being stored.
    AppSettings &settings = user.host.mutableSettings();
    settings.mailServer = QStringLiteral("127.0.0.1");
    // The port comes from the running server, so that server has to be started first.
    settings.installation.mailPort = smtp.port();
    settings.installation.contributionMailbox = QStringLiteral("contributions@service.example");
    settings.installation.senderAddress = QStringLiteral("movara@user.example");
    const QString upc4 = QString::fromLatin1(upcOf(4));
    // A copy of the row; the edits reach the catalogue only through storeCollection().
    CollectionRow mine = *user.dm().findCollection(upc4);
    mine.setInteger(Col::CRC, ProfileLock::UnlockedMark);
    mine.setText(Col::OVERVIEW, QStringLiteral("A corrected overview."));
    user.dm().storeCollection(mine);
    // The contribution file is written from the data module and gets no row as an argument. The
    // query is therefore reopened to show the stored edit and then placed on profile 4.
    user.dm().reopenCollectionQuery();
    ASSERT_TRUE(user.dm().qryCollection().locate(upc4));
    const QString ddf = Contribution::contributionFilePath(user.host.folders(), upc4);
    // Must come before the sending, which is given only the path of this file.
    WriteContributionFile(ddf, true, user.dm(),
                          ContributionSource{QStringLiteral("Pat Keeper"), QStringLiteral("http://pat.example/"),
                                             user.host.folders().images});
    Contribution::SendContribution(user.host, settings.installation.contributionMailbox, ddf, QStringLiteral("Fixed it."),
                                   mine.name());
    // A Maildir holds newly delivered mails in its "new" folder, one file each, so one file means
    // one complete delivery.
    ASSERT_EQ(QDir(maildir.filePath(QStringLiteral("new"))).entryList(QDir::Files).size(), 1);

    // Moved on before the inbox runs, so that a time taken from the clock on acceptance is later
    // than the first publication.
    seam.clock().set(QDateTime(QDate(2024, 5, 2), QTime(10, 0)));
    const auto outcomes = ContributionInbox(service.dataMod(), serviceFolders, maildir.path()).acceptAll(false);
    // Checked fatally because the next lines read the first element.
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(outcomes[0].result.taken) << outcomes[0].result.reason.toStdString();
    EXPECT_EQ(publish().profilesWritten, 1);

    ASSERT_TRUE(third.profiles->RefreshOnlineList());
    // Profile 3 has changed at the service as well, but this installation never fetched it, so
    // only profile 4 is due.
    EXPECT_EQ(changedUpcs(third.dm()), QStringList{upc4});
    ASSERT_TRUE(third.profiles->RefreshProfile(upc4, true));
    const CollectionRow refreshed = *third.dm().findCollection(upc4);
    EXPECT_EQ(refreshed.text(Col::OVERVIEW), QStringLiteral("A corrected overview."));
    // The contributor's name and link come from the contribution and replace the founding
    // contributor of the fixture.
    EXPECT_EQ(refreshed.text(Col::CONTRIBUTOR), QStringLiteral("Pat Keeper"));
    EXPECT_EQ(refreshed.text(Col::CONTRIBUTOR_LINK), QStringLiteral("http://pat.example/"));
    // The contributor's copy was unlocked, yet what the service gives out carries the lock again.
    EXPECT_EQ(ProfileLock::stateOf(refreshed), ProfileLockState::Locked);
    EXPECT_EQ(ProfileChanges::between(serviceContent(upcOf(4)), third.content(upcOf(4))), QStringList());
}

} // namespace
