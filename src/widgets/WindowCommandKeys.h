// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QWidget;

// Lets the shortcut of a window's command win over a control of that window
// that would take the same key as its own (a text box takes Ctrl+Ins as Copy,
// so "Add to Collection" would never run from the title filter). Only keys
// that are the shortcut of an enabled command are taken from the controls;
// every other key (Ctrl+C in a text box, say) stays theirs. Controls of other
// windows (dialogs) keep all their keys.
//
// Watches the application's events while it lives; create it as a child of
// `window`. Main thread only.
class WindowCommandKeys : public QObject
{
    Q_OBJECT
public:
    // commands: the window's commands, asked at each key (the set may grow).
    WindowCommandKeys(QWidget *window, std::function<QList<QAction *>()> commands);
    ~WindowCommandKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<QList<QAction *>()> m_commands;
};
