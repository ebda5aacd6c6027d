// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "WindowCommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

WindowCommandKeys::WindowCommandKeys(QWidget *window, std::function<QList<QAction *>()> commands)
    : QObject(window), m_window(window), m_commands(std::move(commands))
{
    qApp->installEventFilter(this);
}

WindowCommandKeys::~WindowCommandKeys() { qApp->removeEventFilter(this); }

bool WindowCommandKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Before a key reaches the shortcuts, the focused control is asked
    // whether it wants the key itself (ShortcutOverride); for a command's
    // key, the answer is no.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    for (QAction *command : m_commands()) {
        if (command->isEnabled() && command->shortcuts().contains(pressed)) {
            event->ignore();
            return true;
        }
    }
    return false;
}
