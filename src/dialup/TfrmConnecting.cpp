// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmConnecting.h"

#include <QLabel>
#include <QScreen>

// Builds the notice at a fixed size, with one label filling it, and puts it on screen from within
// the constructor.
const QString TfrmConnecting::Text = QStringLiteral("Connecting to Quillmark Software...");

TfrmConnecting::TfrmConnecting(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmConnecting"));
    setFixedSize(260, 48);
    setStyleSheet(QStringLiteral("TfrmConnecting { border: 1px solid #404040; background: #f0f0f0; }"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto *label = new QLabel(Text, this);
    label->setObjectName(QStringLiteral("lblConnecting"));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(rect());
    // With an available area of 1920x1080 at 0,0 the centres are 959,539 and 129,23, so the window
    // goes to 830,516.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // show() alone leaves painting to the event loop; repaint() draws without waiting for it.
    show();
    repaint();
}
