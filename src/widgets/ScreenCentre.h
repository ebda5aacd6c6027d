// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

class QWidget;

// Moves a window to the middle of its screen's available area.
void centreOnScreen(QWidget &window);
