// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

class MovaraApplication;

// Start-up in order: splash window, main window, data module, first show,
// message loop; then shutdown in the reverse order. Returns the exit code.
int runMovara(MovaraApplication &app);
