// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "GTestQt.h"
#include "ScriptedSeam.h"
#include "ServiceFixtures.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "database/TDataMod.h"
#include "formats/ImageBundle.h"
#include "formats/ProfileFileReader.h"
#include "formats/ServiceFile.h"
#include "images/JpegDecoder.h"
#include "images/JpegEncoder.h"
#include "online/ServiceLocations.h"
#include "online/ServicePublisher.h"
#include "online/WebPages.h"
#include "profile/ProfileLock.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Publishes small catalogues through ServicePublisher into a temporary folder and reads the result
// back as the program would. Rows go into the database and JPEG scans into the image folder;
// publish() turns them into a numbered tree under versions/, and the symbolic link current leads
// to the newest one. Tests that publish more than once compare files of two versions by identity,
// which shows what was written again and what was linked. The clock is the fixture's, so stamps
// given during publication are predictable. A publication builds on what earlier ones left in the
// same output folder, so the order of calls within a test matters.
const QString Base = QStringLiteral("http://127.0.0.1:8000/current/");

// Pads i to two digits, so upcOf(1) is "1000000001". Values from 0 to 99 keep the length at ten
// digits.
QString upcOf(int i) { return QStringLiteral("10000000%1").arg(i, 2, 10, QLatin1Char('0')); }

// Gives a plain-coloured JPEG 1020 pixels high, taller than both reduced sizes, so that scaling
// down is visible in the height. The hue wraps at 360: a back cover asked for with 300 + 180 = 480
// is drawn with 120.
QByteArray scan(int hue)
{
    QImage image(720, 1020, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(hue % 360, 200, 200));
    return encodeJpeg(image, 90);
}

class ServicePublisherTest : public ::testing::Test
{
protected:
    // Members are built in the order they stand here. dm and folders are taken from db, and out
    // from outDir, so those two must stay above what depends on them.
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    AppFolders folders = db.home().folders();
    QTemporaryDir outDir;
    QString out = outDir.path() + QLatin1Char('/');

