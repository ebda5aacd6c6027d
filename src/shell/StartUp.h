// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <memory>

class MovaraApplication;
class TDataMod;
class TfrmMain;

// Start-up in order: splash window, main window, data module, first show,
// message loop; then shutdown in the reverse order. Returns the exit code.
int runMovara(MovaraApplication &app);

// The data module step of start-up: the module over the main window's catalogue,
// attached to the window, then created. An installed program first provisions
// a missing catalogue. An error is shown and start-up goes on with the module
// partly open. The caller owns the module and releases it before the window.
std::unique_ptr<TDataMod> createDataModule(TfrmMain &frmMain);
