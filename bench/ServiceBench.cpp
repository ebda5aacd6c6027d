// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Publishing a catalogue as a service tree (movara-tool publish-service):
// 100,000 profiles without covers and 10,000 with two small cover scans
// (about 20 KB each) each, written whole into a fresh folder, and published
// again after one profile changed, which writes that profile and the lists
// and links the rest. The counters say how many profiles and bundles each
// publication wrote. MOVARA_BENCH_HOME keeps the catalogues between runs
// (in its folders "service-100k" and "service-10k").
#include "support/SyntheticCatalogue.h"

#include "base/AppFolders.h"
#include "base/WholeFile.h"
#include "database/TDataMod.h"
#include "formats/ImageBundle.h"
#include "images/JpegEncoder.h"
#include "online/ServicePublisher.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A cover scan of about 20 KB: a gradient with some grain, 400 by 560.
QByteArray smallScan(quint32 seed)
{
    // The generator is seeded, so a given seed draws the same picture on every run and differences
    // between runs don't come from the covers.
    QImage image(400, 560, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(24));
            // One grain value goes into all three channels of a pixel. Red and green stay below
            // 256 at this size (at most 199 + 23 and 186 + 23); only blue wraps, as for seed 7,
            // where 280 + grain becomes 24 + grain.
            image.setPixel(x, y, qRgb((x / 2 + grain) % 256, (y / 3 + grain) % 256, (seed * 40 + grain) % 256));
        }
    return encodeJpeg(image, 60);
}

struct ServiceCatalogue
{
    // Declared before dataMod, so it is destroyed after it: the data module is gone before the
    // folder under its catalogue is removed. It is created even when MOVARA_BENCH_HOME is set, and
    // then stays unused.
    QTemporaryDir temporary;
    QString folder;
    AppFolders folders;
    std::unique_ptr<TDataMod> dataMod;

    ServiceCatalogue(const QString &name, const SyntheticCatalogue &shape, bool covers)
    {
        folder = (qEnvironmentVariableIsSet("MOVARA_BENCH_HOME") ? qEnvironmentVariable("MOVARA_BENCH_HOME")
                                                                 : temporary.path())
            + QLatin1Char('/') + name;
        QDir().mkpath(folder);
        shape.ensureIn(folder);
        folders = AppFolders::fromApplicationFolder(folder);
        folders.createWorkingFolders();
        dataMod = std::make_unique<TDataMod>(folders.application);
        dataMod->create();
        // Covers have to be in place before the publication below, or that one would run over a
        // catalogue without images.
        if (covers)
            writeCovers();
        // Stamps every profile, as a service's catalogue has them.
        QTemporaryDir scratch;
        // The tree itself is thrown away with scratch when the constructor ends.
        publish(scratch.path());
    }

    // Eight scan files serve every title through links, so 10,000 titles with two covers each need
    // only eight encoded images. Files that exist are kept, which makes a second run over a kept
    // folder cheap.
    void writeCovers()
    {
        std::vector<QString> scans;
        for (quint32 k = 0; k < 8; ++k) {
            scans.push_back(folders.import + QStringLiteral("scan%1.jpg").arg(k));
            if (!QFile::exists(scans.back()))
                writeWholeFile(scans.back(), smallScan(k));
        }
        int i = 0;
        dataMod->forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &row) {
            const QString front = frontCoverPath(folders.images, row.upc());
            const QString back = backCoverPath(folders.images, row.upc());
            if (!QFile::exists(front))
                QFile::link(scans[size_t(i % 8)], front);
            // The offset of 3 gives each title two different scans: title 6 gets scan 6 in front
            // and scan 1 on the back.
            if (!QFile::exists(back))
                QFile::link(scans[size_t((i + 3) % 8)], back);
            // Counts titles whose covers exist too, so the scan a title gets depends only on its
            // place in the name order.
            ++i;
        });
    }

    PublishReport publish(const QString &out)
    {
        return ServicePublisher(*dataMod, folders).publish(PublishRequest{out, QStringLiteral("http://127.0.0.1/current/"), 2});
    }

    // A new stamp for one profile, as an accepted contribution gives it.
    void changeOne(int round)
    {
        QString upc;
        dataMod->forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &row) {
            // The callback cannot stop the walk, so every row is visited and this test keeps the
            // first. The stamp leaves the name alone, so each round picks the same title. The
            // catalogue must hold at least one, since the lookup below is dereferenced unchecked.
            if (upc.isEmpty())
                upc = row.upc();
        });
        CollectionRow row = *dataMod->findCollection(upc);
        // The date is fixed, so the time alone tells rounds apart: round 1 gives 01:01:00 and
        // round 3 gives 01:03:00.
        row.setTime(Col::TIMESTAMP_T, QTime(1, 0).addSecs(60 * round));
        row.setDate(Col::TIMESTAMP_D, QDate(2030, 1, 1));
        dataMod->storeCollection(row);
    }
};

