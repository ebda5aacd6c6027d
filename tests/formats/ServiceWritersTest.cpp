// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The program's own writers of the service's files, checked against the
// independent fixture writers and read back by the program's readers.
#include "CatalogueFixture.h"
#include "FieldStreamBuilder.h"
#include "FormatsTestSupport.h"
#include "ScriptedSeam.h"
#include "database/TDataMod.h"
#include "formats/ContributionFileReader.h"
#include "formats/ExchangeDateTime.h"
#include "formats/ExchangeFormat.h"
#include "formats/ExchangeWriter.h"
#include "formats/ImageBundle.h"
#include "formats/ProfileContent.h"
#include "formats/ProfileFileReader.h"
#include "formats/ProfileFileWriter.h"
#include "formats/ServiceFile.h"
#include "formats/ServiceListWriter.h"
#include "formats/ServiceLists.h"
#include "formats/TransferProgress.h"
#include "settings/SettingsStore.h"

#include <QDir>

namespace {

// Writes each kind of service file into the fixture's folder, compares its field stream with the
// one a fixture struct produces, and passes files on to the readers to see the content arrive in a
// catalogue. Comparing streams keeps the outer packing out of the comparison. The contribution
// tests go the other way: a file is split into a profile file and two covers, and a refused one
// must leave none of the three. NoProgress is there because the readers need a progress receiver,
// while these tests do not look at the steps.
class NoProgress final : public ITransferProgress
{
public:
    void BeginTask(const QString &) override {}
    void SetTaskProgress(quint8) override {}
    void SetTotalProgress(quint8) override {}
};

class ServiceWritersTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    QString folder = db.home().path();
    NoProgress progress;

    // The name is appended without a separator, here and throughout the tests, so folder has to
    // end with one.
    QByteArray stream(const QString &name) { return Fixtures::fieldStreamOf(fileBytes(folder + name)); }
};

// Each title gets the same date and time, 2005-06-01 12:30, so a test can work out the expected
// stamp on its own. The three genre slots are set separately because a rule may have to look at
// each of them.
CollectionRow listed(const QString &upc, int mpaa, std::array<int, 3> genres, int year = 1999)
{
    CollectionRow r = CatalogueFixture::title(upc, QStringLiteral("Title ") + upc, year);
    r.setInteger(Col::MPAA_ID, mpaa);
    r.setInteger(Col::GENRE_ID1, genres[0]);
    r.setInteger(Col::GENRE_ID2, genres[1]);
    r.setInteger(Col::GENRE_ID3, genres[2]);
    r.setDate(Col::TIMESTAMP_D, QDate(2005, 6, 1));
    r.setTime(Col::TIMESTAMP_T, QTime(12, 30));
    return r;
}

TEST_F(ServiceWritersTest, TheProfileListIsTheFieldStreamTheFixtureWriterMakes)
{
    // The second title has year 0 and genre 3 in its last slot. In the expected list that becomes
    // an empty year text and an adult byte of 1, while genre 7 gives 0.
    std::vector<ProfileListItem> items{ProfileListItem::of(listed(QStringLiteral("1111111111"), 2, {7, 0, 0})),
                                       ProfileListItem::of(listed(QStringLiteral("2222222222"), 5, {0, 0, 3}, 0))};
    // The two columns of the row travel as a single number, the reverse of what the list reader
    // does.
    const double stamp = ExchangeDateTime::fromDateAndTime(QDate(2005, 6, 1), QTime(12, 30));
    WriteProfileList(folder + QStringLiteral("dvds.dod"), items, 45000.25);
    const Fixtures::ProfileList expected{
        1, 45000.25, {{"1111111111", "Title 1111111111", "1999", stamp, 2, 0}, {"2222222222", "Title 2222222222", "", stamp, 5, 1}}, {}};
    // Compared as hexadecimal text, so a failure prints bytes that can be read side by side.
    EXPECT_EQ(stream(QStringLiteral("dvds.dod")).toHex(), expected.fieldStream().toHex());
    EXPECT_TRUE(IsServiceFile(folder + QStringLiteral("dvds.dod")));
}