    void SetUp() override
    {
        folders.createWorkingFolders();
        // Profiles without a stamp are dated from this clock; the test of unstamped profiles
        // expects exactly this day.
        seam.clock().set(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    }

    // Derives the stamp from i, so that profiles differ and tests can predict it: profile 1 is
    // stamped 1 January 2020, 10:01. i has to be a valid day of January, 1 to 31. With covers
    // false the profile has no scans and therefore gets no bundle.
    void addProfile(int i, bool covers = true, int mpaa = 2)
    {
        CollectionRow row = CatalogueFixture::title(upcOf(i), QStringLiteral("Title %1").arg(i), 1990 + i);
        row.setInteger(Col::MPAA_ID, mpaa);
        row.setDate(Col::TIMESTAMP_D, QDate(2020, 1, i));
        row.setTime(Col::TIMESTAMP_T, QTime(10, i));
        row.setBoolean(Col::FRMT_LBX, true);
        dm.insertCollection(row);
        if (covers)
            writeCovers(i, 10 * i);
    }
    // Replaces both scans without touching the row, so a test can change pictures while the stamp
    // stays. The back takes the opposite hue, which keeps the two covers different.
    void writeCovers(int i, int hue)
    {
        Fixtures::writeFile(frontCoverPath(folders.images, upcOf(i)), scan(hue));
        Fixtures::writeFile(backCoverPath(folders.images, upcOf(i)), scan(hue + 180));
    }
    // Changes the stamp and nothing else, which is how a test marks a profile as edited. The
    // profile must already be in the catalogue, as the lookup is dereferenced at once.
    void restamp(int i, const QDateTime &when)
    {
        CollectionRow row = *dm.findCollection(upcOf(i));
        row.setDate(Col::TIMESTAMP_D, when.date());
        row.setTime(Col::TIMESTAMP_T, when.time());
        dm.storeCollection(row);
    }

    // Makes a new ServicePublisher for each call, so what one publication knows of the last comes
    // from the output folder and the catalogue, not from the object. keep is the number of
    // versions that remain, the new one included.
    PublishReport publish(const QString &base = Base, int keep = 2)
    {
        return ServicePublisher(dm, folders).publish(PublishRequest{out, base, keep});
    }

    QString current(const QString &relative) const { return out + QStringLiteral("current/") + relative; }
    // Names a file in one given version, which still works after current has moved on to a later
    // one.
    QString version(const QString &v, const QString &relative) const
    {
        return out + QStringLiteral("versions/") + v + QLatin1Char('/') + relative;
    }
    static QString data(int i) { return ServiceFolders::Data + upcOf(i) + QStringLiteral(".doi"); }
    static QString bundle(const QString &folder, int i) { return folder + upcOf(i) + QStringLiteral(".dos"); }
    // Asks whether two paths lead to one file on disk, as hard links do; a copy with equal bytes
    // gives false. With the error code passed, a missing file also gives false and does not throw.
    static bool sameFile(const QString &a, const QString &b)
    {
        std::error_code ec;
        return fs::equivalent(a.toStdString(), b.toStdString(), ec);
    }
    // Reads the text of the link without following it. That text is relative to the output folder,
    // and the call throws when current is no link.
    QString currentTarget() const
    {
        return QString::fromStdString(fs::read_symlink((out + QStringLiteral("current")).toStdString()).string());
    }
};

TEST_F(ServicePublisherTest, TheTreeHoldsEveryFileAtThePathTheProgramReadsItFrom)
{
    addProfile(1);
    // Without scans this profile counts among the profiles but not the bundles, hence 2 and 1
    // below. A bundle is counted once per profile, although it is written in three qualities.
    addProfile(2, false);
    const PublishReport r = publish();
    EXPECT_EQ(r.version, QStringLiteral("000001"));
    EXPECT_EQ(r.profiles, 2);
    EXPECT_EQ(r.bundles, 1);
    EXPECT_EQ(currentTarget(), QStringLiteral("versions/000001"));

    EXPECT_EQ(ReadRedirectFile(current(ServiceFolders::Root + ServiceFolders::RedirectFile)), QStringList{Base});
    for (const QString &file : {ServiceFolders::Lists + QStringLiteral("dvds.dod"), ServiceFolders::Tables + QStringLiteral("actors.dod"),
                                ServiceFolders::Tables + QStringLiteral("directors.dod"),
                                ServiceFolders::Tables + QStringLiteral("studios.dod"), data(1), data(2),
                                bundle(ServiceFolders::ImagesLow, 1), bundle(ServiceFolders::ImagesMedium, 1),
                                bundle(ServiceFolders::ImagesHigh, 1)})
        EXPECT_TRUE(IsServiceFile(current(file))) << file.toStdString();
    EXPECT_FALSE(QFileInfo::exists(current(bundle(ServiceFolders::ImagesLow, 2))));
    // The pages the Online menu opens under the maker's site address.
    for (const QUrl &page : {WebPages::makerMainSite(Base), WebPages::movaraPage(Base), WebPages::bugOrEnhancementPage(Base)}) {
        // Cutting off the base leaves the path inside the tree. An address equal to the base
        // leaves nothing, and index.html is looked up in its place.
        QString path = page.toString().mid(Base.size());
        // QFileInfo gives size 0 for a missing file, so this catches both an absent page and an
        // empty one.
        EXPECT_TRUE(QFileInfo(current(path.isEmpty() ? QStringLiteral("index.html") : path)).size() > 0) << path.toStdString();
    }
}

TEST_F(ServicePublisherTest, EveryProfileCarriesTheLockedMarkAndItsStampAndTheCatalogueKeepsItsOwn)
{
    addProfile(1);
    CollectionRow row = *dm.findCollection(upcOf(1));
    // Starting from the unlocked mark proves that the locked mark read back below was set during
    // publication and not copied from the row.
    row.setInteger(Col::CRC, ProfileLock::UnlockedMark);
    dm.storeCollection(row);
    const QStringList before = catalogueSnapshot(dm);
    publish();
    EXPECT_EQ(catalogueSnapshot(dm), before);

    // A second, separate catalogue, so that the values read can come from nowhere but the
    // published file.
    CatalogueFixture reader;
    ASSERT_TRUE(ImportProfileFile(current(data(1)), reader.dataMod()));
    const CollectionRow read = *reader.dataMod().findCollection(upcOf(1));
    EXPECT_EQ(read.integer(Col::CRC), ProfileLock::LockedMark);
    EXPECT_EQ(read.date(Col::TIMESTAMP_D), QDate(2020, 1, 1));
    EXPECT_EQ(read.time(Col::TIMESTAMP_T), QTime(10, 1));
}

TEST_F(ServicePublisherTest, TheSmallerQualitiesAreTheScansScaledDownAndHighIsTheScanItself)
{
    addProfile(1);
    publish();
    for (const auto &[folder, height] : {std::pair{ServiceFolders::ImagesLow, 280}, std::pair{ServiceFolders::ImagesMedium, 560},
                                         std::pair{ServiceFolders::ImagesHigh, 1020}}) {
        // A new folder for each quality keeps a cover unpacked from one bundle from being measured
        // for the next.
        QTemporaryDir images;
        const QString copy = images.filePath(upcOf(1) + QStringLiteral(".dos"));
        // Unpacking is told a folder and a UPC, not a file name, so the bundle is first copied
        // under its UPC.
        QFile::copy(current(bundle(folder, 1)), copy);
        UnpackImageBundle(images.path() + QLatin1Char('/'), upcOf(1), images.path() + QLatin1Char('/'));
        const QByteArray front = Fixtures::readFile(frontCoverPath(images.path() + QLatin1Char('/'), upcOf(1)));
        EXPECT_EQ(decodeJpeg(front).image.height(), height) << folder.toStdString();
        // Encoding a JPEG again would change its bytes even at the same size. Equal bytes show
        // that the scan was passed through untouched.
        if (folder == ServiceFolders::ImagesHigh)
            EXPECT_EQ(front, Fixtures::readFile(frontCoverPath(folders.images, upcOf(1))));
    }
}

TEST_F(ServicePublisherTest, AScanThatIsNoJpegGoesOutAsItIsInEveryQualityAndIsCounted)
{
    addProfile(1);
    // Spoils the front alone. The count is 1 although several qualities are affected, so it counts
    // covers and not files, and the back must still be scaled to 280.
    Fixtures::writeFile(frontCoverPath(folders.images, upcOf(1)), "no picture");
    EXPECT_EQ(publish().coversUnscaled, 1);
    QTemporaryDir images;
    const QString folder = images.path() + QLatin1Char('/');
    QFile::copy(current(bundle(ServiceFolders::ImagesLow, 1)), folder + upcOf(1) + QStringLiteral(".dos"));
    UnpackImageBundle(folder, upcOf(1), folder);
    EXPECT_EQ(Fixtures::readFile(frontCoverPath(folder, upcOf(1))), QByteArray("no picture"));
    EXPECT_EQ(decodeJpeg(Fixtures::readFile(backCoverPath(folder, upcOf(1)))).image.height(), 280);
}

TEST_F(ServicePublisherTest, PublishingAgainWritesOnlyTheChangedProfileAndTheLists)
{
    for (int i = 1; i <= 4; ++i)
        addProfile(i);
    publish();
    // A new stamp is what makes a profile count as changed. The scans stay as they were, so even
    // profile 2 keeps its bundles.
    restamp(2, QDateTime(QDate(2024, 4, 1), QTime(8, 0)));
    const PublishReport r = publish();
    EXPECT_EQ(r.version, QStringLiteral("000002"));
    EXPECT_EQ(r.profilesWritten, 1);
    EXPECT_EQ(r.bundlesWritten, 0);
    EXPECT_EQ(currentTarget(), QStringLiteral("versions/000002"));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(sameFile(version(QStringLiteral("000001"), data(i)), version(QStringLiteral("000002"), data(i))), i != 2);
        for (const QString &file : {bundle(ServiceFolders::ImagesLow, i), bundle(ServiceFolders::ImagesHigh, i)})
            EXPECT_TRUE(sameFile(version(QStringLiteral("000001"), file), version(QStringLiteral("000002"), file)))
                << file.toStdString();
    }
    const QString list = ServiceFolders::Lists + QStringLiteral("dvds.dod");
    EXPECT_FALSE(sameFile(version(QStringLiteral("000001"), list), version(QStringLiteral("000002"), list)));

