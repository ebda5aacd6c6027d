// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

// What TAnimationThread animates. The three values are read on the animation
// thread (implementations keep them in atomics). Of the three steps of a
// frame, prepareFrame and showFrame run on the user-interface thread while
// the animation thread waits, and composeFrame runs on the animation thread
// between them, so that drawing a frame never holds up the window. Each step
// sees everything the step before it wrote.
class IAnimationTarget
{
public:
    virtual ~IAnimationTarget() = default;

    virtual bool animationLoaded() const = 0;
    virtual int animationFrameCount() const = 0;
    virtual int animationFrameTime() const = 0;     // milliseconds

    // Notes what the frame needs of the window (where the mouse is).
    virtual void prepareFrame() = 0;
    // Draws the frame off screen. An exception ends the animation and is
    // raised again on the user-interface thread, where it is shown.
    virtual void composeFrame(int frame) = 0;
    // Puts the finished frame on the screen.
    virtual void showFrame() = 0;
};
