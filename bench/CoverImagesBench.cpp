// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Cover images: decoding and scaling one 200 KB cover, and the time from the
// last of ten quick title changes until both small covers are shown.
#include "images/TCoverImagePane.h"
#include "images/TImageLoadThread.h"
#include "images/TQMImage.h"
#include "images/TQMPicture.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

// The upper limit for one encoded cover, 204,800 bytes.
constexpr qint64 CoverBytes = 200 * 1024;
const QSize SmallView(156, 225);

// A cover-like picture: gradients, shapes and grain, so that it compresses
// the way scanned covers do.
QImage coverPicture(int seed)
{
    QImage image(600, 850, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 600, 850);
    // The hues follow from the seed: 1 gives 37 and 53, 2 gives 74 and 106, so front and back
    // differ.
    g.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 200, 230));
    g.setColorAt(1, QColor::fromHsv(seed * 53 % 360, 220, 60));
    p.fillRect(image.rect(), g);
    // Seeded, so the same seed repeats the same sequence of numbers and the covers stay comparable
    // from run to run.
    QRandomGenerator random{quint32(seed)};
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor::fromRgb(random.generate()));
        p.drawEllipse(random.bounded(600), random.bounded(850), random.bounded(200), random.bounded(200));
    }
    // The painter has to be finished before the pixels are changed directly below.
    p.end();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The grain runs from -12 to 11, and one value serves all three channels, so it
            // changes the brightness more than the hue. Clamping keeps a channel in range: 250 +
            // 11 becomes 255, and 5 - 12 becomes 0.
            const int n = random.bounded(24) - 12;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255), qBound(0, qBlue(c) + n, 255));
        }
    }
    return image;
}

// The picture as a JPEG of at most 200 KB at the highest quality that fits.
QByteArray coverJpeg(int seed)
{
    const QImage image = coverPicture(seed);
    // Tries the qualities from 95 down to 11, so the first result that fits is also the best one.
    // If even 11 is too large, the result is an empty array.
    for (int quality = 95; quality > 10; quality -= 1) {
        // A new array for each try, so no bytes of a larger attempt remain.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        writer.write(image);
        if (bytes.size() <= CoverBytes)
            return bytes;
    }
    return {};
}

// A temporary folder with a front and a back cover for each title. The titles share the same two
// pictures, which are encoded only once because the search for a quality may take many attempts.
struct CoverFolder
{
    QTemporaryDir dir;
    // The number is padded to two digits: 7 ends in 0000000007 and 10 in 0000000010. The width
    // stays the same up to title 99.
    QString prefix(int i) const { return dir.path() + QStringLiteral("/00000000%1").arg(i, 2, 10, QLatin1Char('0')); }
    // The size of the front cover alone, for the file_KB counters.
    qint64 size = 0;

    explicit CoverFolder(int titles)
    {
        const QByteArray front = coverJpeg(1);
        const QByteArray back = coverJpeg(2);
        size = front.size();
        for (int i = 0; i < titles; ++i) {
            for (const auto &[name, bytes] : {std::pair{TImageLoadThread::frontFile(prefix(i)), front},
                                              std::pair{TImageLoadThread::backFile(prefix(i)), back}}) {
                // The file is closed at the end of each pass, so its bytes are written out before
                // a benchmark reads it.
                QFile f(name);
                f.open(QIODevice::WriteOnly);
                f.write(bytes);
            }
        }
    }
};

