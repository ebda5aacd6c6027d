// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "CatalogueSnapshot.h"
#include "FieldStreamBuilder.h"
#include "GTestQt.h"
#include "ScriptedSeam.h"
#include "ServiceFixtures.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "database/TDataMod.h"
#include "formats/ImageBundle.h"
#include "formats/ProfileFileWriter.h"
#include "online/ContributionInbox.h"
#include "online/ContributionRules.h"
#include "profile/ProfileLock.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Runs the intake of mailed contributions from end to end. A contribution is built as an exchange
// file, wrapped in a multipart mail and put into the new folder of a temporary maildir, from where
// ContributionInbox reads it into a catalogue. The tests then look at three places together: the
// outcome returned, the catalogue with its cover images, and the folder the message ended in. A
// taken message goes to cur, a refused one to rejected beside a reason file, and a dry run leaves
// it in new. The refused cases share one test body that compares the catalogue before and after.
const QByteArray Upc = "0123456789";
// Built from Upc, so it has to stay below it: globals of one file are initialised in the order
// they are written.
const QString UpcText = QString::fromLatin1(Upc);

// A profile the service's rules take: a year, a video format, a plain title.
Fixtures::ProfileFile record(const QByteArray &upc = Upc, const QByteArray &title = "Harbour Lights")
{
    Fixtures::ProfileFile p;
    p.upc = upc;
    // Field 2 is the production year and field 6 comes out as studio 1. The year equals the one
    // the dry run test stores beforehand, which is why that test expects no year among the
    // changes.
    p.set(1, title).set(2, "2001").set(21, "True").set(6, "Contributed Studio").set(9, "Dee\"Rector");
    // Double quotes part an actor entry: Ann, an empty part, Lead and Captain are listed as "Ann
    // Lead (Captain)". Field 48 is the lock mark and must stay the last one set, because the test
    // of the carried mark drops it with removeLast.
    p.set(45, "Ann\"\"Lead\"Captain").set(48, "0");
    return p;
}

// Every member has a default that the intake accepts, so a test changes just the one thing it is
// about and the outcome can be put down to that change.
struct Contribution
{
    QByteArray name = "Casey Contributor";
    QByteArray link = "http://casey.example/";
    Fixtures::ProfileFile profile = record();
    QByteArray front = "FRONT SCAN";
    QByteArray back = "BACK SCAN";
    bool images = true;

    QByteArray file() const
    {
        FieldStreamBuilder b;
        // The contributor's name and link stand in front of the profile's own fields, behind a
        // leading 1. An empty name still takes its place in the stream, which is how the case
        // without a contributor is built.
        b.integer(1).string(name).string(link);
        QByteArray stream = b.data() + profile.fieldStream();
        FieldStreamBuilder tail;
        // A byte of 1 announces the covers, each led by its length: "FRONT SCAN" is written as 10
        // and its ten bytes, "BACK SCAN" as 9 and its nine. Without images a single 0 byte closes
        // the stream. The lengths are taken from the data, so the two cannot disagree here.
        if (images)
            tail.byte(1).integer(qint32(front.size())).bytes(front).integer(qint32(back.size())).bytes(back);
        else
            tail.byte(0);
        return Fixtures::exchangeFile(stream + tail.data());
    }
};

struct Attachment
{
    QByteArray name;
    QByteArray bytes;
    // Left null, as the {} in the cases leaves it, this means that bytes is to be encoded. Any
    // value that is not null wins over bytes.
    QByteArray encoded;  // sent as it is instead of the base64 of bytes
};

