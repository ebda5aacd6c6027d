// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "HttpClient.h"

#include "CurlTransfer.h"
#include "TransferFailure.h"
#include "base/MovaraError.h"
#include "base/ReplacingFile.h"

#include <QBuffer>
#include <QUrl>
#include <curl/curl.h>
#include <memory>

namespace {

// What the callbacks of one GET share.
struct BodySink
{
    HttpClient *client;
    CurlTransfer *transfer;
    CURL *easy;
    QIODevice *file;
    qint64 maxBytes;
    qint64 received = 0;
    bool fileFailed = false;
    bool tooLarge = false;
    QByteArray statusLine;  // of the latest response (redirects have their own)
};

// libcurl takes any return value other than the byte count as a failure and ends the transfer. The
// two flags record which reason it was, since libcurl reports the same write error for both.
size_t writeBody(char *data, size_t size, size_t count, void *userData)
{
    auto *sink = static_cast<BodySink *>(userData);
    const qint64 n = qint64(size * count);
    // Counts the bytes that really arrive, so the limit also holds when no length was announced. A
    // block that would pass it is dropped whole: with maxBytes 100 and 90 received, a block of 10
    // is written and one of 11 is refused.
    if (sink->received + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;
    }
    if (sink->file->write(data, n) != n) {
        sink->fileFailed = true;
        return 0;
    }
    sink->received += n;
    // Stays at or below 0 when the length is unknown, which the signal passes on as 0.
    curl_off_t length = -1;
    curl_easy_getinfo(sink->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    Q_EMIT sink->client->PacketRecvd(sink->received, length > 0 ? qint64(length) : 0);
    return size_t(n);
}

// Header lines count as the server getting somewhere; the status line is kept.
size_t readHeader(char *data, size_t size, size_t count, void *userData)
{
    auto *sink = static_cast<BodySink *>(userData);
    const size_t n = size * count;
    sink->transfer->noteMoved(qint64(n));
    // Only the first 300 bytes are looked at, but the full n is returned below, as a smaller
    // number would end the transfer.
    const QByteArray line(data, qsizetype(std::min<size_t>(n, 300)));
    if (line.startsWith("HTTP/"))
        sink->statusLine = line.trimmed();
    return n;
}

struct EasyDeleter
{
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};

// "HTTP/1.1 404 Not Found" -> "404 Not Found", in printable characters only.
QString reasonOf(const QByteArray &statusLine)
{
    // Without a space indexOf gives -1, so mid(0) keeps the whole line; an empty status line gives
    // an empty reason.
    QString text = QString::fromLatin1(statusLine.mid(statusLine.indexOf(' ') + 1));
    for (QChar &c : text)
        if (!c.isPrint())
            c = QLatin1Char(' ');
    return text.simplified();
}

// The address last asked for: after redirects, the one they led to.
QString effectiveUrl(CURL *easy, const QString &url)
{
    // The string belongs to the easy handle, hence the copy into a QString.
    char *effective = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
    return effective ? QString::fromUtf8(effective) : url;
}

QString hostOf(CURL *easy, const QString &url)
{
    const QUrl address(effectiveUrl(easy, url));
    return address.host().isEmpty() ? url : address.host();
}

TransferFailure::Kind kindOf(const CurlTransfer::Outcome &outcome, const BodySink &sink)
{
    using Kind = TransferFailure::Kind;
    // Limits and cancel() come first because they leave code at 0, which the switch below could
    // not tell from success.
    const Kind common = outcome.commonKind();
    if (common != Kind::Other)
        return common;
    // Must precede the switch: a refusal by writeBody reaches it as a write error and would end as
    // Other.
    if (sink.tooLarge)
        return Kind::TooLarge;
    switch (CURLcode(outcome.code)) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Before a connection: the address itself; after an answer: a
        // redirect to such an address; after none: bytes that are no HTTP.
        return !outcome.connected || !sink.statusLine.isEmpty() ? Kind::NotAllowed : Kind::NotHttp;
    case CURLE_URL_MALFORMAT:
        return Kind::NotAllowed;
    case CURLE_WEIRD_SERVER_REPLY:
        return Kind::NotHttp;
    case CURLE_FILESIZE_EXCEEDED:
        return Kind::TooLarge;
    case CURLE_TOO_MANY_REDIRECTS:
        return Kind::TooManyRedirects;
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return Kind::ConnectionLost;
    default:
        return Kind::Other;
    }
}

} // namespace

