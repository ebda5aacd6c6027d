// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// TfrmMain: the Options dialog.
#include "TfrmMain.h"

#include "options/TfrmOptions.h"
#include "widgets/BusyCursor.h"

void TfrmMain::mnuToolsOptionsClick()
{
    std::unique_ptr<TfrmOptions> frmOptions;
    {
        const BusyCursor busy;
        frmOptions = std::make_unique<TfrmOptions>(*this, this);
    }
    frmOptions->exec();
}
