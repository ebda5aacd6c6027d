// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CurlTransfer.h"

#include "base/WaitWithoutUserInput.h"

#include <QEventLoop>
#include <QMetaObject>
#include <atomic>
#include <curl/curl.h>
#include <mutex>
#include <thread>

namespace {

struct ConnectionState
{
    CurlTransfer *owner;
    std::atomic<bool> connected{false};
    bool resolvedSinceConnect = false;  // worker thread only
};

// Called after the name was resolved, for each socket about to connect;
// happy eyeballs may open two, which is one resolution.
int socketOpened(void *data, curl_socket_t, curlsocktype purpose)
{
    auto *state = static_cast<ConnectionState *>(data);
    if (purpose == CURLSOCKTYPE_IPCXN && !state->resolvedSinceConnect) {
        state->resolvedSinceConnect = true;
        CurlTransfer::emitQueued(state->owner, [owner = state->owner] { Q_EMIT owner->hostResolved(); });
    }
    return CURL_SOCKOPT_OK;
}

int connectionUp(void *data, char *, char *, int, int)
{
    auto *state = static_cast<ConnectionState *>(data);
    state->resolvedSinceConnect = false;
    state->connected = true;
    CurlTransfer::emitQueued(state->owner, [owner = state->owner] { Q_EMIT owner->connected(); });
    return CURL_PREREQFUNC_OK;
}

} // namespace

CurlTransfer::CurlTransfer(QObject *parent) : QObject(parent) {}

void CurlTransfer::initialiseLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::Outcome CurlTransfer::perform(CURL *easy)
{
    initialiseLibrary();
    ConnectionState state{this};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, socketOpened);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, &state);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, connectionUp);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &state);

    QEventLoop loop;
    CURLcode code = CURLE_OK;
    // The quit is posted after every signal the worker emitted, so the loop
    // has delivered them all when it returns.
    std::thread worker([&] {
        code = curl_easy_perform(easy);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    execWithoutUserInput(loop);
    worker.join();

    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    Outcome outcome;
    outcome.code = code;
    outcome.connected = state.connected;
    if (code != CURLE_OK) {
        const QString detail = QString::fromLocal8Bit(errorBuffer).trimmed();
        outcome.errorText = detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
    }
    return outcome;
}
