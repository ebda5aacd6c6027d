// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CurlTransfer.h"

#include "base/WaitWithoutUserInput.h"
#include "settings/InstallationSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <curl/curl.h>
#include <map>
#include <memory>
#include <mutex>
#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace {

// How often the limits are looked at while nothing happens.
constexpr int LookIntervalMs = 100;
// A step of libcurl's that lasts longer than this is one that waits.
constexpr int WaitingStepMs = 200;

struct MultiDeleter
{
    void operator()(CURLM *multi) const { curl_multi_cleanup(multi); }
};

struct ConnectionState
{
    CurlTransfer *owner;
    bool connected = false;
    bool resolvedSinceConnect = false;
};

// Called after the name was resolved, for each socket about to connect;
// happy eyeballs may open two, which is one resolution.
int socketOpened(void *data, curl_socket_t, curlsocktype purpose)
{
    auto *state = static_cast<ConnectionState *>(data);
    if (purpose == CURLSOCKTYPE_IPCXN && !state->resolvedSinceConnect) {
        state->resolvedSinceConnect = true;
        Q_EMIT state->owner->hostResolved();
    }
    return CURL_SOCKOPT_OK;
}

int connectionUp(void *data, char *, char *, int, int)
{
    auto *state = static_cast<ConnectionState *>(data);
    state->resolvedSinceConnect = false;
    state->connected = true;
    Q_EMIT state->owner->connected();
    return CURL_PREREQFUNC_OK;
}

} // namespace

// One transfer: libcurl's multi interface driven by the local event loop, its
// sockets watched by notifiers and its timeouts by a timer.
class CurlTransfer::Run
{
public:
    Run(CurlTransfer &owner, CURL *easy, const TransferLimits &limits, UploadProgress progress)
        : m_owner(owner), m_easy(easy), m_multi(curl_multi_init()), m_watch(limits), m_state{&owner},
          m_progress(std::move(progress))
    {
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progressed);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorBuffer);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, socketOpened);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, &m_state);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, connectionUp);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, &m_state);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectSeconds) * 1000);
        m_curlTimer.setSingleShot(true);
        QObject::connect(&m_curlTimer, &QTimer::timeout, &m_loop, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
        m_lookTimer.setInterval(LookIntervalMs);
        QObject::connect(&m_lookTimer, &QTimer::timeout, &m_loop, [this] { look(); });
    }

    ~Run()
    {
        if (m_added && (m_cancelled || m_limit != TransferWatch::Verdict::Running))
            shutConnection();
        if (m_added)
            curl_multi_remove_handle(m_multi.get(), m_easy);
        // libcurl closes its sockets with the handle; the notifiers go after.
        m_notifiers.clear();
        curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, nullptr);
    }

    // Runs the loop until the request has gone out or the transfer ended.
    void start()
    {
        if (!m_multi) {
            m_code = CURLE_OUT_OF_MEMORY;
            m_done = true;
            return;
        }
        curl_multi_setopt(m_multi.get(), CURLMOPT_SOCKETFUNCTION, socketChanged);
        curl_multi_setopt(m_multi.get(), CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(m_multi.get(), CURLMOPT_TIMERFUNCTION, timerChanged);
        curl_multi_setopt(m_multi.get(), CURLMOPT_TIMERDATA, this);
        m_clock.start();
        // Adding the handle asks for a first timeout, which starts the transfer.
        m_added = curl_multi_add_handle(m_multi.get(), m_easy) == CURLM_OK;
        if (!m_added) {
            m_code = CURLE_FAILED_INIT;
            m_done = true;
            return;
        }
        m_lookTimer.start();
        m_untilSent = true;
        if (!m_done && !m_sent)
            execWithoutUserInput(m_loop);
        m_untilSent = false;
    }

    Outcome finish()
    {
        if (!m_done)
            execWithoutUserInput(m_loop);
        Outcome outcome;
        outcome.code = m_code;
        outcome.limit = m_limit;
        outcome.cancelled = m_cancelled;
        curl_off_t connectTime = 0;
        curl_easy_getinfo(m_easy, CURLINFO_CONNECT_TIME_T, &connectTime);
        outcome.connected = m_state.connected || connectTime > 0;
        if (m_code != CURLE_OK) {
            const QString detail = QString::fromLocal8Bit(m_errorBuffer).trimmed();
            outcome.errorText = detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(m_code)) : detail;
        }
        return outcome;
    }

    void cancel()
    {
        m_cancelled = true;
        end();
    }