void BM_DecodeAndScaleCover(benchmark::State &state)
{
    CoverFolder folder(1);
    const QString file = TImageLoadThread::frontFile(folder.prefix(0));
    for (auto _ : state) {
        TQMPicture picture;
        picture.loadFromFile(file);
        // The aspect ratio is kept, so the width decides: 600 x 850 shrinks to 156 x 221 within
        // the 156 x 225 view.
        const QImage small = picture.image().scaled(SmallView, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(small.constBits());
    }
    state.counters["file_KB"] = double(folder.size) / 1024.0;
}
BENCHMARK(BM_DecodeAndScaleCover)->Unit(benchmark::kMillisecond);

// The same load without the scaling; the difference from the benchmark above is roughly what
// scaling costs.
void BM_DecodeCoverOnly(benchmark::State &state)
{
    CoverFolder folder(1);
    const QString file = TImageLoadThread::frontFile(folder.prefix(0));
    for (auto _ : state) {
        TQMPicture picture;
        picture.loadFromFile(file);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
}
BENCHMARK(BM_DecodeCoverOnly)->Unit(benchmark::kMillisecond);

// The pane over stand-in pages, as the main window hosts it.
struct Pages
{
    // Owns the other widgets, directly or through the stack, which takes over `info` and `bigPic`
    // when they are added. That is why the plain pointers need no deleting.
    QWidget window;
    QStackedWidget *stack = new QStackedWidget(&window);
    QWidget *info = new QWidget;
    QWidget *bigPic = new QWidget;
    QWidget *images = new QWidget(&window);

    Pages()
    {
        auto *row = new QHBoxLayout(&window);
        row->addWidget(stack);
        row->addWidget(images);
        stack->addWidget(info);
        stack->addWidget(bigPic);
        new QVBoxLayout(bigPic);
        new QVBoxLayout(images);
        // Fixed at 160 x 510, which leaves room for two small views one above the other.
        images->setFixedSize(SmallView.width() + 4, 2 * SmallView.height() + 60);
    }
};

void BM_BothSmallCoversAfterTenQuickMoves(benchmark::State &state)
{
    CoverFolder folder(11);
    Pages pages;
    TImageLoadThread loader;
    TCoverImagePane pane({pages.images, pages.bigPic, pages.stack, pages.info, pages.images}, loader);
    pages.window.show();
    QCoreApplication::processEvents();
    // Looked up by object name, which works only once the pane has been built.
    auto *front = pages.window.findChild<TQMImage *>(QStringLiteral("qmimgFrontSmall"));
    auto *back = pages.window.findChild<TQMImage *>(QStringLiteral("qmimgBackSmall"));

    QString last;
    bool shown = false;
    QObject::connect(&loader, &TImageLoadThread::stepRun, [&](TImageLoadThread::Step step, const QString &prefix) {
        // Steps for the nine earlier titles may still arrive, so only the back cover of the last
        // title ends the wait.
        if (step == TImageLoadThread::Step::Back && prefix == last) {
            // repaint() paints at once, where update() would only queue it, so the painting falls
            // within the measured time.
            front->repaint();
            back->repaint();
            shown = true;
        }
    });
    int round = 0;
    for (auto _ : state) {
        // Start each round from another title, so that the last one is new.
        const int base = round++ % 2;
        for (int i = 0; i < 9; ++i)
            pane.HandOverImagePrefix(folder.prefix(base + i), true);
        // With base 0 the moves are titles 0 to 8 and then 10; with base 1 they are 1 to 9 and
        // then 0. The last title is thus never among the nine before it, nor the one the previous
        // round ended on.
        last = folder.prefix(base == 0 ? 10 : 0);
        // Both `last` and `shown` have to be set before the hand-over, or the wait below could end
        // on the previous round's result.
        shown = false;
        QElapsedTimer timer;
        timer.start();
        pane.HandOverImagePrefix(last, true);
        while (!shown)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // Lets the loader finish outside the measured time, so that no work carries over into the
        // next round.
        while (!loader.isIdle())
            QCoreApplication::processEvents();
    }
    state.counters["file_KB"] = double(folder.size) / 1024.0;
    // The slot above refers to local variables that are destroyed before `loader`, so the loader
    // is stopped while they still exist.
    loader.Stop();
}
BENCHMARK(BM_BothSmallCoversAfterTenQuickMoves)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pane and its pages are widgets, which need a QApplication to exist first.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
