// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "LeftClick.h"
#include "TElidingLabel.h"

// A label that reports a click of the left button released over it, and can
// take the look of a link (blue, underlined, hand cursor). Disabled, it is
// grey and takes no clicks. A text too long for it is elided (TElidingLabel).
class TLinkLabel : public TElidingLabel
{
    Q_OBJECT
public:
    explicit TLinkLabel(QWidget *parent = nullptr);

    void setLinkLook(bool link);
    bool linkLook() const { return m_link; }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_link = false;
    LeftClick m_click;
};