private:
    struct Watched
    {
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
    };

    static int socketChanged(CURL *, curl_socket_t socket, int what, void *data, void *)
    {
        static_cast<Run *>(data)->watch(socket, what);
        return 0;
    }

    // Also called once a second while libcurl waits inside one step; a
    // non-zero answer ends the transfer.
    static int progressed(void *data, curl_off_t, curl_off_t, curl_off_t upTotal, curl_off_t upNow)
    {
        auto *run = static_cast<Run *>(data);
        if (run->m_progress)
            run->m_progress(qint64(upNow), qint64(upTotal));
        if (run->m_inStep && run->m_stepClock.elapsed() >= WaitingStepMs)
            QCoreApplication::processEvents();
        run->look();
        if (!run->m_done)
            return 0;
        // Ended inside a waiting step: nothing more is waited for, not even
        // the answer to a polite goodbye.
        if (run->m_inStep)
            run->shutConnection();
        return 1;
    }

    static int timerChanged(CURLM *, long timeoutMs, void *data)
    {
        auto *run = static_cast<Run *>(data);
        if (timeoutMs < 0)
            run->m_curlTimer.stop();
        else
            run->m_curlTimer.start(int(timeoutMs));
        return 0;
    }

    void watch(curl_socket_t socket, int what)
    {
        Watched &w = m_notifiers[socket];
        const auto wanted = [&](std::unique_ptr<QSocketNotifier> &notifier, QSocketNotifier::Type type, bool on,
                                int flag) {
            if (on && !notifier) {
                notifier = std::make_unique<QSocketNotifier>(qintptr(socket), type);
                QObject::connect(notifier.get(), &QSocketNotifier::activated, &m_loop,
                                 [this, socket, flag] { act(socket, flag); });
            }
            if (notifier)
                notifier->setEnabled(on);
        };
        const bool remove = what == CURL_POLL_REMOVE;
        wanted(w.read, QSocketNotifier::Read, !remove && (what & CURL_POLL_IN), CURL_CSELECT_IN);
        wanted(w.write, QSocketNotifier::Write, !remove && (what & CURL_POLL_OUT), CURL_CSELECT_OUT);
        if (remove) {
            // Called from inside a notifier's own signal at times: it goes later.
            for (QSocketNotifier *n : {w.read.release(), w.write.release()})
                if (n)
                    n->deleteLater();
            m_notifiers.erase(socket);
        }
    }

    void act(curl_socket_t socket, int flags)
    {
        // Events handled while libcurl waits in a step come here too; libcurl
        // is not to be entered twice.
        if (m_done || m_inStep)
            return;
        int running = 0;
        m_inStep = true;
        m_stepClock.start();
        curl_multi_socket_action(m_multi.get(), socket, flags, &running);
        m_inStep = false;
        // Something came, though libcurl may count it only once a header
        // line is whole: at least a byte, for the limits.
        if (flags & CURL_CSELECT_IN)
            m_owner.noteMoved(1);
        // The request is written in the same step that found the connection up.
        if (m_state.connected && !m_sent) {
            m_sent = true;
            if (m_untilSent)
                m_loop.quit();
        }
        int left = 0;
        while (CURLMsg *message = curl_multi_info_read(m_multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE) {
                m_code = message->data.result;
                end();
            }
        }
        if (!m_done)
            look();
    }

    void look()
    {
        if (m_done)
            return;
        curl_off_t down = 0;
        curl_off_t up = 0;
        curl_off_t connectTime = 0;
        curl_easy_getinfo(m_easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
        curl_easy_getinfo(m_easy, CURLINFO_SIZE_UPLOAD_T, &up);
        // Set once a connection is up, before any greeting of the protocol.
        curl_easy_getinfo(m_easy, CURLINFO_CONNECT_TIME_T, &connectTime);
        m_limit = m_watch.look(m_clock.elapsed(), connectTime > 0, qint64(down + up) + m_owner.m_noted);
        if (m_limit != TransferWatch::Verdict::Running)
            end();
    }

    // libcurl closes a connection cut short politely (for mail, QUIT and a
    // wait for the server's answer); a server that stopped answering, or a
    // person who cancelled, must not be waited for.
    void shutConnection()
    {
        // The sockets libcurl has handed the loop to watch: the connection's.
        for (const auto &watched : m_notifiers) {
#ifdef Q_OS_WIN
            ::shutdown(watched.first, SD_BOTH);
#else
            ::shutdown(watched.first, SHUT_RDWR);
#endif
        }
    }

    void end()
    {
        m_done = true;
        m_curlTimer.stop();
        m_lookTimer.stop();
        m_loop.quit();
    }

    CurlTransfer &m_owner;
    CURL *m_easy;
    std::unique_ptr<CURLM, MultiDeleter> m_multi;
    TransferWatch m_watch;
    QElapsedTimer m_clock;
    QEventLoop m_loop;
    QTimer m_curlTimer;
    QTimer m_lookTimer;
    std::map<curl_socket_t, Watched> m_notifiers;
    ConnectionState m_state;
    UploadProgress m_progress;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    QElapsedTimer m_stepClock;
    bool m_inStep = false;
    bool m_added = false;
    bool m_untilSent = false;
    bool m_sent = false;
    bool m_done = false;
    bool m_cancelled = false;
    CURLcode m_code = CURLE_OK;
    TransferWatch::Verdict m_limit = TransferWatch::Verdict::Running;
};



