// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QEventLoop>
#include <QThread>

// What the program's three background threads share.
namespace ThreadSupport {

// The priority to ask the system for. Linux's idle scheduling class cannot be
// left again by an unprivileged process, so a thread put there would starve
// under load for good; its idle level is the lowest ordinary one instead.
QThread::Priority schedulable(QThread::Priority priority);

// Waits until `thread` has ended while the calling (user-interface) thread
// goes on handling its events, so a step the thread has handed over and is
// waiting for still runs. Call it after the thread has been told to end.
enum class UserInput { Handled, Dropped };
void waitWhileHandlingEvents(QThread &thread, UserInput input = UserInput::Handled);

} // namespace ThreadSupport
