// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The advertisement: composing one frame, and the frame rate the animation
// thread keeps.
#include "AdvertisementWriter.h"
#include "images/JpegEncoder.h"
#include "advert/AdvertisementComposer.h"
#include "advert/AdvertisementFileReader.h"
#include "advert/IAnimationTarget.h"
#include "advert/TAnimationThread.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>

namespace {

using Step = AdvertisementStepRecord;

// The file goes under a fixed name, so a second call with the same directory saves to the same
// path. The file lives only as long as `dir`, which therefore has to outlive the reading of it.
QString writeFile(const QTemporaryDir &dir, const AdvertisementWriter &w)
{
    const QString path = dir.filePath(QStringLiteral("bench.qad"));
    w.save(path);
    return path;
}

// A full-panel picture and three text steps, one moving, one fading, one a link.
void BM_ComposeFrame(benchmark::State &state)
{
    QImage picture(215, 130, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient g(0, 0, 215, 130);
    g.setColorAt(0, QColor(20, 40, 90));
    g.setColorAt(1, QColor(200, 120, 40));
    p.fillRect(picture.rect(), g);
    // Painting has to end here, before the encoder reads the picture.
    p.end();

    AdvertisementWriter w;
    w.header.frameCount = 20;
    // The number returned ties the picture step below to this JPEG, so the resource has to be
    // added before the step that shows it.
    const int k = w.addJpeg(QStringLiteral("panel"), encodeJpeg(picture, 90));
    w.addStep(Step::picture(1, 20, k));
    // Like the other steps this one spans 1 to 20, the whole frame count, so each measured frame
    // has all four steps to draw. The title starts at x = 215, the right edge of the picture, and
    // ends at x = 20.
    w.addStep(Step::text(1, 20, QStringLiteral("Moving title"), 0x00FFFFFF, QPoint(215, 10), QPoint(20, 10))
                  .font(QStringLiteral("Arial"), 18, true));
    w.addStep(Step::text(1, 20, QStringLiteral("fading tag line"), 0x0000FFFF, QPoint(20, 60), QPoint(20, 60))
                  .transparency(100, 0));
    w.addStep(Step::text(1, 20, QStringLiteral("a link to follow"), 0x00FFFF00, QPoint(20, 100), QPoint(20, 100))
                  .link(QStringLiteral("http://example.org/")));
    QTemporaryDir dir;
    AdvertisementFileReader reader;
    reader.LoadAdvertisementFile(writeFile(dir, w));
    AdvertisementComposer composer;
    // Composing once before the loop keeps the one-off decoding out of the measured time.
    composer.composeFrame(reader, 1, QPoint(30, 105));          // decodes the picture once
    int frame = 0;
    for (auto _ : state) {
        // Frames are numbered from 1: a counter of 0 gives frame 1, 19 gives frame 20, and 20
        // starts again at frame 1.
        composer.composeFrame(reader, frame % 20 + 1, QPoint(30, 105));
        benchmark::DoNotOptimize(composer.frameBuffer().constBits());
        ++frame;
    }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

// A target whose prepare and compose steps are empty, so the rate measured is the pace of the
// thread and not the cost of drawing. It reports itself as loaded from the start and counts the
// frames shown.
class CountingTarget final : public IAnimationTarget
{
public:
    int frames = 0;
    bool animationLoaded() const override { return true; }
    int animationFrameCount() const override { return 3; }
    int animationFrameTime() const override { return 250; }
    void prepareFrame() override {}
    void composeFrame(int) override {}
    void showFrame() override { ++frames; }
};

// Frame count 3 at 250 ms: four frames a second, measured over four seconds.
void BM_FrameRate(benchmark::State &state)
{
    for (auto _ : state) {
        CountingTarget target;
        // The thread works on `target`, which is declared first so that it is destroyed last.
        TAnimationThread thread(target);
        thread.setSuspended(false);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 4000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Stopped before the count is read. The clock is read again afterwards, so the time taken
        // to stop is part of the divisor: 16 frames in 4,010 ms give 3.99 a second.
        thread.Stop();
        state.counters["frames_per_second"] = target.frames * 1000.0 / double(clock.elapsed());
    }
}
// One iteration already lasts four seconds, so the count is fixed instead of left to the library.
BENCHMARK(BM_FrameRate)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is built, so the default has to be
    // set before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
