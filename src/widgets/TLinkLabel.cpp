// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TLinkLabel.h"

#include <QMouseEvent>

// Adds a click signal and a switchable link look to the eliding label. Press and release both pass
// through m_click, which decides whether they make a click.
TLinkLabel::TLinkLabel(QWidget *parent) : TElidingLabel(parent) {}

void TLinkLabel::setLinkLook(bool link)
{
    m_link = link;
    QFont f = font();
    f.setUnderline(link);
    setFont(f);
    QPalette p = palette();
    const QColor colour = link ? QColor(Qt::blue) : QColor(Qt::black);
    // The disabled colour group is left alone, so a disabled label keeps its grey.
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(p);
    if (link)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TLinkLabel::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    TElidingLabel::mousePressEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_click.release(event, rect());
    TElidingLabel::mouseReleaseEvent(event);
    // Emitted last, after the base class has finished with the release.
    if (click)
        Q_EMIT clicked();
}
