// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "LoopbackSmtpServer.h"
#include "base/MovaraError.h"
#include "online/SmtpClient.h"
#include "online/TransferFailure.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Sends mail with SmtpClient to a server on the loopback address and checks what arrived there,
// what the client signalled and which error it raised. message() supplies a valid message with one
// attachment written by SetUp, and a test alters the field it is about before calling Send.
// Failures come back as MovaraError, whose text errorOf() turns into a plain value. Tests of
// failure also ask the server for its messages, or count signals, to show how far the client got.
// The parameterised part at the end covers messages that must be refused before the host is looked
// up.
const QString Sender = QStringLiteral("movara@quillmark.test");
const QString Mailbox = QStringLiteral("contributions@quillmark.test");

// Gives the text of a MovaraError, or an empty text when f returns normally, so a non-empty result
// stands for a refusal. Exceptions of other types pass through and fail the test.
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const MovaraError &e) {
        return e.text();
    }
    return QString();
}

class SmtpClientTest : public ::testing::Test
{
protected:
    QTemporaryDir files;
    SmtpClient client;
    // Built from files, which must therefore be declared above it. The name without its folder is
    // what the message is expected to carry.
    QString attachment = files.filePath(QStringLiteral("0123456789.ddf"));
    QByteArray attachmentBytes;

    // 7 shares no factor with 256, so the values run 0, 7, 14 up to 252, go on with 3, and meet
    // all 256 before repeating.
    void SetUp() override
    {
        // Every byte value, and more than one base64 line's worth.
        for (int i = 0; i < 70000; ++i)
            attachmentBytes += char((i * 7) & 0xFF);
        // The file is closed, and its buffer written out, when f leaves scope at the end of SetUp.
        // The client then finds all 70000 bytes.
        QFile f(attachment);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(attachmentBytes);
    }

    // Every field is filled with something the client accepts. A test that changes one of them can
    // put a refusal down to that change.
    MailMessage message(int port) const
    {
        MailMessage m;
        m.server = QStringLiteral("127.0.0.1");
        m.port = port;
        m.greetingIdentity = QStringLiteral("jsmith");
        m.envelopeSender = Sender;
        m.recipient = Mailbox;
        m.senderName = QStringLiteral("Movara");
        m.senderAddress = Sender;
        m.replyTo = Sender;
        m.subject = QStringLiteral("Alien");
        // The zone is given as 3600 seconds east of UTC, which must come out as +0100 in the Date
        // header, whatever zone the test machine is in.
        m.date = QDateTime(QDate(2005, 3, 15), QTime(16, 5, 9), QTimeZone(3600));
        m.mailer = QStringLiteral("Movara");
        // A line holding a single dot ends the message in SMTP. This body arrives complete only if
        // the client escapes that line when sending.
        m.body = QStringLiteral("Cover scans are mine.\n.\nA line of one dot above.");
        m.attachments = QStringList{attachment};
        return m;
    }

    // Borrows a port from a server that is destroyed on return, leaving a number on which nothing
    // should be listening any more.
    static int freePort()
    {
        LoopbackSmtpServer gone;
        return gone.port();
    }
};

