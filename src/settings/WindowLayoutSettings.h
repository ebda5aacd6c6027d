// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QList>
#include <QRect>
#include <Qt>

class SettingsStore;

// The remembered layout of the main window.
struct WindowLayout
{
    int state = 0;  // 0 normal, 1 minimised, 2 maximised
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    int leftPanelWidth = 0;
    int filterPanelHeight = 0;
};

// Reads the stored layout; position defaults to 0, sizes to those of `current`.
// The values are as stored: fitWindowLayout holds them to a range.
WindowLayout readWindowLayout(const SettingsStore &store, const WindowLayout &current);

// A stored layout held to what the screens can show, before any arithmetic is
// done with it: the window's and the panels' sizes to 0..the largest available
// screen size, and the position kept only while the window's title bar lies on
// a screen (its top TitleBarHeight pixels inside one, at least
// MinTitleBarShown of its width across); otherwise the window is centred on the
// primary screen. `screens` are the screens' available areas, the primary one
// first; with none the sizes are only kept from going below 0.
constexpr int TitleBarHeight = 30;
constexpr int MinTitleBarShown = 40;
WindowLayout fitWindowLayout(const WindowLayout &stored, const QList<QRect> &screens);
// Writes the state, and only in the normal state the position and size; then
// both panel sizes.
void writeWindowLayout(SettingsStore &store, const WindowLayout &layout);

int windowStateCode(Qt::WindowStates states);
