// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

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
WindowLayout readWindowLayout(const SettingsStore &store, const WindowLayout &current);
// Writes the state, and only in the normal state the position and size; then
// both panel sizes.
void writeWindowLayout(SettingsStore &store, const WindowLayout &layout);

int windowStateCode(Qt::WindowStates states);
