// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TLinkLabel.h"

#include <QMouseEvent>

// Styles a label as a link through its font, cursor and palette, and turns a left press plus a
// left release inside the label into clicked(). The press handler records the button, and the
// release handler uses up that record.
TLinkLabel::TLinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    // The Disabled group is left alone and so keeps its grey.
    p.setColor(QPalette::Active, QPalette::WindowText, Qt::blue);
    p.setColor(QPalette::Inactive, QPalette::WindowText, Qt::blue);
    setPalette(p);
}

void TLinkLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked();
}
