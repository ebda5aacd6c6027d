// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The profile display step per row while the title list moves down through
// 1,000 titles (as the Down key does): each step reads the row, its studios,
// director and credits, and refills the whole profile pane. Cover images are
// not loaded here.
#include "support/SyntheticCatalogue.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "profile/ProfileLock.h"
#include "settings/ParentalPassword.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

constexpr int Titles = 1000;

// Gives every title three studios, a director, audio tracks, a contributor
// and every tenth a loan, so each display step does all its lookups.
void completeProfiles(const QString &path)
{
    const QString marker = path + QStringLiteral(".profiles");
    if (QFile::exists(marker))
        return;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        db.transaction();
        for (int id = 1; id <= 30; ++id)
            q.exec(QStringLiteral("INSERT INTO studios (ID, NAME) VALUES (%1, 'Studio %1')").arg(id));
        for (int id = 1; id <= 50; ++id)
            q.exec(QStringLiteral("INSERT INTO directproduce (ID, FIRST_NAME, LAST_NAME) VALUES (%1, 'First', 'Last %1')")
                       .arg(id));
        q.exec(QStringLiteral(
            "UPDATE collection SET STUDIO_ID1 = 1 + rowid % 30, STUDIO_ID2 = 1 + (rowid + 7) % 30, "
            "STUDIO_ID3 = 1 + (rowid + 13) % 30, DIRECTOR_ID = 1 + rowid % 50, RUNNING_TIME = 80 + rowid % 90, "
            "REGION = 1 + rowid % 6, CASE_ID = 1 + rowid % 6, DVD_RELEASE = '2001-03-15', PURCH_DATE = '2002-07-04', "
            "AUDIO_LANG_1 = 1, AUDIO_COMP_1 = 1, AUDIO_CHANNELS_1 = 1, AUDIO_LANG_2 = 2, AUDIO_COMP_2 = 1, "
            "AUDIO_CHANNELS_2 = 2, AUDIO_LANG_3 = 6, AUDIO_COMP_3 = 1, AUDIO_CHANNELS_3 = 2, "
            "FTR_SCENEACC = 1, FRMT_16X9 = 1, STL_ENGLISH = 1, CONTRIBUTOR = 'Quillmark', "
            "CONTRIBUTOR_LINK = 'www.example.com', CRC = %1, "
            "LOANED_TO = CASE WHEN rowid % 10 = 0 THEN 'Pat Doyle' ELSE '' END, "
            "LOANED_DUE = CASE WHEN rowid % 10 = 0 THEN '2026-01-05' ELSE NULL END")
                   .arg(ProfileLock::LockedMark));
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    QFile m(marker);
    m.open(QIODevice::WriteOnly);
}

struct DisplayBench
{
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TDataMod> dataMod;
    bool activated = false;

    DisplayBench()
    {
        const QString home = QDir::tempPath() + QStringLiteral("/movara-bench-profile");
        SyntheticCatalogue catalogue;
        catalogue.titles = Titles;
        catalogue.credits = 8 * Titles;
        catalogue.actors = 4000;
        catalogue.sharedTitles = 0;
        completeProfiles(catalogue.ensureIn(home));
        qputenv("MOVARA_HOME", home.toLocal8Bit());
        const AppFolders folders = AppFolders::fromEnvironment();
        window = std::make_unique<TfrmMain>(folders);
        // Without parental control every title is shown; the factory password
        // would hide the adult ones.
        window->settings().pcPassword = ParentalPassword();
        dataMod = std::make_unique<TDataMod>(folders.application);
        window->attachDataModule(dataMod.get());
        dataMod->create();
        window->show();
        window->activateWindow();
        activated = QTest::qWaitForWindowActive(window.get());
        window->RunCollectionQuery(false);
    }

    // One press of Down: the next title, or back to the first at the end.
    void step()
    {
        TCollectionQuery &q = dataMod->qryCollection();
        if (q.currentIndex() + 1 >= q.rowCount())
            q.first();
        else
            q.next();
    }
};

void BM_DisplayStepPerRow(benchmark::State &state)
{
    DisplayBench bench;
    if (!bench.activated || bench.dataMod->qryCollection().rowCount() != Titles)
        state.SkipWithError("no active window over 1,000 titles");
    for (auto _ : state) {
        bench.step();
        benchmark::DoNotOptimize(bench.dataMod->credits().size());
    }
}
BENCHMARK(BM_DisplayStepPerRow)->Unit(benchmark::kMicrosecond)->Iterations(Titles)->Repetitions(3);

// The same with the profile sheet and the credits painted after each step.
void BM_DisplayAndPaintPerRow(benchmark::State &state)
{
    DisplayBench bench;
    QWidget *sheet = bench.window->findChild<QWidget *>(QStringLiteral("tsInfo"));
    QWidget *credits = bench.window->findChild<QWidget *>(QStringLiteral("pnlCredits"));
    for (auto _ : state) {
        bench.step();
        sheet->repaint();
        credits->repaint();
    }
}
BENCHMARK(BM_DisplayAndPaintPerRow)->Unit(benchmark::kMicrosecond)->Iterations(Titles)->Repetitions(3);

} // namespace
