// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QList>
#include <QRect>

class QWidget;

// Moves a window to the middle of its screen's available area.
void centreOnScreen(QWidget &window);

// The available area of every screen, the primary screen's first.
QList<QRect> availableScreenAreas();
