// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// How long a key press waits for the window while the advertisement plays:
// the time from a key event being queued for an edit box beside the panel, by
// a thread of its own, to its arrival there.
#include "AdvertisementWriter.h"
#include "advert/AdvertisementComposer.h"
#include "advert/TQMSAdvertisement.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Step = AdvertisementStepRecord;
using Clock = std::chrono::steady_clock;

// As much drawing as a frame may ask for: the most text steps, all the text
// they may carry between them, moving and fading on every frame.
AdvertisementWriter heaviestFrames()
{
    AdvertisementWriter w;
    w.header.frameCount = 50;
    w.header.frameTime = 10;
    const int steps = AdvertisementComposer::MaxStepsPerFrame;
    const int each = int(AdvertisementComposer::MaxTextPerFrame / steps);
    for (int i = 0; i < steps; ++i)
        w.addStep(Step::text(1, 50, QString(each, QLatin1Char('A' + i % 26)), 0x00FFFFFF, QPoint(-20, i % 120),
                             QPoint(120, (i * 7) % 120))
                      .font(QStringLiteral("DejaVu Sans"), 10 + i % 8)
                      .transparency(60, 0));
    // The reader trusts no more steps than the file has bytes.
    QByteArray padding(steps * 4, '\0');
    for (qsizetype i = 0; i < padding.size(); ++i)
        padding[i] = char((i * 2654435761u) >> 13);
    w.addResource(2, padding);
    return w;
}

// 3,000 text steps of 5,000 characters: 27 KB of file that once kept the
// window busy for most of ten seconds a frame. Now its first frame is refused.
AdvertisementWriter refusedFrames()
{
    AdvertisementWriter w;
    w.header.frameTime = 10;
    for (int i = 0; i < 3000; ++i)
        w.addStep(Step::text(1, 1, QString(5000, QLatin1Char('W')), 0x00FFFFFF, QPoint(0, 50), QPoint(0, 50)));
    return w;
}

// Records when each key press reaches the edit box, in order.
class KeyArrivals final : public QObject
{
public:
    std::vector<Clock::time_point> times;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            times.push_back(Clock::now());
        return QObject::eventFilter(watched, event);
    }
};

// Key presses come from outside the window's thread, as the window system's
// do, at moments that have nothing to do with the frames.
void keyLatency(benchmark::State &state, const AdvertisementWriter &writer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.qad"));
    writer.save(path);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *player = new TQMSAdvertisement(&window);
    auto *edit = new QLineEdit(&window);
    layout->addWidget(player);
    layout->addWidget(edit);
    KeyArrivals arrivals;
    edit->installEventFilter(&arrivals);
    int frames = 0;
    QObject::connect(player, &TQMSAdvertisement::frameShown, player, [&] { ++frames; });
    window.show();
    player->setThreadPriority(TThreadPriority::tpHighest);
    player->setAdvertisementFile(path);
    player->setThreadSuspended(false);

    const size_t keys = size_t(state.max_iterations);
    std::vector<Clock::time_point> sent(keys);
    std::atomic<size_t> posted{0};
    const Clock::time_point start = Clock::now();
    std::thread keyboard([&] {
        for (size_t i = 0; i < keys; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(3000 + 1700 * (i % 11)));
            sent[i] = Clock::now();
            posted = i + 1;
            QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                                                            QStringLiteral("a")));
        }
    });

    std::vector<double> latencies;
    size_t next = 0;
    for (auto _ : state) {
        while (arrivals.times.size() <= next)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The key was counted as posted before it was posted.
        while (posted.load() <= next)
            std::this_thread::yield();
        const double seconds = std::chrono::duration<double>(arrivals.times[next] - sent[next]).count();
        latencies.push_back(seconds * 1000);
        state.SetIterationTime(std::max(seconds, 0.0));
        ++next;
    }
    keyboard.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    player->Stop();
    std::sort(latencies.begin(), latencies.end());
    state.counters["max_ms"] = latencies.back();
    state.counters["p99_ms"] = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    state.counters["median_ms"] = latencies[latencies.size() / 2];
    state.counters["frames_per_second"] = frames / elapsed;
}

void BM_KeyLatencyWithTheHeaviestFramesPlaying(benchmark::State &state) { keyLatency(state, heaviestFrames()); }
BENCHMARK(BM_KeyLatencyWithTheHeaviestFramesPlaying)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

void BM_KeyLatencyWithTheRefusedFileLoaded(benchmark::State &state) { keyLatency(state, refusedFrames()); }
BENCHMARK(BM_KeyLatencyWithTheRefusedFileLoaded)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace
