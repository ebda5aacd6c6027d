// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "HttpClient.h"

#include "CurlTransfer.h"
#include "base/MovaraError.h"
#include "base/ReplacingFile.h"

#include <curl/curl.h>
#include <memory>

namespace {

// Worker-thread side of one GET.
struct BodySink
{
    HttpClient *client;
    CURL *easy;
    ReplacingFile *file;
    qint64 received = 0;
    bool fileFailed = false;
};

size_t writeBody(char *data, size_t size, size_t count, void *userData)
{
    auto *sink = static_cast<BodySink *>(userData);
    const qint64 n = qint64(size * count);
    if (sink->received + n > HttpClient::MaxBodyBytes)
        return 0;
    if (sink->file->write(data, n) != n) {
        sink->fileFailed = true;
        return 0;
    }
    sink->received += n;
    curl_off_t length = -1;
    curl_easy_getinfo(sink->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    CurlTransfer::emitQueued(sink->client, [client = sink->client, received = sink->received,
                                            total = length > 0 ? qint64(length) : 0] {
        Q_EMIT client->PacketRecvd(received, total);
    });
    return size_t(n);
}

struct EasyDeleter
{
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};

} // namespace

HttpClient::HttpClient(QObject *parent) : QObject(parent), m_transfer(CurlTransfer::createFor(this))
{
    setObjectName(QStringLiteral("httpTransport"));
}

int HttpClient::Get(const QString &url, const QString &path)
{
    ReplacingFile file(path);
    file.openOrThrow();

    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        throw MovaraError(QStringLiteral("The HTTP client could not be started."));
    const QByteArray address = url.toUtf8();
    BodySink sink{this, easy.get(), &file};
    CURL *e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, address.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, StallSeconds);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxBodyBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Movara");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &sink);

    const CurlTransfer::Outcome outcome = m_transfer->perform(e);
    if (sink.fileFailed)
        throw MovaraError(file.errorString());  // the file removes its temporary file
    if (outcome.code != CURLE_OK) {
        file.close();
        if (!outcome.connected)
            throw MovaraError(outcome.errorText);
        return 0;
    }
    file.commitOrThrow();
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    return int(status);
}