TransferFailure::Kind CurlTransfer::Outcome::commonKind() const
{
    using Kind = TransferFailure::Kind;
    using Verdict = TransferWatch::Verdict;
    if (cancelled)
        return Kind::Cancelled;
    switch (limit) {
    case Verdict::ConnectTooLong:
        return Kind::ConnectTooLong;
    case Verdict::Stalled:
        return Kind::Stalled;
    case Verdict::TooSlow:
        return Kind::TooSlow;
    case Verdict::Running:
        break;
    }
    switch (CURLcode(code)) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return Kind::HostNotFound;
    case CURLE_COULDNT_CONNECT:
        return Kind::NotReached;
    case CURLE_OPERATION_TIMEDOUT:
        return connected ? Kind::Stalled : Kind::ConnectTooLong;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return Kind::ConnectionLost;
    default:
        return Kind::Other;
    }
}

CurlTransfer::CurlTransfer(QObject *parent) : QObject(parent) {}

CurlTransfer::~CurlTransfer() = default;

void CurlTransfer::initialiseLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlTransfer::cancel()
{
    if (m_run)
        m_run->cancel();
}

CurlTransfer::Outcome CurlTransfer::perform(CURL *easy, const TransferLimits &limits, const UploadProgress &progress)
{
    start(easy, limits, progress);
    return finish();
}

void CurlTransfer::start(CURL *easy, const TransferLimits &limits, const UploadProgress &progress)
{
    initialiseLibrary();
    m_noted = 0;
    m_run = std::make_unique<Run>(*this, easy, limits, progress);
    m_run->start();
}

CurlTransfer::Outcome CurlTransfer::finish()
{
    if (!m_run) {
        Outcome none;
        none.code = CURLE_FAILED_INIT;
        return none;
    }
    const Outcome outcome = m_run->finish();
    m_run.reset();
    return outcome;
}

void CurlTransfer::abandon() { m_run.reset(); }
