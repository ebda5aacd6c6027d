// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <functional>

// How a backup or a restore reports its way: the page copy runs pagesPerStep
// pages at a time, and afterStep (when set) runs after each step of the copy
// and after each later step (check, rename, ...). It runs on the caller's
// thread; an exception from it ends the operation as a failure would.
struct BackupSteps
{
    int pagesPerStep = 4096;
    std::function<void()> afterStep;

    void step() const
    {
        if (afterStep)
            afterStep();
    }
};