// A message as a mail server delivers it: multipart/mixed, the notes as
// text, each attachment in base64 lines of 76 characters.
QByteArray message(const QList<Attachment> &attachments, const QByteArray &notes = "Please add this.")
{
    // The header declares the boundary, and each separator in the body is that same text with two
    // more dashes in front, as MIME asks. Changing one without the other would leave the parts
    // unrecognised.
    QByteArray m = "Return-Path: <movara@quillmarksoftware.com>\r\nFrom: Movara <movara@quillmarksoftware.com>\r\n"
                   "To: <contributions@service.example>\r\nSubject: Harbour Lights\r\nMIME-Version: 1.0\r\n"
                   "Content-Type: multipart/mixed;\r\n boundary=\"------------BOUNDARY\"\r\n\r\n"
                   "This is a multi-part message in MIME format.\r\n"
                   "--------------BOUNDARY\r\nContent-Type: text/plain; charset=us-ascii\r\n"
                   "Content-Transfer-Encoding: 7bit\r\nContent-Disposition: inline\r\n\r\n" + notes + "\r\n";
    // An empty list adds no part at all, so the message then holds the notes alone. The
    // NoAttachment case relies on this.
    for (const Attachment &a : attachments) {
        QByteArray encoded = a.encoded;
        // The test is for null and not for empty, so a deliberately empty encoded text would still
        // be sent as given.
        if (encoded.isNull()) {
            const QByteArray all = a.bytes.toBase64();
            // The last line may be shorter: 100 characters of base64 give one line of 76 and one
            // of 24. Each line ends in CRLF, the last included, so the next separator starts on a
            // line of its own.
            for (qsizetype i = 0; i < all.size(); i += 76)
                encoded += all.mid(i, 76) + "\r\n";
        }
        m += "--------------BOUNDARY\r\nContent-Type: application/octet-stream\r\n"
             "Content-Disposition: attachment; filename=\"" + a.name + "\"\r\n"
             "Content-Transfer-Encoding: base64\r\n\r\n" + encoded;
    }
    return m + "--------------BOUNDARY--\r\n";
}

QByteArray contributionMessage(const Contribution &c = Contribution())
{
    // The attachment is named after the profile's UPC, so a case that alters the UPC alters the
    // file name in the mail header with it.
    return message({Attachment{c.profile.upc + ".ddf", c.file(), {}}});
}

class ContributionInboxTest : public ::testing::Test
{
protected:
    // Members are built in this order and lean on each other: dm and folders come out of db, and
    // maildir is the path of maildirDir. Moving one above its source would read an object that
    // does not exist yet.
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    AppFolders folders = db.home().folders();
    QTemporaryDir maildirDir;
    QString maildir = maildirDir.path() + QLatin1Char('/');
    // SetUp puts this moment into the clock, which lets the stored timestamp be compared exactly.
    const QDateTime now{QDate(2024, 5, 1), QTime(9, 30)};

    void SetUp() override
    {
        folders.createWorkingFolders();
        // These are the three folders of a maildir. The rejected folder is not made here, so the
        // tests that look into it also show that the inbox creates it.
        for (const char *sub : {"new", "cur", "tmp"})
            QDir().mkpath(maildir + QLatin1String(sub));
        seam.clock().set(now);
    }

    void deliver(const QString &name, const QByteArray &bytes) { Fixtures::writeFile(maildir + QStringLiteral("new/") + name, bytes); }
    std::vector<ContributionInbox::Outcome> accept(bool dryRun = false)
    {
        // Each call makes a new inbox over the same folder, so nothing but the files and the
        // catalogue carries over from one run to the next.
        return ContributionInbox(dm, folders, maildir).acceptAll(dryRun);
    }
    QStringList files(const char *sub) const { return QDir(maildir + QLatin1String(sub)).entryList(QDir::Files); }
    // A missing profile gives a blank row, so a check on it fails as an ordinary comparison
    // instead of reading an empty optional.
    CollectionRow row() { return dm.findCollection(UpcText).value_or(CollectionRow()); }
    QStringList images() const { return QDir(folders.images).entryList(QDir::Files); }
};

