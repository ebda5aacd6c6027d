// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FilterBoxKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

// Installs itself as an event filter on the box, its parent, and handles three unmodified keys
// before the box sees them.
FilterBoxKeys::FilterBoxKeys(QLineEdit *box, std::function<void(int)> moveSelection)
    : QObject(box), m_box(box), m_moveSelection(std::move(moveSelection))
{
    box->installEventFilter(this);
}

bool FilterBoxKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Arrow keys on the keypad carry KeypadModifier, so that one is let through; Shift, Ctrl or
    // Alt leaves the key to the box.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (event->type() == QEvent::KeyPress)
            m_moveSelection(key->key() == Qt::Key_Down ? 1 : -1);
        // Accepting the ShortcutOverride makes Qt send the key on as a KeyPress instead of
        // triggering a shortcut; acting only on KeyPress avoids moving twice.
        event->accept();
        return true;
    case Qt::Key_Escape:
        if (event->type() == QEvent::KeyPress)
            m_box->clear();
        event->accept();
        return true;
    default:
        return false;
    }
}