TEST_F(ServiceWritersTest, AFileWrittenWithoutWaitingForTheDiskIsTheSameFileReadableByOthers)
{
    const std::vector<ProfileListItem> items{ProfileListItem::of(listed(QStringLiteral("1111111111"), 2, {7, 0, 0}))};
    QDir().mkpath(folder + QStringLiteral("deferred"));
    WriteProfileList(folder + QStringLiteral("dvds.dod"), items, 1.5);
    // Deferring may change only when the data reaches the disk. Content, permissions and file name
    // must come out as they do without it.
    WriteProfileList(folder + QStringLiteral("deferred/dvds.dod"), items, 1.5, FileSync::Deferred);
    EXPECT_EQ(fileBytes(folder + QStringLiteral("deferred/dvds.dod")), fileBytes(folder + QStringLiteral("dvds.dod")));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("deferred/dvds.dod")).permissions() & QFileDevice::ReadOther);
    // The listing must show the final name alone; a temporary file left beside it would appear
    // here.
    EXPECT_EQ(QDir(folder + QStringLiteral("deferred")).entryList(QDir::Files), QStringList{QStringLiteral("dvds.dod")});

    ExchangeWriter writer;
    writer.BeginExchangeFile(folder + QStringLiteral("deferred/abandoned.doi"), FileSync::Deferred);
    writer.WriteInteger(1);
    // Giving up after some fields were written must remove what was begun, so the folder still
    // holds just the earlier file.
    writer.AbandonExchangeFile();
    EXPECT_EQ(QDir(folder + QStringLiteral("deferred")).entryList(QDir::Files), QStringList{QStringLiteral("dvds.dod")});
}

struct AdultCase
{
    // Used as the test's name, which GoogleTest restricts to letters and digits.
    const char *name;
    int mpaa;
    std::array<int, 3> genres;
    OnlineListRules rules;
    // Speaks of the title under test only; the second title in the list is expected to stay in
    // each case.
    bool leftOut;
};

class AdultFieldsTest : public ServiceWritersTest, public ::testing::WithParamInterface<AdultCase>
{
};

// The list carries what an installation's adult rules look at, so they leave
// out the same titles whether they ask by rating or by genre.
TEST_P(AdultFieldsTest, AnInstallationsAdultRulesLeaveOutWhatTheyShould)
{
    const AdultCase &c = GetParam();
    // The second title is the control, with rating 1 and genre 7. Without it a reader that dropped
    // everything would pass the cases that expect a title to be left out.
    WriteProfileList(folder + QStringLiteral("dvds.dod"),
                     {ProfileListItem::of(listed(QStringLiteral("3333333333"), c.mpaa, c.genres)),
                      ProfileListItem::of(listed(QStringLiteral("4444444444"), 1, {7, 0, 0}))},
                     0);
    const auto settings = SettingsStore::openIni(db.home().settingsFile());
    ASSERT_TRUE(ProcessProfileList(folder + QStringLiteral("dvds.dod"), dm, c.rules, progress, *settings));
    EXPECT_EQ(dm.findOnlineList(QStringLiteral("3333333333")).has_value(), !c.leftOut);
    EXPECT_TRUE(dm.findOnlineList(QStringLiteral("4444444444")).has_value());
}