TEST_F(SmtpClientTest, OneMessageArrivesWithItsEnvelopeHeadersTextAndAttachment)
{
    LoopbackSmtpServer server;
    client.Send(message(server.port()));

    const auto received = server.messages();
    // Stops the test here if the count is wrong, since received[0] is read next.
    ASSERT_EQ(received.size(), 1u);
    const LoopbackSmtpServer::Received &m = received[0];
    EXPECT_EQ(m.greeting(), QStringLiteral("jsmith"));
    EXPECT_EQ(m.mailFrom(), Sender);
    EXPECT_EQ(m.recipients(), QStringList{Mailbox});
    EXPECT_EQ(m.header(QStringLiteral("From")), QStringList{QStringLiteral("Movara <movara@quillmark.test>")});
    EXPECT_EQ(m.header(QStringLiteral("Reply-To")), QStringList{Sender});
    EXPECT_EQ(m.header(QStringLiteral("To")), QStringList{Mailbox});
    // The message has one recipient, so no copy headers may appear beside To.
    EXPECT_TRUE(m.header(QStringLiteral("Cc")).isEmpty());
    EXPECT_TRUE(m.header(QStringLiteral("Bcc")).isEmpty());
    EXPECT_EQ(m.header(QStringLiteral("Subject")), QStringList{QStringLiteral("Alien")});
    EXPECT_EQ(m.header(QStringLiteral("Date")), QStringList{QStringLiteral("Tue, 15 Mar 2005 16:05:09 +0100")});
    EXPECT_EQ(m.header(QStringLiteral("X-Mailer")), QStringList{QStringLiteral("Movara")});
    EXPECT_EQ(m.header(QStringLiteral("MIME-Version")), QStringList{QStringLiteral("1.0")});
    EXPECT_EQ(m.contentType(), QStringLiteral("multipart/mixed"));
    EXPECT_TRUE(m.defects().isEmpty()) << m.defects().join(QLatin1Char(' ')).toStdString();

    ASSERT_EQ(m.partCount(), 2);
    EXPECT_EQ(m.part(0, "content_type"), QStringLiteral("text/plain"));
    // Plain ASCII text goes out unencoded as 7bit. Text beyond ASCII is sent as utf-8 in base64,
    // as a later test checks.
    EXPECT_EQ(m.part(0, "charset"), QStringLiteral("us-ascii"));
    EXPECT_EQ(m.part(0, "disposition"), QStringLiteral("inline"));
    EXPECT_EQ(m.part(0, "transfer_encoding"), QStringLiteral("7bit"));
    // The line feeds of the body have become CRLF, and the line with the dot has neither ended the
    // message nor gained a second dot.
    EXPECT_EQ(m.partContent(0), QByteArray("Cover scans are mine.\r\n.\r\nA line of one dot above."));
    EXPECT_EQ(m.part(1, "content_type"), QStringLiteral("application/octet-stream"));
    EXPECT_EQ(m.part(1, "disposition"), QStringLiteral("attachment"));
    EXPECT_EQ(m.part(1, "filename"), QStringLiteral("0123456789.ddf"));
    EXPECT_EQ(m.part(1, "transfer_encoding"), QStringLiteral("base64"));
    EXPECT_EQ(m.partContent(1), attachmentBytes);

    // Every line of the message ends in CRLF.
    EXPECT_EQ(m.raw().count('\n'), m.raw().count("\r\n"));
}

TEST_F(SmtpClientTest, TheEventsComeInOrderAndThePacketsReachTheTotal)
{
    LoopbackSmtpServer server;
    // Filled by the handlers while Send runs, so the list is complete as soon as Send returns.
    QStringList events;
    QObject::connect(&client, &SmtpClient::HostResolved, [&] { events << QStringLiteral("resolved"); });
    QObject::connect(&client, &SmtpClient::Connect, [&] { events << QStringLiteral("connected"); });
    QObject::connect(&client, &SmtpClient::SendStart, [&] { events << QStringLiteral("start"); });
    QSignalSpy packets(&client, &SmtpClient::PacketSent);

    client.Send(message(server.port()));

    EXPECT_EQ(events, (QStringList{QStringLiteral("resolved"), QStringLiteral("connected"), QStringLiteral("start")}));
    ASSERT_GE(packets.count(), 1);
    // The signal carries the bytes sent so far and then the total. The last one must report both
    // as equal.
    const qint64 total = packets.last().at(1).toLongLong();
    // Base64 turns 3 bytes into 4 characters: 70000 bytes need 23334 groups, or 93336 characters,
    // before line breaks and headers.
    EXPECT_GT(total, attachmentBytes.size());  // base64 makes it larger
    EXPECT_EQ(packets.last().at(0).toLongLong(), total);
}