    CatalogueFixture reader;
    ImportProfileFile(current(data(2)), reader.dataMod());
    EXPECT_EQ(reader.dataMod().findCollection(upcOf(2))->date(Col::TIMESTAMP_D), QDate(2024, 4, 1));
}

TEST_F(ServicePublisherTest, NewScansWithTheSameStampRewriteTheBundlesAndLinkTheProfile)
{
    addProfile(1);
    publish();
    // The stamp decides about the profile file and the scans decide about the bundles,
    // independently of each other. Here the front goes from hue 10 to 300 under an unchanged
    // stamp.
    writeCovers(1, 300);
    const PublishReport r = publish();
    EXPECT_EQ(r.profilesWritten, 0);
    EXPECT_EQ(r.bundlesWritten, 1);
    EXPECT_TRUE(sameFile(version(QStringLiteral("000001"), data(1)), version(QStringLiteral("000002"), data(1))));
    EXPECT_FALSE(sameFile(version(QStringLiteral("000001"), bundle(ServiceFolders::ImagesMedium, 1)),
                          version(QStringLiteral("000002"), bundle(ServiceFolders::ImagesMedium, 1))));
}

TEST_F(ServicePublisherTest, AProfileWithoutAStampIsStampedOnceAndThenStaysTheSame)
{
    // Inserted directly, because addProfile would give it a stamp. In this case publishing does
    // write to the catalogue: the stamp is stored there, so that the next publication finds it.
    dm.insertCollection(CatalogueFixture::title(upcOf(1), QStringLiteral("Unstamped"), 2000));
    EXPECT_EQ(publish().stamped, 1);
    EXPECT_EQ(dm.findCollection(upcOf(1))->date(Col::TIMESTAMP_D), QDate(2024, 5, 1));
    // Moves on a month, so that stamping again would change the date and force the profile to be
    // written anew.
    seam.clock().set(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));
    const PublishReport r = publish();
    EXPECT_EQ(r.stamped, 0);
    EXPECT_EQ(r.profilesWritten, 0);
}