TEST_F(ContributionInboxTest, AContributionIsTakenAsAServiceProfileAndItsMessageMovesToCur)
{
    deliver(QStringLiteral("1714550000.M1P1.mail"), contributionMessage());
    const auto outcomes = accept();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].result.taken) << outcomes[0].result.reason.toStdString();
    EXPECT_EQ(outcomes[0].result.upc, UpcText);
    EXPECT_EQ(outcomes[0].result.contributor, QStringLiteral("Casey Contributor"));

    const CollectionRow r = row();
    EXPECT_EQ(r.name(), QStringLiteral("Harbour Lights"));
    EXPECT_EQ(r.text(Col::CONTRIBUTOR), QStringLiteral("Casey Contributor"));
    EXPECT_EQ(r.text(Col::CONTRIBUTOR_LINK), QStringLiteral("http://casey.example/"));
    // The profile carried a mark of 0, yet it is stored as locked: the state comes from the intake
    // and not from the file.
    EXPECT_EQ(ProfileLock::stateOf(r), ProfileLockState::Locked);
    // Date and time come from the test's clock, not from the mail, which has no Date header.
    EXPECT_EQ(r.date(Col::TIMESTAMP_D), now.date());
    EXPECT_EQ(r.time(Col::TIMESTAMP_T), now.time());
    EXPECT_EQ(dm.creditsOf(UpcText).size(), 1u);
    EXPECT_EQ(Fixtures::readFile(frontCoverPath(folders.images, UpcText)), QByteArray("FRONT SCAN"));
    EXPECT_EQ(Fixtures::readFile(backCoverPath(folders.images, UpcText)), QByteArray("BACK SCAN"));

    EXPECT_TRUE(files("new").isEmpty());
    // The suffix is the maildir convention for a message in cur: "2," opens the flags and S stands
    // for seen.
    EXPECT_EQ(files("cur"), QStringList{QStringLiteral("1714550000.M1P1.mail:2,S")});
    // The import folder must be empty again, which shows that whatever the intake unpacked there
    // was removed.
    EXPECT_TRUE(QDir(folders.import).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ContributionInboxTest, ADryRunListsTheChangesFieldByFieldAndChangesNothing)
{
    // The stored title lacks the last letter of the contributed one, so the name has to be listed
    // as changed, while the year 2001 is the same on both sides and must not be.
    CollectionRow old = CatalogueFixture::title(UpcText, QStringLiteral("Harbour Light"), 2001);
    old.setBoolean(Col::FRMT_LBX, true);
    dm.insertCollection(old);
    Fixtures::writeFile(frontCoverPath(folders.images, UpcText), "OLD");
    deliver(QStringLiteral("a"), contributionMessage());
    // Taken after the profile is inserted and before the run, so any write by the dry run would
    // show as a difference.
    const QStringList before = catalogueSnapshot(dm);

    const auto outcomes = accept(true);
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(outcomes[0].result.taken) << outcomes[0].result.reason.toStdString();
    const QStringList changes = outcomes[0].result.changes;
    EXPECT_TRUE(changes.contains(QStringLiteral("NAME: \"Harbour Light\" -> \"Harbour Lights\""))) << changes.join(u'\n').toStdString();
    EXPECT_TRUE(changes.contains(QStringLiteral("CONTRIBUTOR: \"\" -> \"Casey Contributor\"")));
    EXPECT_TRUE(changes.contains(QStringLiteral("studio 1: \"\" -> \"Contributed Studio\"")));
    EXPECT_TRUE(changes.contains(QStringLiteral("actors: \"\" -> \"Ann Lead (Captain)\"")));
    // "OLD" has 3 bytes and "FRONT SCAN" has 10. Covers are reported by size, not by content.
    EXPECT_TRUE(changes.contains(QStringLiteral("front cover: 3 bytes -> 10 bytes")));
    EXPECT_FALSE(changes.join(u'\n').contains(QStringLiteral("PRODUCTION_YEAR")));

    EXPECT_EQ(catalogueSnapshot(dm), before);
    EXPECT_EQ(Fixtures::readFile(frontCoverPath(folders.images, UpcText)), QByteArray("OLD"));
    EXPECT_EQ(files("new"), QStringList{QStringLiteral("a")});
    EXPECT_TRUE(files("cur").isEmpty());
}

