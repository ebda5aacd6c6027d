// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QObject>

class QAction;
class IMainWindow;

// Session parental control: on or off for the run, and the collection hiding
// it implies (PCHIC, read when the session is switched on). Owned by the main
// window; main thread only.
class ParentalSessionSwitch : public QObject
{
    Q_OBJECT
public:
    ParentalSessionSwitch(IMainWindow &main, QAction *menuItem);

    bool sessionOn() const { return m_on; }
    bool collectionHiding() const { return m_hiding; }

    // Sets the session state and the hiding, the menu caption, and reruns the
    // collection query keeping the current title.
    void SetSessionParentalControl(bool on);

public Q_SLOTS:
    void mnuToolsPCEnableDisableClick();

private:
    IMainWindow &m_main;
    QAction *m_menuItem;
    bool m_on = false;
    bool m_hiding = false;
};
