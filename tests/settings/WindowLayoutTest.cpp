// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "settings/WindowLayoutSettings.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The two ends of int go in as stored numbers, so a sum such as left + width must be worked out
// without overflowing: Max + 800 does not fit an int.
constexpr int Min = std::numeric_limits<int>::min();
constexpr int Max = std::numeric_limits<int>::max();

// A primary screen with a task bar at its foot, and a second one to its right.
const QList<QRect> TwoScreens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};

// One row of the table: a stored layout, the screens it is held against and the layout that must
// come out. The list of screens may be empty.
struct LayoutCase
{
    const char *name;
    WindowLayout stored;   // state, top, left, width, height, left panel, filter panel
    QList<QRect> screens;
    WindowLayout fitted;
};

// googletest finds this by its argument type and prints the name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.name; }

class WindowLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(WindowLayoutTest, StoredNumbersAreHeldToWhatTheScreensShow)
{
    const WindowLayout f = fitWindowLayout(GetParam().stored, GetParam().screens);
    const WindowLayout &e = GetParam().fitted;
    EXPECT_EQ(f.state, e.state);
    EXPECT_EQ(f.top, e.top);
    EXPECT_EQ(f.left, e.left);
    EXPECT_EQ(f.width, e.width);
    EXPECT_EQ(f.height, e.height);
    EXPECT_EQ(f.leftPanelWidth, e.leftPanelWidth);
    EXPECT_EQ(f.filterPanelHeight, e.filterPanelHeight);
}

// A window that shows too little of its title bar is centred on the primary screen: (1920 - 800) /
// 2 = 560 and (1040 - 600) / 2 = 220. Neighbouring cases mark the limits: top 1010 leaves 30 rows
// above 1040 and stays, 1020 leaves 20 and is moved; left -760 shows 40 pixels and stays, -780
// shows 20 and is moved. In ExtremeNumbers the height becomes 0, hence top 1040 / 2 = 520, while
// the filter panel is held to the screen's 1040. With no screens the position stays and negative
// sizes become 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WindowLayoutTest,
    ::testing::Values(
        LayoutCase{"OnThePrimaryScreen", {0, 50, 100, 800, 600, 224, 199}, TwoScreens, {0, 50, 100, 800, 600, 224, 199}},
        LayoutCase{"OnTheSecondScreen", {0, 100, 2000, 800, 600, 224, 199}, TwoScreens, {0, 100, 2000, 800, 600, 224, 199}},
        LayoutCase{"OffEveryScreen", {0, 100, 100000, 800, 600, 224, 199}, TwoScreens, {0, 220, 560, 800, 600, 224, 199}},
        LayoutCase{"TitleBarAboveTheTop", {0, -10, 100, 800, 600, 224, 199}, TwoScreens, {0, 220, 560, 800, 600, 224, 199}},
        LayoutCase{"TitleBarBelowTheBottom", {0, 1020, 100, 800, 600, 224, 199}, TwoScreens, {0, 220, 560, 800, 600, 224, 199}},
        LayoutCase{"TitleBarJustInside", {0, 1010, 100, 800, 600, 224, 199}, TwoScreens, {0, 1010, 100, 800, 600, 224, 199}},
        LayoutCase{"TwentyPixelsOfTitleBarShown", {0, 50, -780, 800, 600, 224, 199}, TwoScreens, {0, 220, 560, 800, 600, 224, 199}},
        LayoutCase{"FortyPixelsOfTitleBarShown", {0, 50, -760, 800, 600, 224, 199}, TwoScreens, {0, 50, -760, 800, 600, 224, 199}},
        LayoutCase{"ExtremeNumbers", {2, Min, Min, Max, Min, Min, Max}, TwoScreens, {2, 520, 0, 1920, 0, 0, 1040}},
        LayoutCase{"ExtremePosition", {0, Max, Max, 800, 600, 224, 199}, TwoScreens, {0, 220, 560, 800, 600, 224, 199}},
        LayoutCase{"NegativeSizesOnNoScreen", {0, 7, 9, -5, -6, Min, -1}, {}, {0, 7, 9, 0, 0, 0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
