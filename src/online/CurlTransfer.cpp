// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CurlTransfer.h"

#include "base/WaitWithoutUserInput.h"
#include "settings/InstallationSettings.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <curl/curl.h>
#include <thread>

namespace {

// How often the worker looks at the limits while nothing happens; it wakes
// at once for the network and for cancel().
constexpr int LookIntervalMs = 100;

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

// Bytes libcurl has moved either way, and whether a connection is up (the
// connect time is set once one is, before any protocol greeting).
struct Progress
{
    qint64 moved = 0;
    bool connected = false;
};

Progress progressOf(CURL *easy)
{
    curl_off_t down = 0;
    curl_off_t up = 0;
    curl_off_t connectTime = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &up);
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectTime);
    return Progress{qint64(down + up), connectTime > 0};
}

} // namespace

CurlTransfer::CurlTransfer(QObject *parent) : QObject(parent) {}

void CurlTransfer::initialiseLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlTransfer::cancel()
{
    m_cancel = true;
    const std::lock_guard<std::mutex> lock(m_multiLock);
    if (m_multi)
        curl_multi_wakeup(m_multi);
}

void CurlTransfer::run(CURL *easy, const TransferLimits &limits, Outcome &outcome)
{
    CURLM *multi = curl_multi_init();
    if (!multi) {
        outcome.code = CURLE_OUT_OF_MEMORY;
        return;
    }
    curl_multi_add_handle(multi, easy);
    {
        const std::lock_guard<std::mutex> lock(m_multiLock);
        m_multi = multi;
    }
    QElapsedTimer clock;
    clock.start();
    TransferWatch watch(limits);
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        const CURLMcode step = curl_multi_perform(multi, &running);
        if (step != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg *message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE)
                    code = message->data.result;
            break;
        }
        if (m_cancel)
            break;
        const Progress progress = progressOf(easy);
        outcome.limit = watch.look(clock.elapsed(), progress.connected, progress.moved + m_noted);
        if (outcome.limit != TransferWatch::Verdict::Running)
            break;
        curl_multi_poll(multi, nullptr, 0, LookIntervalMs, nullptr);
    }
    {
        const std::lock_guard<std::mutex> lock(m_multiLock);
        m_multi = nullptr;
    }
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    outcome.code = code;
    // A cancel that came while the last bytes arrived still counts: the
    // person asked for the operation to stop.
    outcome.cancelled = m_cancel;
}

CurlTransfer::Outcome CurlTransfer::perform(CURL *easy, const TransferLimits &limits)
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
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectSeconds) * 1000);

    m_cancel = false;
    m_noted = 0;
    QEventLoop loop;
    Outcome outcome;
    // The quit is posted after every signal the worker emitted, so the loop
    // has delivered them all when it returns.
    std::thread worker([&] {
        run(easy, limits, outcome);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    execWithoutUserInput(loop);
    worker.join();

    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
    outcome.connected = outcome.connected || state.connected || progressOf(easy).connected;
    if (outcome.code != CURLE_OK) {
        const QString detail = QString::fromLocal8Bit(errorBuffer).trimmed();
        const QString library = QString::fromUtf8(curl_easy_strerror(CURLcode(outcome.code)));
        outcome.errorText = detail.isEmpty() ? library : detail;
    }
    return outcome;
}
