// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "WindowLayoutSettings.h"

#include "SettingNames.h"
#include "SettingsStore.h"

namespace SN = SettingNames;

WindowLayout readWindowLayout(const SettingsStore &store, const WindowLayout &current)
{
    WindowLayout l;
    l.state = store.readInteger(SN::LastWindowState, 0);
    l.top = store.readInteger(SN::LastWindowTop, 0);
    l.left = store.readInteger(SN::LastWindowLeft, 0);
    l.width = store.readInteger(SN::LastWindowWidth, current.width);
    l.height = store.readInteger(SN::LastWindowHeight, current.height);
    l.leftPanelWidth = store.readInteger(SN::LastPanelSize1, current.leftPanelWidth);
    l.filterPanelHeight = store.readInteger(SN::LastPanelSize2, current.filterPanelHeight);
    return l;
}

void writeWindowLayout(SettingsStore &store, const WindowLayout &l)
{
    store.writeInteger(SN::LastWindowState, l.state);
    if (l.state == 0) {
        store.writeInteger(SN::LastWindowTop, l.top);
        store.writeInteger(SN::LastWindowLeft, l.left);
        store.writeInteger(SN::LastWindowWidth, l.width);
        store.writeInteger(SN::LastWindowHeight, l.height);
    }
    store.writeInteger(SN::LastPanelSize1, l.leftPanelWidth);
    store.writeInteger(SN::LastPanelSize2, l.filterPanelHeight);
}

int windowStateCode(Qt::WindowStates states)
{
    if (states & Qt::WindowMinimized)
        return 1;
    if (states & Qt::WindowMaximized)
        return 2;
    return 0;
}
