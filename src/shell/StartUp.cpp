// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "StartUp.h"

#include "MovaraApplication.h"
#include "TfrmMain.h"
#include "TfrmSplash.h"
#include "base/AppFolders.h"
#include "base/MovaraError.h"
#include "base/Seam.h"
#include "database/Catalogue.h"
#include "database/TDataMod.h"
#include "images/TImageLoadThread.h"
#include "online/TfrmTransport.h"
#include "widgets/ErrorDisplay.h"
#include "widgets/QtPrompter.h"

#include <memory>

std::unique_ptr<TDataMod> createDataModule(TfrmMain &frmMain)
{
    auto dataMod = std::make_unique<TDataMod>(frmMain.folders().application);
    frmMain.attachDataModule(dataMod.get());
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

    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->repaint();
    app.processEvents();

    auto frmMain = std::make_unique<TfrmMain>(AppFolders::fromEnvironment());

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
    dataMod.reset();
    try {
        frmMain->saveLayout();
    } catch (...) {
        showCurrentException();
    }
    frmMain.reset();
    return code;
}