TEST_F(ContributionInboxTest, TheMarkAContributionCarriesIsNeverWhatIsStored)
{
    QStringList snapshots;
    for (qint32 carried : {ProfileLock::LockedMark, ProfileLock::UnlockedMark, qint32(12345)}) {
        // Each mark meets a fresh catalogue, so every pass inserts the profile anew and the
        // snapshots can be compared. The clock is shared and stands still, which keeps the
        // timestamps alike.
        CatalogueFixture service;
        Contribution c;
        // Takes out the 0 that record() set last, field 48, before the mark of this pass goes in.
        c.profile.values.removeLast();
        c.profile.set(48, QByteArray::number(carried));
        Fixtures::writeFile(maildir + QStringLiteral("new/m"), contributionMessage(c));
        // The inbox is built by hand because accept() would write into the fixture's catalogue
        // instead of the one made for this pass.
        const auto outcomes = ContributionInbox(service.dataMod(), service.home().folders(), maildir).acceptAll(false);
        ASSERT_TRUE(outcomes.at(0).result.taken) << outcomes[0].result.reason.toStdString();
        EXPECT_EQ(service.dataMod().findCollection(UpcText)->integer(Col::CRC), ProfileLock::LockedMark);
        snapshots << catalogueSnapshot(service.dataMod()).join(u'\n');
        // All passes use the message name m, so the one already moved is cleared away. The second
        // and third pass therefore start without a cur folder.
        QDir(maildir + QStringLiteral("cur")).removeRecursively();
    }
    // All three snapshots have to equal the first, so the carried mark leaves no trace in any
    // column the snapshot covers.
    EXPECT_EQ(snapshots.count(snapshots[0]), 3);
}

struct Hostile
{
    // It also becomes the end of the test's name, for which GoogleTest takes only letters, digits
    // and underscores, and each name once.
    const char *name;
    // A function and not a finished message, so the large cases are built only when their own test
    // runs.
    std::function<QByteArray()> message;
    const char *reason;
};

class HostileContributionTest : public ContributionInboxTest, public ::testing::WithParamInterface<Hostile>
{
};

