// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TfrmMain: the Options dialog.
#include "shell/TfrmMain.h"

#include "TfrmOptions.h"
#include "shell/BusyCursor.h"

void TfrmMain::mnuToolsOptionsClick()
{
    std::unique_ptr<TfrmOptions> frmOptions;
    {
        const BusyCursor busy;
        frmOptions = std::make_unique<TfrmOptions>(*this, this);
    }
    frmOptions->exec();
}
