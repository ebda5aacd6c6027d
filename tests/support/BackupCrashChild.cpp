// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The child process of the crash tests: backs up or restores the catalogue of
// MOVARA_HOME and, after step PAUSE of the operation, prints "paused" and
// waits there to be killed. With PAUSE 0 it runs to the end and prints
// "done STEPS".
//
//   movara_backup_crash_child backup PAUSE PAGES
//   movara_backup_crash_child restore PAUSE PAGES FILE
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/ProgramLock.h"
#include "database/CatalogueBackups.h"
#include "database/CatalogueRestore.h"
#include "database/TDataMod.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool restoring = args.value(0) == QLatin1String("restore");
    if (args.size() != (restoring ? 4 : 3))
        return 2;
    const int pauseAt = args[1].toInt();
    int steps = 0;
    BackupSteps progress;
    progress.pagesPerStep = args[2].toInt();
    progress.afterStep = [&] {
        if (++steps != pauseAt)
            return;
        std::puts("paused");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    };
    try {
        const AppFolders folders = AppFolders::fromEnvironment();
        CatalogueBackups backups(folders, BackupPolicy{}, folders.application + QStringLiteral("Movara.ini"));
        ProgramLock lock(folders.application);
        if (!lock.tryLock(5000))
            return 3;
        TDataMod dataMod(folders.application);
        dataMod.create();
        if (restoring)
            CatalogueRestore::restore(args[3], dataMod, backups, lock, progress);
        else
            backups.take(dataMod, BackupTrigger::ByHand, progress);
    } catch (const MovaraError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("done %d\n", steps);
    return 0;
}
