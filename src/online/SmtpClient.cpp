// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SmtpClient.h"

#include "CurlTransfer.h"
#include "MailText.h"
#include "TransferFailure.h"
#include "base/MovaraError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <curl/curl.h>
#include <algorithm>
#include <memory>

namespace {

// Sends one mail over SMTP with libcurl and turns a failed transfer into an error that tells which
// step the server refused. Send checks the addresses and the server name, builds the header lines
// and the MIME parts, and then hands the configured handle to CurlTransfer. While that runs, two
// callbacks share one SendState: progressed reports the bytes sent, and dialogue follows commands
// and answers. After a failure, failureOf joins the transfer's outcome with the last refusal kept
// there and Send throws it as TransferError. Problems found while preparing the mail throw
// MovaraError before the transfer starts.
struct EasyDeleter
{
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};
struct MimeDeleter
{
    void operator()(curl_mime *mime) const { curl_mime_free(mime); }
};
struct ListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using List = std::unique_ptr<curl_slist, ListDeleter>;

void append(List &list, const QByteArray &line)
{
    // libcurl copies the line, so a temporary will do. It returns the head of the list, which is
    // the same pointer unless the list was empty; ownership is therefore released before reset(),
    // which would otherwise free the list it is about to hold. On failure the old list is
    // untouched and still owned.
    curl_slist *head = curl_slist_append(list.get(), line.constData());
    if (!head)
        throw MovaraError(QStringLiteral("The SMTP client ran out of memory."));
    (void)list.release();
    list.reset(head);
}

// What the callbacks of one send share; read for the error after it ended.
struct SendState
{
    SmtpClient *client;
    CurlTransfer *transfer;
    // Starts at -1 so that a first report of 0 bytes is passed on too.
    qint64 lastSent = -1;
    // The first four letters in capitals, such as "RCPT"; empty until a command has been sent.
    QByteArray lastCommand;
    QByteArray refusedCommand;  // the command whose answer refused it ("" the greeting)
    QByteArray lastRefusal;     // that answer
};

void progressed(SendState &state, qint64 sent, qint64 total)
{
    // The dots libcurl doubles at line starts are not part of the message's size.
    if (total > 0 && sent > total)
        sent = total;
    // Repeated counts are dropped. With a total of 1000, reports of 1005 and 1010 both become 1000
    // and give one signal.
    if (sent != state.lastSent) {
        state.lastSent = sent;
        Q_EMIT state.client->PacketSent(sent, total);
    }
}

// Follows the SMTP dialogue: the DATA command starts the message, and the
// answer that refused a command is kept for the error text with the command.
int dialogue(CURL *, curl_infotype type, char *data, size_t size, void *userData)
{
    // libcurl passes its own notes and the message data through this callback as well; only the
    // command and answer lines matter here.
    if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN)
        return 0;
    auto *state = static_cast<SendState *>(userData);
    // The dialogue is the transfer getting somewhere, as the data is.
    state->transfer->noteMoved(qint64(size));
    // The data is not null-terminated, so the size limits the copy; trimming takes off the line
    // end.
    const QByteArray line = QByteArray(data, qsizetype(std::min<size_t>(size, 512))).trimmed();
    if (type == CURLINFO_HEADER_OUT) {
        // "MAIL FROM:<...>" becomes "MAIL", the form stageOf compares with.
        state->lastCommand = line.left(4).toUpper();
        if (line.compare("DATA", Qt::CaseInsensitive) == 0)
            Q_EMIT state->client->SendStart();
    } else if (state->lastCommand == "QUIT") {
        // The answer to QUIT, which follows any failure, does not count.
    } else if (line.startsWith('4') || line.startsWith('5')) {
        // SMTP answers starting with 4 or 5 are failures. A "550" after RCPT is kept with "RCPT";
        // one that comes before any command is kept with an empty command.
        state->lastRefusal = line.left(300);
        state->refusedCommand = state->lastCommand;
    } else {
        // A later good answer cancels an earlier refusal, as when EHLO is refused and HELO then
        // accepted. refusedCommand may stay behind, but it is read only while lastRefusal is
        // filled.
        state->lastRefusal.clear();
    }
    return 0;
}

