// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <functional>

class QEventLoop;
class QObject;

// Runs `loop` until it quits, handling every event except the user's mouse
// buttons, wheel, keys and touches, which are dropped rather than held back
// (Qt's ExcludeUserInputEvents delivers them when the wait ends): a click made
// while the program is busy must not act afterwards, on a control that has
// been enabled again by then. Input for an object a UserInputPassage accepts
// gets through.
void execWithoutUserInput(QEventLoop &loop);

// True while such a wait runs (user-interface thread only): the main window
// refuses to close then, since the work waited for runs on under it.
bool waitingWithoutUserInput();

// While it lives, user input whose receiver `accepts` says yes to reaches its
// receiver during these waits: the controls that can stop the work waited
// for (the transfer window's Cancel). User-interface thread only.
class UserInputPassage
{
public:
    explicit UserInputPassage(std::function<bool(const QObject *receiver)> accepts);
    ~UserInputPassage();
    UserInputPassage(const UserInputPassage &) = delete;
    UserInputPassage &operator=(const UserInputPassage &) = delete;

    bool accepts(const QObject *receiver) const { return m_accepts(receiver); }

private:
    std::function<bool(const QObject *)> m_accepts;
};
