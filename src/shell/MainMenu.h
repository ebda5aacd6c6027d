// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

// The menu bar and the toolbar of the main window. Every item carries its
// name as object name; a toolbar button shares the action of its menu item and
// shows the button's hint as tooltip.
class MainMenu
{
public:
    explicit MainMenu(QMainWindow *window);

    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;
    QToolBar *toolBar() const { return m_toolBar; }
    QList<QAction *> commandActions() const;

private:
    QMenu *addMenu(const QString &name, const QString &caption);
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption);
    void addToolButton(const QString &buttonName, const QString &actionName, const QString &hint);

    QMainWindow *m_window;
    QToolBar *m_toolBar = nullptr;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
};