TEST_F(SmtpClientTest, ARefusedRecipientRaisesTheClientsTextWithTheServersAnswer)
{
    LoopbackSmtpServer::Options refusing;
    refusing.refuseRecipients = QStringLiteral("550 5.7.1 Contributions are closed");
    LoopbackSmtpServer server(refusing);
    const QString error = errorOf([&] { client.Send(message(server.port())); });
    // The answer must appear word for word, as it tells the user why the server said no.
    EXPECT_TRUE(error.contains(QStringLiteral("550 5.7.1 Contributions are closed"))) << error.toStdString();
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(SmtpClientTest, AnAbsentServerRaisesTheClientsTextWithoutAConnection)
{
    // Watches from before the call, so that a connection made at any point of Send would be
    // counted.
    QSignalSpy connected(&client, &SmtpClient::Connect);
    const QString error = errorOf([&] { client.Send(message(freePort())); });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(connected.count(), 0);
}

TEST_F(SmtpClientTest, AnAttachmentThatCannotBeReadSendsNothing)
{
    LoopbackSmtpServer server;
    MailMessage m = message(server.port());
    // The server is running and the rest of the message is valid, so the missing file alone can
    // cause the error.
    m.attachments = QStringList{files.filePath(QStringLiteral("missing.ddf"))};
    EXPECT_TRUE(errorOf([&] { client.Send(m); }).startsWith(QStringLiteral("Cannot open file")));
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(SmtpClientTest, TitlesWithLineBreaksAndLettersBeyondAsciiArriveAsOneSubject)
{
    LoopbackSmtpServer server;
    // Each CR and each LF becomes a space, so "\r\n" leaves two and "\n" leaves one. Kept as they
    // are, they would start a new header line, and the rest of the title would be read as a header
    // of its own.
    const struct
    {
        QString title;
        QString subject;
    } cases[] = {
        {QStringLiteral("Die Hard\r\nBcc: victim@example.com"), QStringLiteral("Die Hard  Bcc: victim@example.com")},
        {QStringLiteral("Am\u00e9lie\nX-Injected: yes"), QStringLiteral("Am\u00e9lie X-Injected: yes")},
        {QStringLiteral("\u81e5\u864e\u85cf\u9f8d \u00c9dition sp\u00e9ciale du r\u00e9alisateur"),
         QStringLiteral("\u81e5\u864e\u85cf\u9f8d \u00c9dition sp\u00e9ciale du r\u00e9alisateur")},
    };
    for (const auto &c : cases) {
        MailMessage m = message(server.port());
        m.subject = c.title;
        // One client sends the messages one after another, so it must be usable again after a
        // Send. Their order also lets received[i] be compared with cases[i].
        client.Send(m);
    }
    const auto received = server.messages();
    ASSERT_EQ(received.size(), std::size(cases));
    for (size_t i = 0; i < received.size(); ++i) {
        const LoopbackSmtpServer::Received &m = received[i];
        EXPECT_EQ(m.header(QStringLiteral("Subject")), QStringList{cases[i].subject});
        EXPECT_TRUE(m.header(QStringLiteral("Bcc")).isEmpty());
        EXPECT_FALSE(m.headerNames().contains(QStringLiteral("X-Injected")));
        // The envelope decides who gets the mail, so it is checked apart from the headers.
        EXPECT_EQ(m.recipients(), QStringList{Mailbox});
        EXPECT_TRUE(m.defects().isEmpty()) << m.defects().join(QLatin1Char(' ')).toStdString();
        // Nothing beyond ASCII travels in the header block.
        const QByteArray head = m.raw().left(m.raw().indexOf("\r\n\r\n"));
        EXPECT_TRUE(std::all_of(head.cbegin(), head.cend(), [](char ch) { return uchar(ch) < 0x80; }));
    }
}

TEST_F(SmtpClientTest, NotesBeyondAsciiTravelAsUtf8)
{
    LoopbackSmtpServer server;
    MailMessage m = message(server.port());
    m.body = QStringLiteral("Sch\u00f6ne H\u00fclle\nZeile zwei");
    client.Send(m);
    const auto received = server.messages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].part(0, "charset"), QStringLiteral("utf-8"));
    EXPECT_EQ(received[0].part(0, "transfer_encoding"), QStringLiteral("base64"));
    // The line feed becomes CRLF here too, so that happens before the text is encoded.
    EXPECT_EQ(QString::fromUtf8(received[0].partContent(0)), QStringLiteral("Sch\u00f6ne H\u00fclle\r\nZeile zwei"));
}