QByteArray requireAddress(const QString &address)
{
    // The address ends up in command and header lines, so it is checked before it is used in
    // either.
    if (!MailText::isPlainMailAddress(address))
        throw MovaraError(QStringLiteral("The mail address \"%1\" cannot be used.")
                              .arg(MailText::sanitiseHeaderText(address)));
    return address.toLatin1();
}

QByteArray serverUrl(const MailMessage &m)
{
    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    url.setHost(m.server.trimmed(), QUrl::StrictMode);
    // An empty host does not by itself make a QUrl invalid, hence the second test.
    if (!url.isValid() || url.host().isEmpty())
        throw MovaraError(QStringLiteral("The mail server \"%1\" is not a host name.")
                              .arg(MailText::sanitiseHeaderText(m.server)));
    url.setPort(m.port);
    // libcurl greets the server with the path of the address.
    url.setPath(QLatin1Char('/') + MailText::greetingIdentity(m.greetingIdentity), QUrl::DecodedMode);
    return url.toEncoded();
}

List headerLines(const MailMessage &m)
{
    // If a later line throws, the list frees the lines gathered so far.
    List headers;
    append(headers, "Date: " + MailText::dateValue(m.date));
    append(headers, "From: " + MailText::mailbox(m.senderName, m.senderAddress, 4));
    append(headers, "Reply-To: <" + requireAddress(m.replyTo) + '>');
    append(headers, "To: <" + requireAddress(m.recipient) + '>');
    append(headers, "Subject: " + MailText::encodeHeaderText(m.subject, 7));
    append(headers, "X-Mailer: " + MailText::encodeHeaderText(m.mailer, 8));
    return headers;
}

void check(CURLcode code)
{
    if (code != CURLE_OK)
        throw MovaraError(QString::fromUtf8(curl_easy_strerror(code)));
}

void addBody(curl_mime *mime, const QString &text)
{
    const MailText::PlainBody body = MailText::plainBody(text);
    curl_mimepart *part = curl_mime_addpart(mime);
    if (!part)
        throw MovaraError(QStringLiteral("The SMTP client ran out of memory."));
    // libcurl copies the bytes, so the body may go away when this function returns.
    check(curl_mime_data(part, body.data.constData(), size_t(body.data.size())));
    check(curl_mime_type(part, body.contentType.constData()));
    check(curl_mime_encoder(part, body.transferEncoding.constData()));
    List headers;
    append(headers, "Content-Disposition: inline");
    // The 1 hands the list over to the part. It is released only after the call has succeeded;
    // until then a failure still frees it here.
    check(curl_mime_headers(part, headers.get(), 1));
    (void)headers.release();
}

void addAttachment(curl_mime *mime, const QString &path)
{
    QFile file(path);
    // Opened only to report an unreadable file with its path and the system's reason. libcurl
    // opens the file itself when it sends the part, so it must still be there then.
    if (!file.open(QIODevice::ReadOnly))
        throw MovaraError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    file.close();
    curl_mimepart *part = curl_mime_addpart(mime);
    if (!part)
        throw MovaraError(QStringLiteral("The SMTP client ran out of memory."));
    check(curl_mime_filedata(part, QFile::encodeName(path).constData()));
    // Has to follow curl_mime_filedata, which sets the part's file name from the path; this
    // replaces it with the name meant for the recipient.
    check(curl_mime_filename(part, MailText::attachmentName(QFileInfo(path).fileName()).toLatin1().constData()));
    check(curl_mime_type(part, "application/octet-stream"));
    check(curl_mime_encoder(part, "base64"));
}

TransferFailure::Stage stageOf(const QByteArray &command)
{
    using Stage = TransferFailure::Stage;
    // Commands not named in this function count as the message stage.
    if (command == "MAIL")
        return Stage::Sender;
    if (command == "RCPT")
        return Stage::Recipient;
    if (command == "DATA")
        return Stage::Message;
    // No command yet, or the greeting's own EHLO/HELO.
    return command.isEmpty() || command == "EHLO" || command == "HELO" ? Stage::Greeting : Stage::Message;
}

