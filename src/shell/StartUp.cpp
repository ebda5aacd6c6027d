// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "StartUp.h"

#include "BackupCommands.h"
#include "MovaraApplication.h"
#include "TfrmMain.h"
#include "TfrmSplash.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/ProgramLock.h"
#include "base/Seam.h"
#include "browser/CollectionQueryBuilder.h"
#include "database/Catalogue.h"
#include "database/TDataMod.h"
#include "images/TImageLoadThread.h"
#include "online/TfrmTransport.h"
#include "widgets/ErrorDisplay.h"
#include "widgets/QtPrompter.h"

#include <memory>

namespace {

// A restore by the companion tool ends within this while; another program
// holding the catalogue does not.
constexpr int LockWaitMilliseconds = 5000;

const QString AlreadyRunningMessage =
    QStringLiteral("Movara is already running with this catalogue, or the catalogue is being restored.\r"
                   "Only one Movara program can use a catalogue at a time.");

} // namespace

std::unique_ptr<TDataMod> createDataModule(TfrmMain &frmMain)
{
    auto dataMod = std::make_unique<TDataMod>(frmMain.folders().application);
    frmMain.attachDataModule(dataMod.get());
    // The first activation runs this statement again; opening with it reads the collection once.
    dataMod->setOpeningStatement(CollectionQueryBuilder::atStartUp(frmMain.settings()));
    try {
        if (frmMain.folders().provisionsOnStart)
            Catalogue::provisionIfMissing(dataMod->databasePath());
        dataMod->create();
    } catch (...) {
        // The module stays partly open; start-up goes on.
        showCurrentException();
    }
    return dataMod;
}

int runMovara(MovaraApplication &app)
{
    Seam::installPrompter(std::make_shared<QtPrompter>());
    Seam::installUrlOpener(std::make_shared<QtUrlOpener>());

    const AppFolders folders = AppFolders::fromEnvironment();
    try {
        // An installed program's data folder is made by its first start.
        forceDirectories(folders.application);
    } catch (...) {
        showCurrentException();
        return 1;
    }
    ProgramLock lock(folders.application);
    if (!lock.tryLock(LockWaitMilliseconds)) {
        Seam::showError(AlreadyRunningMessage);
        return 1;
    }

    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->repaint();
    app.processEvents();

    auto frmMain = std::make_unique<TfrmMain>(folders);
    frmMain->backupCommands().attachProgramLock(&lock);

    auto dataMod = createDataModule(*frmMain);
    auto frmTransport = std::make_unique<TfrmTransport>();
    frmMain->attachTransport(frmTransport.get());

    frmMain->setSplash(splash.get());
    frmMain->show();
    frmMain->repaint();
    frmMain->activateWindow();
    frmMain->setSplash(nullptr);
    splash.reset();

    const int code = app.exec();
    // A refilter step the thread has handed over still runs while we wait.
    frmMain->StopQueryThread();
    frmMain->imageThread().Stop();

    frmMain->attachTransport(nullptr);
    frmTransport.reset();
    // Nothing in the window may reach the data module once it is gone.
    frmMain->attachDataModule(nullptr);
    // The window is gone, so the backup of what this run changed is not felt.
    try {
        frmMain->backupCommands().backups().takeAtEndOfRun(*dataMod);
    } catch (...) {
        showCurrentException();
    }
    dataMod.reset();
    try {
        frmMain->saveLayout();
    } catch (...) {
        showCurrentException();
    }
    frmMain.reset();
    return code;
}
