// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ParentalSessionSwitch.h"

#include "AskParentalPassword.h"
#include "settings/AppSettings.h"
#include "widgets/IMainWindow.h"

#include <QAction>
#include <QWidget>

// Keeps the parental control state of the session and lets a menu item switch it. Switching on
// needs no password, while switching off goes through AskParentalPassword. Both end in
// SetSessionParentalControl, which keeps state, caption and query in step.
ParentalSessionSwitch::ParentalSessionSwitch(IMainWindow &main, QAction *menuItem)
    : QObject(main.widget()), m_main(main), m_menuItem(menuItem)
{
    setObjectName(QStringLiteral("ParentalSessionSwitch"));
}

void ParentalSessionSwitch::SetSessionParentalControl(bool on)
{
    m_on = on;
    m_hiding = on && m_main.settings().pcHIC;
    m_menuItem->setText(on ? QStringLiteral("Disable &Parental Control for Session...")
                           : QStringLiteral("Enable &Parental Control for Session..."));
    // Comes after the new state is stored, so code that reads collectionHiding() during the query
    // sees the new value.
    m_main.RunCollectionQuery(true);
}

void ParentalSessionSwitch::mnuToolsPCEnableDisableClick()
{
    if (!m_on) {
        SetSessionParentalControl(true);
        return;
    }
    // A cancelled or wrong password leaves the control on and the query alone.
    if (AskParentalPassword(m_main.settings().pcPassword, m_main.widget()))
        SetSessionParentalControl(false);
}
