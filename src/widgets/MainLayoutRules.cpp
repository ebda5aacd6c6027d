// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MainLayoutRules.h"

#include <algorithm>

namespace MainLayoutRules {

// Turns current widths and heights into positions and sizes with integer arithmetic alone; no
// function keeps state or touches a control, so the caller applies the returned values.
RightPane rightPane(int rightWidth, const DesignSizes &design)
{
    const int a = std::max(std::min(rightWidth - 300, 500), design.infoBigPicWidth);
    const int c = std::min(rightWidth - a - 150, SecondRightWidth);
    // The second pane gets its full width or none. With the default design, width 1000 gives 500
    // and 220; width 700 gives 400 and leaves 150, so 0.
    return RightPane{a, c == SecondRightWidth ? SecondRightWidth : 0};
}

InfoPages infoPages(int infoBigPicHeight, int infoGroupHeight, const DesignSizes &design)
{
    const int v = infoBigPicHeight - infoGroupHeight;
    InfoPages p{};
    int h;
    // Thirds are tried before halves. With a group height of 196 and info1Height 193, height 800
    // leaves 604, so both pages go to the bottom at 201 each; height 600 leaves 404, where a third
    // is 134 but a half is 202, so only audio/video does.
    if (v / 3 >= design.info1Height) {
        p.overviewAtBottom = true;
        p.info3Height = v / 3;
        h = v / 3;
    } else {
        p.overviewAtBottom = false;
        p.info3Height = 0;
        h = v / 2;
    }
    p.audioVideoAtBottom = h >= design.info1Height;
    p.info2Height = p.audioVideoAtBottom ? h : 0;
    return p;
}

GenInfoView genInfoView(int pageWidth, int blockDesignWidth, int statusLabelLeft,
                        int statusButtonWidth, const DesignSizes &design)
{
    GenInfoView g{};
    // Half the spare width goes left of the block: page 700, block 300 and design left 203 give
    // 203 + 98 = 301. A negative spare counts as 0.
    g.blockLeft = design.genInfoRightLeft
        + std::max(0, pageWidth - blockDesignWidth - design.genInfoRightLeft) / 2;
    g.blockWidth = std::max(0, pageWidth - g.blockLeft);
    g.bevelLeft = g.blockLeft - 4;
    g.statusButtonLeft = g.bevelLeft - 20;
    g.statusLabelWidth = std::max(0, g.statusButtonLeft - 1 - statusLabelLeft);
    const int buttonRight = g.statusButtonLeft + statusButtonWidth;
    g.loanListWidth = std::max(buttonRight - statusLabelLeft, design.loanStatusWidth);
    // The list keeps its right edge on the button's, so its minimum width extends it leftwards.
    g.loanListLeft = buttonRight - g.loanListWidth;
    return g;
}

TitleListColumns titleListColumns(int gridWidth, int numberColumnWidth, int scrollBarWidth)
{
    TitleListColumns t{};
    t.titleColumnWidth = gridWidth - numberColumnWidth - scrollBarWidth - 5;
    t.nameButtonWidth = gridWidth - numberColumnWidth - scrollBarWidth - 4;
    t.numButtonLeft = t.nameButtonWidth;
    return t;
}

FilterGeneral filterGeneral(int pageWidth, int clearAllWidth)
{
    return FilterGeneral{centredLeft(pageWidth, clearAllWidth), pageWidth - 8, pageWidth - 45, 2};
}

FilterOther filterOther(int panelWidth, const DesignSizes &design)
{
    const int w = std::max(panelWidth, design.filterOtherWidth);
    return FilterOther{(w - 8) / 2, (w - 8) / 2 + 5};
}

TwoColumns creditsColumns(int gridWidth, int scrollBarWidth)
{
    const int room = gridWidth - scrollBarWidth - 5;
    const int first = room / 2;
    // The second column takes the odd pixel: room 301 splits into 150 and 151.
    return TwoColumns{first, room - first};
}

} // namespace MainLayoutRules
