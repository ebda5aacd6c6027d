// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "LoopbackSmtpServer.h"
#include "OnlineTestSupport.h"
#include "base/MovaraError.h"
#include "formats/ProfileFileWriter.h"
#include "online/Contribution.h"
#include "online/MailText.h"

namespace {

// Sends a contribution through a real SMTP conversation with a server on the loopback address.
// SetUp stores a profile with two covers and makes it current, writeFile() turns that current
// record into a contribution file, and send() mails the file to the service's mailbox. The file
// has to be written before it is sent, since the mail attaches it from disk. The tests read back
// what the server received, and what the host's recorder logged about the transfer window.
const QString Upc = QStringLiteral("0123456789");

// A catalogue with one profile made current, the host's mail settings
// pointing at a loopback SMTP server.
class ContributionTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    // The host is built on db and the file path below comes from the host's folders, so this order
    // of members has to stay.
    TestOnlineHost host{db};
    // Held by pointer so that a test can take the server down in the middle by resetting it.
    std::unique_ptr<LoopbackSmtpServer> server = std::make_unique<LoopbackSmtpServer>();
    QString file = Contribution::contributionFilePath(host.folders(), Upc);

    void SetUp() override
    {
        AppSettings &s = host.mutableSettings();
        s.mailServer = QStringLiteral("127.0.0.1");
        s.mailUserID = QStringLiteral("jsmith");
        s.contributorName = QStringLiteral("Jo Smith");
        s.contributorLink = QStringLiteral("www.jo.example");
        // The port comes from the running server, so nothing here depends on a particular number
        // being free.
        s.installation.mailPort = server->port();
        s.installation.senderAddress = QStringLiteral("movara@quillmark.test");
        s.installation.contributionMailbox = QStringLiteral("contributions@quillmark.test");
        CollectionRow row = CatalogueFixture::title(Upc, QStringLiteral("Alien"), 1979);
        row.setBoolean(Col::FRMT_LBX, true);
        db.dataMod().insertCollection(row);
        db.dataMod().reopenCollectionQuery();
        // The writer takes the query's current record. If the profile cannot be located, this
        // fatal check ends SetUp and GoogleTest skips the test body, which would have no record to
        // write.
        ASSERT_TRUE(db.dataMod().qryCollection().locate(Upc));
        // The covers are found by name: the UPC followed by f for the front and b for the back.
        Fixtures::writeFile(host.folders().images + Upc + QStringLiteral("f.jpg"), "FRONT COVER");
        Fixtures::writeFile(host.folders().images + Upc + QStringLiteral("b.jpg"), "BACK COVER");
    }

    void writeFile()
    {
        // The true asks for the covers to be included. Name and link come from the settings and
        // are not part of the profile.
        WriteContributionFile(file, true, db.dataMod(),
                              ContributionSource{host.settings().contributorName, host.settings().contributorLink,
                                                 host.folders().images});
    }
    void send()
    {
        Contribution::SendContribution(host, host.settings().installation.contributionMailbox, file,
                                       QStringLiteral("Scanned from my own copy."), QStringLiteral("Alien"));
    }
};

TEST_F(ContributionTest, TheFileWrittenTravelsAsTheAttachmentOfOneMailToTheMailbox)
{
    writeFile();
    send();

    const auto received = server->messages();
    ASSERT_EQ(received.size(), 1u);
    const LoopbackSmtpServer::Received &m = received[0];
    // The client greets the server with the mail user ID, not with the name of the machine.
    EXPECT_EQ(m.greeting(), QStringLiteral("jsmith"));
    EXPECT_EQ(m.mailFrom(), QStringLiteral("movara@quillmark.test"));
    EXPECT_EQ(m.recipients(), QStringList{QStringLiteral("contributions@quillmark.test")});
    EXPECT_EQ(m.header(QStringLiteral("From")), QStringList{QStringLiteral("Movara <movara@quillmark.test>")});
    EXPECT_EQ(m.header(QStringLiteral("Reply-To")), QStringList{QStringLiteral("movara@quillmark.test")});
    EXPECT_EQ(m.header(QStringLiteral("Subject")), QStringList{QStringLiteral("Alien")});
    EXPECT_EQ(m.header(QStringLiteral("X-Mailer")), QStringList{QStringLiteral("Movara")});
    // The expected value is made from the same clock as the mail, so the two match exactly.
    EXPECT_EQ(m.header(QStringLiteral("Date")), QStringList{QString::fromLatin1(MailText::dateValue(seam.clock().now()))});
    ASSERT_EQ(m.partCount(), 2);
    EXPECT_EQ(m.partContent(0), QByteArray("Scanned from my own copy."));
    EXPECT_EQ(m.part(1, "filename"), Upc + QStringLiteral(".ddf"));
    // The attachment is compared with the file byte for byte, which shows that encoding and
    // decoding changed nothing.
    EXPECT_EQ(m.partContent(1), Fixtures::readFile(file));
    // The file carries the contributor and both covers.
    const QByteArray stream = Fixtures::fieldStreamOf(m.partContent(1));
    EXPECT_TRUE(stream.contains("Jo Smith") && stream.contains("www.jo.example"));
    EXPECT_TRUE(stream.contains("FRONT COVER") && stream.contains("BACK COVER"));
}

TEST_F(ContributionTest, TheTransferWindowNamesTheSendAndIsHiddenAfterIt)
{
    writeFile();
    send();
    // The whole log is compared, so an extra, missing or reordered step fails the test: the status
    // is set before the send, and hide comes last.
    EXPECT_EQ(host.recorder().log(),
              (QStringList{QStringLiteral("operation Sending file to QMS"), QStringLiteral("task SendingFile:"),
                           QStringLiteral("show"), QStringLiteral("status Connecting to QMS..."),
                           QStringLiteral("send"), QStringLiteral("hide")}));
    EXPECT_FALSE(host.recorder().visible());
}

TEST_F(ContributionTest, AFailedSendRaisesTheClientsErrorAfterTheWindowIsHidden)
{
    writeFile();
    // The file is already written and the port already stored in the settings, so sending is the
    // only step left that can fail.
    server.reset();
    QString error;
    try {
        send();
    } catch (const MovaraError &e) {
        error = e.text();
    }
    EXPECT_FALSE(error.isEmpty());
    // The window has to be gone even though the send threw, so hiding it must happen on the way
    // out of a failure as well.
    EXPECT_EQ(host.recorder().log().last(), QStringLiteral("hide"));
    EXPECT_FALSE(host.recorder().visible());
    // A failed send leaves the contribution file where it was.
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(ContributionTest, TheMailGoesToTheMailPortOfTheInstallation)
{
    // Builds the message without sending it, so its fields can be checked with no traffic at all.
    const MailMessage m = Contribution::contributionMessage(host.settings(), QStringLiteral("to@x.test"), file,
                                                            QStringLiteral("n"), QStringLiteral("s"), seam.clock().now());
    EXPECT_EQ(m.server, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(m.port, server->port());
    EXPECT_EQ(m.recipient, QStringLiteral("to@x.test"));
    EXPECT_EQ(m.attachments, QStringList{file});
    EXPECT_EQ(m.date, seam.clock().now());
    EXPECT_EQ(Contribution::contributionFilePath(host.folders(), Upc), host.folders().exportFolder + Upc + ".ddf");
}

} // namespace