TEST_F(ServicePublisherTest, OldVersionsArePrunedAndARemovedProfileLeavesTheTree)
{
    addProfile(1, false);
    addProfile(2, false);
    publish();
    publish();
    dm.deleteCollection(upcOf(2));
    // The third publication with two versions kept drops 000001, and its manifest with it.
    const PublishReport r = publish();
    EXPECT_EQ(r.removedVersions, QStringList{QStringLiteral("000001")});
    EXPECT_EQ(QDir(out + QStringLiteral("versions")).entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("000002"), QStringLiteral("000002.manifest"), QStringLiteral("000003"),
                           QStringLiteral("000003.manifest")}));
    EXPECT_TRUE(QFileInfo::exists(current(data(1))));
    EXPECT_FALSE(QFileInfo::exists(current(data(2))));
    // This call first creates 000004 and then keeps that one alone, so both earlier versions go,
    // the oldest named first.
    EXPECT_EQ(publish(Base, 1).removedVersions, QStringList{QStringLiteral("000002")} << QStringLiteral("000003"));
}

TEST_F(ServicePublisherTest, AUpcThatIsNoPlainFileNameIsLeftOutAndNamed)
{
    addProfile(1, false);
    dm.insertCollection(CatalogueFixture::title(QStringLiteral("../escape"), QStringLiteral("Hand-typed"), 2000));
    // One unusable UPC does not stop the publication: it is reported in leftOut, not counted, and
    // profile 1 still goes out.
    const PublishReport r = publish();
    EXPECT_EQ(r.leftOut, QStringList{QStringLiteral("../escape")});
    EXPECT_EQ(r.profiles, 1);
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("current/AppData/Movara/Beta/escape.doi")));
}

TEST_F(ServicePublisherTest, AFailedPublicationLeavesTheCurrentTreeAndNoHalfWrittenVersion)
{
    addProfile(1);
    publish();
    addProfile(2, false);
    QDir().mkpath(frontCoverPath(folders.images, upcOf(2)));  // a folder where a scan should be
    EXPECT_THROW(publish(), MovaraError);
    EXPECT_EQ(currentTarget(), QStringLiteral("versions/000001"));
    // Lists folders and no files, so this checks that no 000002 folder remains after the failure.
    EXPECT_EQ(QDir(out + QStringLiteral("versions")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("000001")});

    // Removes the link itself, not the version it leads to, and puts a real folder in its place.
    QFile::remove(out + QStringLiteral("current"));
    QDir().mkpath(out + QStringLiteral("current"));
    // The folder that broke the scan is still there, yet the message is about the link, so current
    // is checked before the covers are read. If nothing is thrown, the lambda gives an empty text
    // and the check fails.
    EXPECT_TRUE(QString(QString::fromStdString([&] {
                            try {
                                publish();
                            } catch (const MovaraError &e) {
                                return e.text().toStdString();
                            }
                            return std::string();
                        }()))
                    .contains(QStringLiteral("is no symbolic link")));
}

TEST_F(ServicePublisherTest, ABaseAddressTheProgramWouldNotUseIsRefused)
{
    // Wrong in turn by the https scheme, the missing slash at the end and the ftp scheme. The
    // refusal comes before current is created.
    for (const QString &bad : {QStringLiteral("https://x.example/"), QStringLiteral("http://x.example"), QStringLiteral("ftp://x/")})
        EXPECT_THROW(publish(bad), MovaraError) << bad.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("current")));
    // Leaving the base out is accepted, and the redirect file then holds no address.
    publish(QString());
    EXPECT_TRUE(ReadRedirectFile(current(ServiceFolders::Root + ServiceFolders::RedirectFile)).isEmpty());
}

} // namespace
