// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TfrmMain: the Options dialog.
#include "TfrmMain.h"

#include "OnlineCommands.h"
#include "dialup/DialUpSession.h"
#include "online/OnlineProfiles.h"
#include "options/TfrmOptions.h"
#include "widgets/BusyCursor.h"

// Opens the modal Options dialog with the services it needs. The refresh lambda holds this window,
// so the window must outlive it.
OptionsServices TfrmMain::optionsServices()
{
    OptionsServices services;
    services.remoteAccess = &m_dialUp->remoteAccess();
    services.refreshOnlineList = [this] { return m_onlineCommands->profiles().RefreshOnlineList(); };
    return services;
}

void TfrmMain::mnuToolsOptionsClick()
{
    // Declared outside the block so the busy cursor ends before exec, while the dialog lives on.
    std::unique_ptr<TfrmOptions> frmOptions;
    {
        const BusyCursor busy;
        frmOptions = std::make_unique<TfrmOptions>(*this, optionsServices(), this);
    }
    frmOptions->exec();
}
