// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Retrieving profiles from the service over a loopback HTTP server: 100
// profiles with their image bundles (two covers of about 10 KB each, the
// "Low" quality), against the same work without the network and against
// plain libcurl downloads of the same files. The machine's load changes the
// figures from run to run; compare within one run, e.g.
//   bench_online --benchmark_repetitions=6 --benchmark_enable_random_interleaving=true
//                --benchmark_report_aggregates_only=true
#include "LoopbackHttpServer.h"
#include "ServiceFixtures.h"
#include "base/AppFolders.h"
#include "database/Catalogue.h"
#include "database/TDataMod.h"
#include "formats/ImageBundle.h"
#include "formats/ProfileFileReader.h"
#include "online/HeadlessOnlineHost.h"
#include "online/OnlineProfiles.h"
#include "online/ServiceLocations.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <memory>

namespace {

constexpr int Profiles = 100;
constexpr int CoverBytes = 10 * 1024;

QByteArray upcOf(int i) { return QByteArray::number(1000000000 + i); }

QByteArray noise(int size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

// The service tree, the server over it and a catalogue, made once.
struct Service
{
    QTemporaryDir root;
    QTemporaryDir home;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<TDataMod> dataMod;

    Service()
    {
        const Fixtures::ServiceTree tree(root.path() + QLatin1Char('/'));
        for (int i = 0; i < Profiles; ++i) {
            Fixtures::ProfileFile p;
            p.upc = upcOf(i);
            p.set(1, "A Title Of Some Length " + QByteArray::number(i))
                .set(2, "1999")
                .set(6, "Studio " + QByteArray::number(i % 7))
                .set(9, "Some\"Director" + QByteArray::number(i % 11))
                .set(44, QByteArray(600, 'o'))
                .set(46, "6/1/2005")
                .set(47, "12:00:00 PM");
            for (int a = 0; a < 12; ++a)
                p.set(45, "First\"\"Actor" + QByteArray::number((i * 3 + a) % 400) + "\"Role " + QByteArray::number(a));
            tree.writeProfile(p.upc, p);
            tree.writeBundle(0, p.upc, {noise(CoverBytes, quint32(2 * i)), noise(CoverBytes, quint32(2 * i + 1))});
        }
        server = std::make_unique<LoopbackHttpServer>(root.path());
        const QString folder = home.path() + QLatin1Char('/');
        ::Catalogue::provisionIfMissing(::Catalogue::resolveAlias(::Catalogue::Alias, folder));
        dataMod = std::make_unique<TDataMod>(folder);
        dataMod->create();
    }
    QString homeFolder() const { return home.path() + QLatin1Char('/'); }
};

Service &service()
{
    static Service s;
    return s;
}

// The covers and rows of the hundred profiles gone, as before a first retrieval.
void forgetProfiles(Service &s)
{
    const AppFolders folders = AppFolders::fromApplicationFolder(s.homeFolder());
    for (int i = 0; i < Profiles; ++i) {
        const QString upc = QString::fromLatin1(upcOf(i));
        QFile::remove(frontCoverPath(folders.images, upc));
        QFile::remove(backCoverPath(folders.images, upc));
    }
    s.dataMod->emptyCollection();
}

// Retrieving 100 profiles with their covers: into a catalogue that lacks
// them (new rows, new covers), and again over the ones retrieved (rows and
// covers replaced).
void BM_RetrieveHundredProfilesWithImages(benchmark::State &state)
{
    Service &s = service();
    const bool again = state.range(0) != 0;
    HeadlessOnlineHost host(*s.dataMod, AppFolders::fromApplicationFolder(s.homeFolder()),
                            SettingsStore::openIni(s.homeFolder() + QStringLiteral("Movara.ini")));
    host.mutableSettings().installation.serviceBaseAddress = s.server->baseAddress();
    ServiceLocations locations(host);
    OnlineProfiles profiles(host, locations);
    locations.GetServiceBase();  // the redirect file is fetched once per run
    for (auto _ : state) {
        if (!again) {
            state.PauseTiming();
            forgetProfiles(s);
            state.ResumeTiming();
        }
        // As the bulk operations retrieve: the disk is waited for once at the end.
        const TDataMod::CommitBatch batch(*s.dataMod);
        for (int i = 0; i < Profiles; ++i)
            if (!profiles.RetrieveProfile(QString::fromLatin1(upcOf(i)), true))
                state.SkipWithError("a retrieval failed");
    }
    state.SetItemsProcessed(state.iterations() * Profiles);
    state.counters["collection"] = s.dataMod->collectionCount();
}
BENCHMARK(BM_RetrieveHundredProfilesWithImages)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same import and unpacking from files already on disk: what the
// network and the transfer layer add is the difference.
void BM_ImportHundredProfilesFromDisk(benchmark::State &state)
{
    Service &s = service();
    const AppFolders folders = AppFolders::fromApplicationFolder(s.homeFolder());
    const QString served = s.root.path() + QStringLiteral("/AppData/Movara/Beta/");
    for (auto _ : state) {
        for (int i = 0; i < Profiles; ++i) {
            const QString upc = QString::fromLatin1(upcOf(i));
            QFile::remove(folders.import + upc + QStringLiteral(".doi"));
            QFile::copy(served + QStringLiteral("Data/") + upc + QStringLiteral(".doi"), folders.import + upc + QStringLiteral(".doi"));
            QFile::remove(folders.import + upc + QStringLiteral(".dos"));
            QFile::copy(served + QStringLiteral("Images/Low/") + upc + QStringLiteral(".dos"), folders.import + upc + QStringLiteral(".dos"));
            ImportProfileFile(folders.import + upc + QStringLiteral(".doi"), *s.dataMod);
            UnpackImageBundle(folders.import, upc, folders.images);
        }
    }
    state.SetItemsProcessed(state.iterations() * Profiles);
}
BENCHMARK(BM_ImportHundredProfilesFromDisk)->Unit(benchmark::kMillisecond)->Iterations(5);

size_t discard(char *, size_t size, size_t count, void *) { return size * count; }

// Plain libcurl GETs of the same 200 files, one connection each, on the
// calling thread, bodies dropped.
void BM_RawCurlHundredProfilesAndBundles(benchmark::State &state)
{
    Service &s = service();
    const QByteArray base = s.server->baseAddress().toLatin1() + "AppData/Movara/Beta/";
    for (auto _ : state) {
        for (int i = 0; i < Profiles; ++i) {
            for (const QByteArray &url : {base + "Data/" + upcOf(i) + ".doi", base + "Images/Low/" + upcOf(i) + ".dos"}) {
                CURL *easy = curl_easy_init();
                curl_easy_setopt(easy, CURLOPT_URL, url.constData());
                curl_easy_setopt(easy, CURLOPT_PROXY, "");
                curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
                curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
                curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
                if (curl_easy_perform(easy) != CURLE_OK)
                    state.SkipWithError("a download failed");
                curl_easy_cleanup(easy);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * Profiles);
}
BENCHMARK(BM_RawCurlHundredProfilesAndBundles)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

