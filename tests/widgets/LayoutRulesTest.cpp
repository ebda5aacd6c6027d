// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "widgets/MainLayoutRules.h"

#include <gtest/gtest.h>

using namespace MainLayoutRules;

namespace {

const DesignSizes design;

struct RightPaneCase
{
    int rightWidth;
    int expectedBigPic;
    int expectedSecondRight;
};

class RightPaneRule : public ::testing::TestWithParam<RightPaneCase> {};

TEST_P(RightPaneRule, SplitsTheRightPane)
{
    const auto c = GetParam();
    const RightPane r = rightPane(c.rightWidth, design);
    EXPECT_EQ(r.infoBigPicWidth, c.expectedBigPic);
    EXPECT_EQ(r.secondRightWidth, c.expectedSecondRight);
}

INSTANTIATE_TEST_SUITE_P(Widths, RightPaneRule,
                         ::testing::Values(RightPaneCase{500, 349, 0},    // never below the design width
                                           RightPaneCase{700, 400, 0},    // c = 150
                                           RightPaneCase{869, 500, 0},    // c = 219: no credits column
                                           RightPaneCase{870, 500, 220},  // c = 220
                                           RightPaneCase{1400, 500, 220}));

TEST(LayoutRules, CreditsMoveBesideTheProfileOnlyAtFullWidth)
{
    EXPECT_FALSE(creditsBesideProfile(0));
    EXPECT_FALSE(creditsBesideProfile(219));
    EXPECT_TRUE(creditsBesideProfile(220));
}

TEST(LayoutRules, InfoPagesMoveOverviewAndAudioVideoDownWhenTall)
{
    // v = 400 - 196 = 204: v/3 = 68 and v/2 = 102 are both below 193.
    InfoPages p = infoPages(400, 196, design);
    EXPECT_FALSE(p.overviewAtBottom);
    EXPECT_FALSE(p.audioVideoAtBottom);
    // v = 582: v/3 = 194 is enough for both bottom panels, each 194 high.
    p = infoPages(778, 196, design);
    EXPECT_TRUE(p.overviewAtBottom);
    EXPECT_EQ(p.info3Height, 194);
    EXPECT_TRUE(p.audioVideoAtBottom);
    EXPECT_EQ(p.info2Height, 194);
    // v = 400: v/3 = 133 keeps the overview in its tab, v/2 = 200 moves audio/video.
    p = infoPages(596, 196, design);
    EXPECT_FALSE(p.overviewAtBottom);
    EXPECT_TRUE(p.audioVideoAtBottom);
    EXPECT_EQ(p.info2Height, 200);
    // In edit mode the group is shorter, which leaves more room below.
    p = infoPages(770, 170, design);
    EXPECT_TRUE(p.overviewAtBottom);
    EXPECT_EQ(p.info3Height, 200);
}

TEST(LayoutRules, GeneralInformationBlockIsCentredRightOfItsDesignLeft)
{
    GenInfoView g = genInfoView(600, 150, 60, 16, design);
    EXPECT_EQ(g.blockLeft, 203 + (600 - 150 - 203) / 2);
    EXPECT_EQ(g.blockWidth, 600 - g.blockLeft);
    EXPECT_EQ(g.bevelLeft, g.blockLeft - 4);
    EXPECT_EQ(g.statusButtonLeft, g.bevelLeft - 20);
    EXPECT_EQ(g.statusLabelWidth, g.statusButtonLeft - 1 - 60);
    EXPECT_EQ(g.loanListWidth, g.statusButtonLeft + 16 - 60);
    EXPECT_EQ(g.loanListLeft, 60);
    // A narrow page keeps the block at its design left and the loan list at its design width.
    g = genInfoView(300, 150, 60, 16, design);
    EXPECT_EQ(g.blockLeft, 203);
    EXPECT_EQ(g.loanListWidth, 146);
    EXPECT_EQ(g.loanListLeft + g.loanListWidth, g.statusButtonLeft + 16);
}

TEST(LayoutRules, ColumnAndPanelArithmetic)
{
    const TitleListColumns t = titleListColumns(220, 29, 16);
    EXPECT_EQ(t.titleColumnWidth, 220 - 29 - 16 - 5);
    EXPECT_EQ(t.nameButtonWidth, 220 - 29 - 16 - 4);
    EXPECT_EQ(t.numButtonLeft, t.nameButtonWidth);

    const FilterGeneral f = filterGeneral(216, 100);
    EXPECT_EQ(f.clearAllLeft, 58);
    EXPECT_EQ(f.groupWidth, 208);
    EXPECT_EQ(f.editWidth, 171);

    EXPECT_EQ(filterOther(150, design).groupWidth, (212 - 8) / 2);  // not below the design width
    EXPECT_EQ(filterOther(300, design).rightColumnLeft, 146 + 5);

    const TwoColumns c = creditsColumns(221, 16);
    EXPECT_EQ(c.first, 100);
    EXPECT_EQ(c.second, 100);
    EXPECT_EQ(frontImageHeight(301), 150);
    EXPECT_EQ(centredLeft(224, 215), 4);
}

} // namespace