TransferFailure::Kind kindOf(const CurlTransfer::Outcome &outcome)
{
    using Kind = TransferFailure::Kind;
    // The shared classification goes first; only what it leaves as Other is looked at further.
    const Kind common = outcome.commonKind();
    // A reply cut off in the middle is what libcurl finds weird.
    if (common == Kind::Other && CURLcode(outcome.code) == CURLE_WEIRD_SERVER_REPLY)
        return Kind::ConnectionLost;
    return common;
}

TransferFailure failureOf(const CurlTransfer::Outcome &outcome, const SendState &state, const MailMessage &m,
                          const TransferLimits &limits)
{
    TransferFailure f;
    f.protocol = TransferFailure::Protocol::Mail;
    f.server = MailText::sanitiseHeaderText(m.server.trimmed());
    f.limits = limits;
    f.kind = kindOf(outcome);
    // A cancelled send stays cancelled even if a refusal was recorded; otherwise the refusal
    // replaces the kind found by kindOf, since it tells more.
    const bool refused = !state.lastRefusal.isEmpty() && f.kind != TransferFailure::Kind::Cancelled;
    if (refused) {
        f.kind = TransferFailure::Kind::Refused;
        f.stage = stageOf(state.refusedCommand);
        f.reply = MailText::sanitiseHeaderText(QString::fromUtf8(state.lastRefusal));
        // The sender is named only when MAIL was refused; every other stage names the recipient.
        f.address = f.stage == TransferFailure::Stage::Sender ? m.envelopeSender : m.recipient;
    }
    f.detail = outcome.errorText;
    if (refused)
        f.detail += QLatin1Char('\r') + f.reply;
    // Comes last because plainText() describes the failure from the fields filled in above.
    if (f.detail.isEmpty())
        f.detail = f.plainText();
    return f;
}

} // namespace

SmtpClient::SmtpClient(QObject *parent) : QObject(parent), m_transfer(CurlTransfer::createFor(this))
{
    setObjectName(QStringLiteral("smtpContribution"));
}

void SmtpClient::cancel() { m_transfer->cancel(); }

void SmtpClient::Send(const MailMessage &message, const TransferLimits &limits)
{
    // The server name and the addresses are checked before a libcurl handle exists, so a bad one
    // fails without a connection.
    const QByteArray url = serverUrl(message);
    const QByteArray from = '<' + requireAddress(message.envelopeSender) + '>';
    List recipients;
    append(recipients, '<' + requireAddress(message.recipient) + '>');
    // Called only for its check: headerLines puts the sender address into the From line without
    // checking it.
    requireAddress(message.senderAddress);
    const List headers = headerLines(message);

    // libcurl does not copy the recipient and header lists, so they are declared before the handle
    // and are freed after it. The MIME tree, declared later, goes first.
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        throw MovaraError(QStringLiteral("The SMTP client could not be started."));
    CURL *e = easy.get();
    const std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(e));
    if (!mime)
        throw MovaraError(QStringLiteral("The SMTP client ran out of memory."));
    addBody(mime.get(), message.body);
    for (const QString &path : message.attachments)
        addAttachment(mime.get(), path);

    // Lives on the stack while libcurl holds its address, so it must not go out of scope before
    // perform() returns.
    SendState state{this, m_transfer, -1, {}, {}, {}};
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp");
    // Encryption is used when the server offers it; otherwise the mail goes out unencrypted.
    curl_easy_setopt(e, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    // The connection ends with the message: QUIT is sent and the socket closed.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(e, CURLOPT_MIMEPOST, mime.get());
    // libcurl calls the debug function only in verbose mode. Without this, SendStart would not be
    // emitted and no refusal recorded.
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, dialogue);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, &state);

    const CurlTransfer::Outcome outcome =
        m_transfer->perform(e, limits, [&state](qint64 sent, qint64 total) { progressed(state, sent, total); });
    // The outcome alone decides success; what dialogue recorded is read only after a failure.
    if (outcome.succeeded())
        return;
    throw TransferError(failureOf(outcome, state, message, limits));
}
