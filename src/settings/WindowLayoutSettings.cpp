// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "WindowLayoutSettings.h"

#include "SettingNames.h"
#include "SettingsStore.h"

#include <algorithm>
#include <limits>

namespace SN = SettingNames;

// Carries the main window's layout between the settings and the screen. A stored layout is read as
// it stands, then has to pass through fitWindowLayout before use, since the numbers may be out of
// range or belong to a screen that is gone. Writing stores the state code from windowStateCode
// along with the layout.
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

namespace {

// The title bar's rectangle in 64 bits: the stored numbers may be anything.
bool titleBarOn(const QRect &screen, qint64 left, qint64 top, qint64 width)
{
    // On a screen with rows 0 to 1079 a top of 1050 still fits, as 1050 + 30 - 1 = 1079; 1051 does
    // not.
    if (top < screen.top() || top + TitleBarHeight - 1 > screen.bottom())
        return false;
    // QRect::right() is the last column inside, hence the + 1. On columns 0 to 1919 a window at
    // 1900 with width 800 shows 1920 - 1900 = 20 pixels, too few. Without overlap the result is
    // zero or negative.
    const qint64 across = std::min<qint64>(left + width, qint64(screen.right()) + 1) - std::max<qint64>(left, screen.left());
    // A window narrower than 40 pixels must show its whole width; the lower bound of 1 makes a
    // window of width 0 count as not shown.
    return across >= std::clamp<qint64>(width, 1, MinTitleBarShown);
}

} // namespace

WindowLayout fitWindowLayout(const WindowLayout &stored, const QList<QRect> &screens)
{
    WindowLayout l = stored;
    int widest = std::numeric_limits<int>::max();
    int tallest = std::numeric_limits<int>::max();
    if (!screens.isEmpty()) {
        // Width and height are maximised separately, so the two limits may come from different
        // screens. Starting from 0 keeps the upper limit from falling below the lower one, which
        // std::clamp requires.
        widest = 0;
        tallest = 0;
        for (const QRect &screen : screens) {
            widest = std::max(widest, screen.width());
            tallest = std::max(tallest, screen.height());
        }
    }
    // Sizes are limited before the position is judged, because both the title bar test and the
    // centring use them.
    l.width = std::clamp(l.width, 0, widest);
    l.height = std::clamp(l.height, 0, tallest);
    l.leftPanelWidth = std::clamp(l.leftPanelWidth, 0, widest);
    l.filterPanelHeight = std::clamp(l.filterPanelHeight, 0, tallest);
    if (screens.isEmpty())
        return l;
    // One screen alone must show enough of the title bar; parts on neighbouring screens are not
    // added up.
    const bool shown = std::any_of(screens.begin(), screens.end(), [&](const QRect &screen) {
        return titleBarOn(screen, l.left, l.top, l.width);
    });
    if (!shown) {
        const QRect &primary = screens.first();
        // A width of 1000 on a primary screen 1920 wide starting at 0 gives left = (1920 - 1000) /
        // 2 = 460.
        l.left = primary.left() + (primary.width() - l.width) / 2;
        l.top = primary.top() + (primary.height() - l.height) / 2;
    }
    return l;
}

void writeWindowLayout(SettingsStore &store, const WindowLayout &l)
{
    // Each write is committed by itself, so if one throws, the values before it are already
    // stored.
    store.writeInteger(SN::LastWindowState, l.state);
    // For a minimised or maximised window the last normal position and size stay in the settings,
    // ready for when it is restored.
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
    // Qt can report both flags at once; a maximised window that was then minimised is stored as
    // minimised.
    if (states & Qt::WindowMinimized)
        return 1;
    if (states & Qt::WindowMaximized)
        return 2;
    return 0;
}