TEST_F(SmtpClientTest, CancelEndsASendWhileTheServerHoldsBackItsAnswer)
{
    LoopbackSmtpServer::Options silent;
    silent.stallAt = QStringLiteral("data");
    LoopbackSmtpServer server(silent);
    TransferLimits patient;
    // Far longer than the 300 ms until the cancel, so that the stall limit cannot end the send
    // first.
    patient.stallSeconds = 120;
    // The server holds back its answer to the message for longer than the
    // test waits: only the cancel can end this send as cancelled.
    QObject::connect(&client, &SmtpClient::SendStart, &client,
                     [this] { QTimer::singleShot(300, &client, [this] { client.cancel(); }); });
    // Starts with a kind other than the expected one, so the check below cannot pass without an
    // exception.
    TransferFailure::Kind kind = TransferFailure::Kind::Other;
    try {
        // The timer fires during this call, which works only because Send lets events run while it
        // waits for the server.
        client.Send(message(server.port()), patient);
        ADD_FAILURE() << "the message went out";
    } catch (const TransferError &e) {
        kind = e.failure().kind;
    }
    EXPECT_EQ(kind, TransferFailure::Kind::Cancelled);
    EXPECT_TRUE(server.messages().empty());
}

// One way to spoil a valid message. spoil changes the message in place, and name labels the case
// in the test output.
struct RefusedCase
{
    const char *name;
    std::function<void(MailMessage &)> spoil;
};

// GoogleTest finds this by its argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

// SmtpClientTest is a plain fixture, so the parameter interface is added beside it to reuse
// message() and the client.
class SmtpClientRefuses : public SmtpClientTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(SmtpClientRefuses, AMessageWhoseServerOrAddressesAreNotPlainBeforeConnecting)
{
    LoopbackSmtpServer server;
    MailMessage m = message(server.port());
    GetParam().spoil(m);
    // Looking up the host is the first event of a send. A count of 0 shows that the message is
    // checked before any network work.
    QSignalSpy resolved(&client, &SmtpClient::HostResolved);
    EXPECT_FALSE(errorOf([&] { client.Send(m); }).isEmpty());
    EXPECT_EQ(resolved.count(), 0);
    EXPECT_TRUE(server.messages().empty());
}

// The last argument makes the test names, so each name must be unique and consist of letters,
// digits and underscores. The first case hides a second RCPT command behind a line break, and
// TwoRecipients packs two addresses into one field.
INSTANTIATE_TEST_SUITE_P(
    SmtpClient, SmtpClientRefuses,
    ::testing::Values(
        RefusedCase{"RecipientWithACommand",
                    [](MailMessage &m) { m.recipient = QStringLiteral("a@b.test>\r\nRCPT TO:<victim@example.com"); }},
        RefusedCase{"TwoRecipients", [](MailMessage &m) { m.recipient = QStringLiteral("a@b.test,c@d.test"); }},
        RefusedCase{"SenderWithALineBreak", [](MailMessage &m) { m.envelopeSender = QStringLiteral("x@y.test\r\n"); }},
        RefusedCase{"ReplyToWithoutAt", [](MailMessage &m) { m.replyTo = QStringLiteral("nobody"); }},
        RefusedCase{"ServerWithAPath", [](MailMessage &m) { m.server = QStringLiteral("127.0.0.1/evil"); }},
        RefusedCase{"EmptyServer", [](MailMessage &m) { m.server = QString(); }}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