TEST_P(HostileContributionTest, IsRejectedWithAOneLineReasonAndChangesNothing)
{
    // Most cases carry this same UPC, so a refused message that was stored even in part would
    // overwrite this row and show in the snapshot.
    CollectionRow existing = CatalogueFixture::title(UpcText, QStringLiteral("Standing Profile"), 1999);
    existing.setInteger(Col::CRC, ProfileLock::LockedMark);
    existing.setText(Col::CONTRIBUTOR, QStringLiteral("Earlier"));
    dm.insertCollection(existing);
    Fixtures::writeFile(frontCoverPath(folders.images, UpcText), "STANDING");
    const QStringList before = catalogueSnapshot(dm);
    deliver(QStringLiteral("hostile"), GetParam().message());

    const auto outcomes = accept();
    ASSERT_EQ(outcomes.size(), 1u);
    const IntakeResult &r = outcomes[0].result;
    EXPECT_FALSE(r.taken);
    EXPECT_TRUE(r.reason.contains(QString::fromUtf8(GetParam().reason))) << r.reason.toStdString();
    // The rule errors are put together with carriage returns, so they have to be flattened into
    // one line before they become a reason.
    EXPECT_FALSE(r.reason.contains(QLatin1Char('\n')) || r.reason.contains(QLatin1Char('\r')));

    EXPECT_EQ(catalogueSnapshot(dm), before);
    // Looks at the whole image folder, so a cover stored under some other name would be noticed as
    // well.
    EXPECT_EQ(images(), QStringList{UpcText + QStringLiteral("f.jpg")});
    EXPECT_EQ(Fixtures::readFile(frontCoverPath(folders.images, UpcText)), QByteArray("STANDING"));
    EXPECT_EQ(files("rejected"), (QStringList{QStringLiteral("hostile"), QStringLiteral("hostile.reason")}));
    // The reason file holds the same text as the outcome, closed by one line feed.
    EXPECT_EQ(Fixtures::readFile(maildir + QStringLiteral("rejected/hostile.reason")), r.reason.toUtf8() + '\n');
    EXPECT_TRUE(files("new").isEmpty());
    EXPECT_TRUE(QDir(folders.import).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

Contribution with(const std::function<void(Contribution &)> &change)
{
    // Starts from the accepted default and hands back the altered copy, so each case states only
    // what differs.
    Contribution c;
    change(c);
    return c;
}

// Each case is built to reach one particular check. The oversized attachment is one byte over its
// limit, and base64 with line ends makes about 21.9 MB of its 16 MB, still below the 24 MB for a
// message, so it is the attachment limit that answers. The oversized message adds the full limit
// on top of an ordinary message and so exceeds it by that message's own length.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileContributionTest,
    ::testing::Values(
        Hostile{"NoAttachment", [] { return message({}); }, "The message carries no contribution file."},
        Hostile{"TwoAttachments",
                [] {
                    const QByteArray f = Contribution().file();
                    return message({{"0123456789.ddf", f, {}}, {"0123456789.ddf", f, {}}});
                },
                "The message carries more than one attachment."},
        Hostile{"AttachmentThatIsNoExchangeFile", [] { return message({{"0123456789.ddf", "just some text", {}}}); },
                "File is corrupt, or not an QMS file."},
        Hostile{"DamagedAttachmentBody",
                [] {
                    QByteArray f = Contribution().file();
                    // The exclusive or with a value other than zero is certain to change the byte,
                    // while the length stays right, so only a check of the content can notice it.
                    f[40] = char(f[40] ^ 0x5a);
                    return message({{"0123456789.ddf", f, {}}});
                },
                "is damaged"},
        Hostile{"AttachmentCutShort",
                [] {
                    QByteArray f = Contribution().file();
                    f.chop(30);
                    const qint32 size = qToLittleEndian(qint32(f.size()));  // the header still fits
                    // The first four bytes hold the file's size in little-endian order. They are
                    // set to the shortened size, otherwise the size check would refuse the file
                    // before the reader ran out of data.
                    f.replace(0, 4, QByteArray(reinterpret_cast<const char *>(&size), 4));
                    return message({{"0123456789.ddf", f, {}}});
                },
                "The file \"0123456789.ddf\" ends before its data is complete."},
        Hostile{"BrokenBase64", [] { return message({{"0123456789.ddf", {}, "@@@@ not base64 %%%%\r\n"}}); },
                "its encoding cannot be read"},
        Hostile{"PathLikeUpc", [] { return contributionMessage(with([](Contribution &c) { c.profile.upc = "../../etc"; })); },
                "The UPC \"../../etc\" cannot be used"},
        Hostile{"UpcLongerThanItsColumn",
                [] { return contributionMessage(with([](Contribution &c) { c.profile.upc = "01234567890123"; })); },
                "The UPC \"01234567890123\" cannot be used: a UPC may hold at most 10 characters."},
        Hostile{"OversizedMessage", [] { return contributionMessage() + QByteArray(ContributionInbox::MaxMessageBytes, 'x'); },
                "The message is larger than 24 MB."},
        Hostile{"OversizedAttachment",
                [] { return message({{"0123456789.ddf", QByteArray(ContributionInbox::MaxContributionBytes + 1, 'x'), {}}}); },
                "The contribution file is larger than 16 MB."},
        Hostile{"BrokenRules",
                [] {
                    // Breaks two rules at once, the year and the title, to show that the reason
                    // lists both and keeps their order.
                    return contributionMessage(with([](Contribution &c) { c.profile = record(Upc, "The Harbour").set(2, "0"); }));
                },
                "Please correct the following errors before contributing this DVD: - Production Year is blank. - Titles "
                "cannot start with 'A' or 'The'."},
        Hostile{"AValueTheReaderRefuses",
                [] { return contributionMessage(with([](Contribution &c) { c.profile.set(4, "long"); })); }, "long"},
        Hostile{"NoContributorName", [] { return contributionMessage(with([](Contribution &c) { c.name.clear(); })); },
                "The contribution names no contributor."},
        Hostile{"LaterMinorVersion", [] { return contributionMessage(with([](Contribution &c) { c.profile.minor = 4; })); },
                "Proceed with import?"},
        Hostile{"LaterMajorVersion", [] { return contributionMessage(with([](Contribution &c) { c.profile.major = 1; })); },
                "The new format is incompatible with this version."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ContributionInboxTest, TheProgramsOwnContributionFileIsTakenAsItWasWritten)
{
    // A second catalogue plays the contributor's own program, apart from the service's catalogue
    // in the fixture.
    CatalogueFixture user;
    CollectionRow mine = CatalogueFixture::title(UpcText, QStringLiteral("Kitchen Table Films"), 2004);
    mine.setBoolean(Col::FRMT_PNS, true);
    mine.setInteger(Col::CRC, ProfileLock::UnlockedMark);
    user.dataMod().insertCollection(mine);
    // The writer is given no UPC and works from the current record of this query, so the new row
    // has to be loaded and located first.
    user.dataMod().reopenCollectionQuery();
    ASSERT_TRUE(user.dataMod().qryCollection().locate(UpcText));
    const QString ddf = user.home().file(UpcText + QStringLiteral(".ddf"));
    // The false leaves the covers out, which is why no image may exist at the end.
    WriteContributionFile(ddf, false, user.dataMod(),
                          ContributionSource{QStringLiteral("Pat"), QStringLiteral("pat.example"), user.home().folders().images});
    deliver(QStringLiteral("own"), message({{"0123456789.ddf", Fixtures::readFile(ddf), {}}}));
    const auto outcomes = accept();
    ASSERT_TRUE(outcomes.at(0).result.taken) << outcomes[0].result.reason.toStdString();
    EXPECT_EQ(row().name(), QStringLiteral("Kitchen Table Films"));
    EXPECT_EQ(row().text(Col::CONTRIBUTOR_LINK), QStringLiteral("pat.example"));
    // The profile was written with the unlocked mark and must still come out locked.
    EXPECT_EQ(row().integer(Col::CRC), ProfileLock::LockedMark);
    EXPECT_TRUE(images().isEmpty());
}

TEST_F(ContributionInboxTest, MessagesAreTakenInNameOrderAndAFolderWithoutNewIsNoMaildir)
{
    // Delivered in reverse, 2 before 1, so the expected order cannot come about from the order of
    // arrival.
    deliver(QStringLiteral("2"), contributionMessage(with([](Contribution &c) { c.profile = record(Upc, "Second Word"); })));
    deliver(QStringLiteral("1"), contributionMessage(with([](Contribution &c) { c.profile = record(Upc, "First Word"); })));
    const auto outcomes = accept();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].message, QStringLiteral("1"));
    // Both messages carry the same UPC, so the one taken last stands. It also shows that the
    // locked profile left by the first does not stop the second.
    EXPECT_EQ(row().name(), QStringLiteral("Second Word"));

    QTemporaryDir plain;
    // A folder without new raises an error, so a mistyped path is not mistaken for an inbox with
    // no mail.
    EXPECT_THROW(ContributionInbox(dm, folders, plain.path()).acceptAll(false), MovaraError);
}

} // namespace