// The transfer is created as a child of this object, which deletes it; m_transfer is not to be
// deleted by hand.
HttpClient::HttpClient(QObject *parent) : QObject(parent), m_transfer(CurlTransfer::createFor(this))
{
    setObjectName(QStringLiteral("httpTransport"));
}

void HttpClient::cancel() { m_transfer->cancel(); }

HttpAnswer HttpClient::Get(const QString &url, const QString &path, const TransferLimits &limits)
{
    // A downloaded file is checked and used at once, and fetched again when
    // lost: it is not worth a wait for the disk.
    ReplacingFile file(path, FileSync::Deferred);
    file.openOrThrow();
    // When this throws, the commit below is not reached and the target keeps its former content.
    const HttpAnswer answer = fetch(url, file, MaxBodyBytes, limits);
    file.commitOrThrow();
    return answer;
}

HttpAnswer HttpClient::Get(const QString &url, QByteArray &body, const TransferLimits &limits)
{
    return Get(url, body, limits, {});
}

HttpAnswer HttpClient::Get(const QString &url, QByteArray &body, const TransferLimits &limits,
                           const Meanwhile &meanwhile)
{
    // Cleared first, so that body is empty if fetch throws. The bytes collect in a separate buffer
    // and are handed over only for a nonzero status; a GET dropped by meanwhile returns status 0.
    body.clear();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const HttpAnswer answer = fetch(url, buffer, MaxInMemoryBytes, limits, meanwhile);
    // A dropped GET keeps nothing of what came.
    if (answer.status != 0)
        body = buffer.data();
    return answer;
}

HttpAnswer HttpClient::fetch(const QString &url, QIODevice &body, qint64 maxBytes,
                             const TransferLimits &limits, const Meanwhile &meanwhile)
{
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        throw MovaraError(QStringLiteral("The HTTP client could not be started."));
    const QByteArray address = url.toUtf8();
    BodySink sink{this, m_transfer, easy.get(), &body, maxBytes, 0, false, false, {}};
    CURL *e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, address.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Applies the same restriction to redirects, so that a server cannot lead the GET to another
    // kind of address such as file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    // Lets libcurl refuse an announced length above the limit before the body is read; writeBody
    // counts what comes regardless.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Movara");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    // The sink lives on this stack frame and libcurl keeps its address, so the transfer must be
    // finished or abandoned before fetch is left.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &sink);

    m_transfer->start(e, limits);
    if (meanwhile) {
        bool goOn = false;
        try {
            goOn = meanwhile();
        } catch (...) {
            // Drops the transfer before the exception unwinds the handle and the sink it still
            // uses.
            m_transfer->abandon();
            throw;
        }
        if (!goOn) {
            m_transfer->abandon();
            return HttpAnswer();
        }
    }
    const CurlTransfer::Outcome outcome = m_transfer->finish();
    // Comes before the outcome check, because a failed local write also makes the transfer fail,
    // and would then be reported as a server's fault.
    if (sink.fileFailed)
        throw MovaraError(body.errorString());  // a file's text names it
    if (!outcome.succeeded()) {
        TransferFailure failure;
        failure.kind = kindOf(outcome, sink);
        // For an address that is not allowed the whole URL is named, since the host alone would
        // not show the trouble.
        failure.server = failure.kind == TransferFailure::Kind::NotAllowed ? effectiveUrl(e, url) : hostOf(e, url);
        failure.limits = limits;
        // Set last, as plainText() is called on the failure filled in so far. Both values go into
        // one arg() call, so that a "%20" in the URL is not itself taken for a place marker, as it
        // could be with chained calls.
        failure.detail = QStringLiteral("%1\r%2").arg(url, outcome.errorText.isEmpty()
                                                              ? failure.plainText()
                                                              : outcome.errorText);
        throw TransferError(failure);
    }
    // libcurl writes a long here, so an int would not do. An error status such as 404 also arrives
    // at this point: it counts as a whole answer and is returned, not thrown.
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    return HttpAnswer{int(status), reasonOf(sink.statusLine)};
}
