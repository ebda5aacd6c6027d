// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MainWindowOver.h"

#include "CatalogueFixture.h"
#include "settings/SettingsStore.h"
#include "shell/TfrmMain.h"

std::unique_ptr<TfrmMain> openMainWindow(CatalogueFixture &db, TfrmTransport *transport)
{
    auto window = std::make_unique<TfrmMain>(db.home().folders(), SettingsStore::openIni(db.home().settingsFile()));
    // The fixture owns the data module, made here if this is its first use. The window gets only a
    // pointer, so db has to outlive the window.
    window->attachDataModule(&db.dataMod());
    if (transport)
        window->attachTransport(transport);
    return window;
}
