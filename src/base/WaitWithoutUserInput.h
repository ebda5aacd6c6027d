// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

class QEventLoop;

// Runs `loop` until it quits, handling every event except the user's mouse
// buttons, wheel, keys and touches, which are dropped rather than held back
// (Qt's ExcludeUserInputEvents delivers them when the wait ends): a click made
// while the program is busy must not act afterwards, on a control that has
// been enabled again by then.
void execWithoutUserInput(QEventLoop &loop);

// True while such a wait runs (user-interface thread only): the main window
// refuses to close then, since the work waited for runs on under it.
bool waitingWithoutUserInput();
