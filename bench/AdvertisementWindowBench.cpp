// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// How long a key press waits for the window while the advertisement plays:
// the time from a key event being queued for an edit box beside the panel to
// its arrival there, sampled at many points of the frame cycle.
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
#include <chrono>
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

class KeyArrival final : public QObject
{
public:
    Clock::time_point arrived;
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && !seen) {
            arrived = Clock::now();
            seen = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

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
    KeyArrival arrival;
    edit->installEventFilter(&arrival);
    int frames = 0;
    QObject::connect(player, &TQMSAdvertisement::frameShown, player, [&] { ++frames; });
    window.show();
    player->setThreadPriority(TThreadPriority::tpHighest);
    player->setAdvertisementFile(path);
    player->setThreadSuspended(false);

    std::vector<double> latencies;
    const Clock::time_point start = Clock::now();
    int phase = 0;
    for (auto _ : state) {
        // A different point of the frame cycle each time.
        const Clock::time_point until = Clock::now() + std::chrono::microseconds(1000 + 1700 * (phase++ % 11));
        while (Clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        arrival.seen = false;
        const Clock::time_point sent = Clock::now();
        QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        while (!arrival.seen)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double seconds = std::chrono::duration<double>(arrival.arrived - sent).count();
        latencies.push_back(seconds * 1000);
        state.SetIterationTime(seconds);
    }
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
