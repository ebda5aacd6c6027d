// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QMouseEvent>
#include <QRect>

// A click as the program's clickable labels and pictures take it: the left
// button pressed over the control and released over it again.
class LeftClick
{
public:
    void press(const QMouseEvent *event) { m_pressed = event->button() == Qt::LeftButton; }
    // True when this release completes a click inside `area`.
    bool release(const QMouseEvent *event, const QRect &area)
    {
        const bool click =
            m_pressed && event->button() == Qt::LeftButton && area.contains(event->position().toPoint());
        m_pressed = false;
        return click;
    }

private:
    bool m_pressed = false;
};
