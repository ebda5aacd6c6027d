// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

// What TAnimationThread animates. The three values are read on the animation
// thread (implementations keep them in atomics); the three steps run on the
// user-interface thread, one at a time, while the animation thread waits.
class IAnimationTarget
{
public:
    virtual ~IAnimationTarget() = default;

    virtual bool animationLoaded() const = 0;
    virtual int animationFrameCount() const = 0;
    virtual int animationFrameTime() const = 0;     // milliseconds

    virtual void clearFrame() = 0;
    virtual void drawFrame(int frame) = 0;
    virtual void showFrame() = 0;
};