// Genre 3 counts in the first slot as well as the third, but only while the genre flag is set:
// with {true, 4, false} and rating 1 the title stays. Level 2 leaves out rating 5 and keeps 7.
// With hiding off the title stays even though rating, level and genre would all speak against it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdultFieldsTest,
    ::testing::Values(AdultCase{"AdultGenreThirdByGenre", 1, {7, 0, 3}, {true, 0, true}, true},
                      AdultCase{"AdultGenreFirstByGenre", 1, {3, 0, 0}, {true, 0, true}, true},
                      AdultCase{"AdultGenreWithoutTheGenreRule", 1, {3, 0, 0}, {true, 4, false}, false},
                      AdultCase{"NC17ByRating", 5, {7, 0, 0}, {true, 2, false}, true},
                      AdultCase{"NotRatedTakenAtLevelTwo", 7, {7, 0, 0}, {true, 2, false}, false},
                      AdultCase{"NothingLeftOutWithHidingOff", 6, {3, 3, 3}, {false, 4, true}, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ServiceWritersTest, NameTablesMatchTheFixtureWriterAndReadBackIntoAFreshCatalogue)
{
    // The second actor has a last name only, with a letter outside ASCII, so empty parts and the
    // encoding are both tried.
    WriteActorTable(folder + QStringLiteral("actors.dod"),
                    {ActorRow{1, QStringLiteral("Ann"), QStringLiteral("B."), QStringLiteral("Carr"), {}},
                     ActorRow{2, QString(), QString(), QStringLiteral(u"Zoë"), {}}});
    WriteDirectorTable(folder + QStringLiteral("directors.dod"),
                       {DirectorRow{1, QStringLiteral("Dan"), QStringLiteral("Eel"), {}}});
    WriteStudioTable(folder + QStringLiteral("studios.dod"), {StudioRow{1, QStringLiteral("Fox & Hound")}});
    // The expected streams hold names and no ids: the ids of the written rows do not travel, and
    // the reading catalogue gives its own. The accented letter takes a single byte, \xeb.
    EXPECT_EQ(stream(QStringLiteral("actors.dod")), (Fixtures::ActorTable{{{"Ann", "B.", "Carr"}, {"", "", "Zo\xeb"}}}.fieldStream()));
    EXPECT_EQ(stream(QStringLiteral("directors.dod")), (Fixtures::DirectorTable{{{"Dan", "Eel"}}}.fieldStream()));
    EXPECT_EQ(stream(QStringLiteral("studios.dod")), (Fixtures::StudioTable{{"Fox & Hound"}}.fieldStream()));

    ProcessActorTable(folder + QStringLiteral("actors.dod"), dm, progress);
    ProcessStudioTable(folder + QStringLiteral("studios.dod"), dm, progress);
    // The exact lookup shows that both empty parts and the accent came back unchanged.
    EXPECT_TRUE(dm.findActorIdExact(QString(), QString(), QStringLiteral(u"Zoë")).has_value());
    EXPECT_TRUE(dm.findStudioId(QStringLiteral("Fox & Hound")).has_value());
}

TEST_F(ServiceWritersTest, RedirectFileAndBundleMatchTheFixtureWriterAndReadBack)
{
    const QString redirect = folder + QStringLiteral("redirect.qms");
    WriteRedirectFile(redirect, {QStringLiteral("http://mirror.example/svc/")});
    EXPECT_EQ(stream(QStringLiteral("redirect.qms")), (Fixtures::RedirectFile{{"http://mirror.example/svc/"}}.fieldStream()));
    EXPECT_EQ(ReadRedirectFile(redirect), QStringList{QStringLiteral("http://mirror.example/svc/")});
    // Written over the file from before, which has to be replaced entirely; the old address must
    // not be read again.
    WriteRedirectFile(redirect, {});
    EXPECT_TRUE(ReadRedirectFile(redirect).isEmpty());

    const QByteArray front(20000, 'f');
    // The back cover is empty, and the bundle still has to carry it as a part of its own.
    WriteImageBundle(folder + QStringLiteral("0123456789.dos"), front, QByteArray());
    EXPECT_EQ(stream(QStringLiteral("0123456789.dos")), (Fixtures::ImageBundle{front, {}}.fieldStream()));
    // Creates the images folder, which is the target of the unpacking below.
    db.home().folders().createWorkingFolders();
    // The bundle is found by folder and UPC, so the file written above has to be named after the
    // UPC.
    UnpackImageBundle(folder, QStringLiteral("0123456789"), db.home().folders().images);
    EXPECT_EQ(fileBytes(frontCoverPath(db.home().folders().images, QStringLiteral("0123456789"))), front);
    EXPECT_EQ(QFileInfo(backCoverPath(db.home().folders().images, QStringLiteral("0123456789"))).size(), 0);
}

// A profile with its names, as the service would publish it.
ProfileContent serviceProfile()
{
    ProfileContent p;
    p.row = listed(QStringLiteral("0123456789"), 3, {7, 17, 0});
    // The dash does not exist in Latin-1, so this text tries more of the encoding than accented
    // letters do.
    p.row.setText(Col::OVERVIEW, QStringLiteral(u"An overview – with a dash."));
    p.row.setBoolean(Col::FRMT_LBX, true);
    p.row.setInteger(Col::audioLang(1), 1);
    p.row.setInteger(Col::CRC, 4242);
    // The middle studio is empty on purpose: the third has to stay in third place and not move up.
    p.studios = {QStringLiteral("Studio One"), QString(), QStringLiteral("Studio Three")};
    p.director = {QStringLiteral("Dora"), QStringLiteral("Rector")};
    // One credit lacks the middle name, the other everything but the last name, so empty parts
    // have to survive the way through the file and the catalogue.
    p.actors = {{QStringLiteral("Ann"), QString(), QStringLiteral("Lead"), QStringLiteral("Hero")},
                {QString(), QString(), QStringLiteral("Solo"), QString()}};
    return p;
}

TEST_F(ServiceWritersTest, AProfileFileReadsBackAsTheSameProfileAndStampsNothing)
{
    const QString file = folder + QStringLiteral("0123456789.doi");
    const ProfileContent written = serviceProfile();
    WriteProfileFile(file, written);
    EXPECT_EQ(dm.collectionCount(), 0);  // writing touched no catalogue
    // An assertion, because the next line dereferences the profile found under this UPC.
    ASSERT_EQ(ImportProfileFile(file, dm), QStringLiteral("0123456789"));
    // The content is rebuilt from the stored row, so the names checked below have been through the
    // catalogue and are not the ones held in memory.
    const ProfileContent read = ProfileNames(dm).contentOf(*dm.findCollection(QStringLiteral("0123456789")));
    // The date is the one from the file; importing must not put the current day in its place.
    EXPECT_EQ(read.row.date(Col::TIMESTAMP_D), QDate(2005, 6, 1));
    EXPECT_EQ(read.row.integer(Col::CRC), 4242);
    EXPECT_EQ(read.studios, written.studios);
    EXPECT_EQ(read.actors.size(), 2u);
    // Written again from what was read, the file is the same.
    WriteProfileFile(folder + QStringLiteral("again.doi"), read);
    // The whole stream is compared, which also covers the fields that have no check of their own
    // above.
    EXPECT_EQ(stream(QStringLiteral("again.doi")), stream(QStringLiteral("0123456789.doi")));
}

TEST_F(ServiceWritersTest, AProfileFileWithAUpcThatIsNoPlainFileNameIsNotWritten)
{
    ProfileContent p = serviceProfile();
    p.row.setText(Col::UPC, QStringLiteral("../x"));
    // The file name itself is harmless, so the refusal can only come from the UPC inside the
    // record. The message has to name that UPC.
    EXPECT_TRUE(errorOf([&] { WriteProfileFile(folder + QStringLiteral("x.doi"), p); }).contains(QStringLiteral("../x")));
    // The check must come before the file is created, or a partial file would be left behind.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("x.doi")));
}

// Builds a contribution by hand: format, contributor's name and link, then the record, then the
// tail. The tail starts with a byte that tells whether covers follow, so a single zero byte is a
// complete tail. A format other than 1 serves the cases that must be refused.
QByteArray contribution(const Fixtures::ProfileFile &record, const QByteArray &tail, qint32 format = 1)
{
    return FieldStreamBuilder().integer(format).string("Contributor").string("http://c.example/").data()
        + record.fieldStream() + tail;
}

Fixtures::ProfileFile record()
{
    Fixtures::ProfileFile p;
    p.upc = "0123456789";
    p.set(1, "Contributed").set(48, "123");
    return p;
}

class ContributionSplitTest : public ServiceWritersTest
{
protected:
    QString ddf = folder + QStringLiteral("c.ddf");
    QString doi = folder + QStringLiteral("c.doi");
    QString front = folder + QStringLiteral("front.jpg");
    QString back = folder + QStringLiteral("back.jpg");

    ContributionParts split() { return SplitContributionFile(ddf, doi, front, back); }
    // True as soon as one of the three targets exists, so a refusal that cleans up only some of
    // them is noticed.
    bool anyPart() const { return QFileInfo::exists(doi) || QFileInfo::exists(front) || QFileInfo::exists(back); }
};

TEST_F(ContributionSplitTest, TheRecordBecomesAProfileFileByteForByteAndTheCoversFiles)
{
    // After the flag byte each cover is its length followed by its bytes: 3 with FRT, then 2 with
    // BK.
    Fixtures::writeExchangeFile(ddf, contribution(record(), FieldStreamBuilder().byte(1).integer(3).bytes("FRT").integer(2).bytes("BK").data()));
    const ContributionParts parts = split();
    EXPECT_EQ(parts.contributorName, QStringLiteral("Contributor"));
    EXPECT_EQ(parts.contributorLink, QStringLiteral("http://c.example/"));
    EXPECT_EQ(parts.upc, QStringLiteral("0123456789"));
    EXPECT_EQ(parts.minorVersion, 3);
    EXPECT_TRUE(parts.withImages);
    // Equal to the bare record, so neither the contributor's fields in front nor the covers behind
    // may slip into the profile file.
    EXPECT_EQ(Fixtures::fieldStreamOf(fileBytes(doi)), record().fieldStream());
    EXPECT_EQ(fileBytes(front), QByteArray("FRT"));
    EXPECT_EQ(fileBytes(back), QByteArray("BK"));
}

TEST_F(ContributionSplitTest, TheProgramsOwnContributionSplitsIntoWhatItWasMadeOf)
{
    db.home().folders().createWorkingFolders();
    const QString images = db.home().folders().images;
    db.addTitle(QStringLiteral("0123456789"), QStringLiteral("Own Title"), 2001);
    Fixtures::writeFile(frontCoverPath(images, QStringLiteral("0123456789")), "F");
    Fixtures::writeFile(backCoverPath(images, QStringLiteral("0123456789")), "B");
    // The title was added to the database directly, so the query is opened again to include it.
    dm.reopenCollectionQuery();
    // WriteContributionFile is given no UPC and takes the title the query stands on, so the row
    // has to be located first.
    ASSERT_TRUE(dm.qryCollection().locate(QStringLiteral("0123456789")));
    WriteContributionFile(ddf, true, dm, ContributionSource{QStringLiteral("Me"), QString(), images});
    const ContributionParts parts = split();
    EXPECT_EQ(parts.contributorName, QStringLiteral("Me"));
    EXPECT_EQ(fileBytes(front), QByteArray("F"));
    // Emptied so that the title found afterwards can only have come from the split file.
    dm.emptyCollection();
    ASSERT_TRUE(ImportProfileFile(doi, dm));
    EXPECT_EQ(dm.findCollection(QStringLiteral("0123456789"))->name(), QStringLiteral("Own Title"));
}

struct BrokenContribution
{
    // Serves as the test's name as well, so it may hold only letters and digits.
    const char *name;
    // A function and not the bytes themselves, so a file is built only when its test runs.
    // Otherwise the 70 MB of one case would be made at start-up, whichever tests were chosen.
    std::function<QByteArray()> bytes;
    // A part of the message is enough; the test looks for it inside the full text.
    const char *error;
};

class BrokenContributionTest : public ContributionSplitTest, public ::testing::WithParamInterface<BrokenContribution>
{
};

TEST_P(BrokenContributionTest, IsRefusedAndLeavesNoPart)
{
    Fixtures::writeFile(ddf, GetParam().bytes());
    EXPECT_TRUE(errorOf([&] { split(); }).contains(QString::fromUtf8(GetParam().error)));
    // A case may fail only at the back cover, when the record and the front cover have already
    // been read; even then none of the three files may remain.
    EXPECT_FALSE(anyPart());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContributionTest,
    ::testing::Values(
        BrokenContribution{"NewerFormat", [] { return Fixtures::exchangeFile(contribution(record(), QByteArray(1, 0), 2)); },
                           "This file format is newer than this version of Movara."},
        BrokenContribution{"FormatZero", [] { return Fixtures::exchangeFile(contribution(record(), QByteArray(1, 0), 0)); },
                           "no contribution file (format 0)"},
        BrokenContribution{"CutShortInTheBackCover",
                           [] {
                               // The back cover announces 9 bytes and only 2 follow, while
                               // everything before it is complete.
                               return Fixtures::exchangeFile(contribution(
                                   record(), FieldStreamBuilder().byte(1).integer(1).bytes("F").integer(9).bytes("BK").data()));
                           },
                           "c.ddf"},
        BrokenContribution{"ACoverAbove64MB",
                           [] {
                               // The length is one byte above the limit, 67108865. The data behind
                               // it is 70 MB long, so the cover is not cut short and the limit
                               // alone is the reason for refusing it.
                               return Fixtures::exchangeFile(contribution(
                                   record(), FieldStreamBuilder().byte(1).integer(64 * 1024 * 1024 + 1).bytes(QByteArray(70 * 1024 * 1024, 0)).data()));
                           },
                           "a cover may have at most 64 MB"},
        BrokenContribution{"DamagedBody",
                           [] {
                               QByteArray b = Fixtures::exchangeFile(contribution(record(), QByteArray(1, '\0')));
                               // Flips four bits of a single byte and leaves the length as it was,
                               // so the damage has to be noticed from the content and not from the
                               // size.
                               b[30] = char(b[30] ^ 0x55);
                               return b;
                           },
                           ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