// Built on the first call and shared by both benchmarks without covers. The call is evaluated as
// an argument, before the timed loop starts, so the construction isn't measured.
ServiceCatalogue &withoutCovers()
{
    static ServiceCatalogue c(QStringLiteral("service-100k"), SyntheticCatalogue{}, false);
    return c;
}

ServiceCatalogue &withCovers()
{
    // The sizes are matched to the fields of SyntheticCatalogue by position, so reordering those
    // fields would change this catalogue.
    static ServiceCatalogue c(QStringLiteral("service-10k"), SyntheticCatalogue{10000, 50000, 2000, 50, 500}, true);
    return c;
}

void count(benchmark::State &state, const PublishReport &r)
{
    state.counters["profiles"] = r.profiles;
    state.counters["profilesWritten"] = r.profilesWritten;
    state.counters["bundlesWritten"] = r.bundlesWritten;
}

void publishWhole(benchmark::State &state, ServiceCatalogue &catalogue)
{
    PublishReport last;
    for (auto _ : state) {
        state.PauseTiming();
        // A new empty folder for each iteration, so that no earlier tree is there to link from and
        // everything is written.
        QTemporaryDir out;
        state.ResumeTiming();
        last = catalogue.publish(out.path());
        state.PauseTiming();
        // Removed explicitly while the clock is stopped; left to the destructor, the deletion
        // would run after timing resumes and be counted.
        out.remove();
        state.ResumeTiming();
    }
    count(state, last);
}

void publishAgainAfterOneChange(benchmark::State &state, ServiceCatalogue &catalogue)
{
    QTemporaryDir out;
    // Untimed first publication into the folder that all rounds share. Without it the first timed
    // round would write the whole tree.
    catalogue.publish(out.path());
    PublishReport last;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        catalogue.changeOne(++round);
        state.ResumeTiming();
        last = catalogue.publish(out.path());
    }
    // Reports the last round only, not a sum over the rounds.
    count(state, last);
}

void BM_Publish100000ProfilesWithoutCovers(benchmark::State &state) { publishWhole(state, withoutCovers()); }
void BM_PublishAgain100000ProfilesAfterOneChange(benchmark::State &state)
{
    publishAgainAfterOneChange(state, withoutCovers());
}
void BM_Publish10000ProfilesWithSmallCovers(benchmark::State &state) { publishWhole(state, withCovers()); }
void BM_PublishAgain10000ProfilesWithCoversAfterOneChange(benchmark::State &state)
{
    publishAgainAfterOneChange(state, withCovers());
}

} // namespace

// Wall-clock time is reported, because the CPU time of the calling thread would miss waits for the
// disk and work done on other threads.
BENCHMARK(BM_Publish100000ProfilesWithoutCovers)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PublishAgain100000ProfilesAfterOneChange)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Publish10000ProfilesWithSmallCovers)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PublishAgain10000ProfilesWithCoversAfterOneChange)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
