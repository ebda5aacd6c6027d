// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

// The rules by which the panes of the main window follow its size, as plain
// arithmetic. Each window part applies the rule of the control it owns when
// that control is resized.
namespace MainLayoutRules {

// Sizes taken from the window's design before anything is resized.
struct DesignSizes
{
    int info1Height = 193;        // pnlInfo1
    int infoBigPicWidth = 349;    // pcInfoBigPic
    int genInfoRightLeft = 203;   // pnlGenInfoRight
    int editOkCancelHeight = 26;  // pnlEditOKCancel
    int filterOtherWidth = 212;   // pnlFilterOther
    int loanStatusWidth = 146;    // cmbLoanStatus
    int infoGroupHeight = 196;    // gbxInfo
};

constexpr int SecondRightWidth = 220;

// The left pane takes at least this share of a wide window, so the title list
// and the filters grow with it; the width the user chose stays the least.
constexpr int LeftPanePercent = 23;
inline int leftPaneWidth(int chosenWidth, int windowWidth)
{
    return chosenWidth > windowWidth * LeftPanePercent / 100 ? chosenWidth : windowWidth * LeftPanePercent / 100;
}

struct RightPane
{
    int infoBigPicWidth;
    int secondRightWidth;  // 0 or SecondRightWidth
};
RightPane rightPane(int rightWidth, const DesignSizes &design);

// pnlSecondRight narrower than 220 keeps the credits in their own tab.
inline bool creditsBesideProfile(int secondRightWidth) { return secondRightWidth >= SecondRightWidth; }

struct InfoPages
{
    bool overviewAtBottom;   // the memo sits in pnlInfo3, its tab hidden
    int info3Height;         // when overviewAtBottom
    bool audioVideoAtBottom; // the audio/video panel sits in pnlInfo2, its tab hidden
    int info2Height;         // when audioVideoAtBottom
};
InfoPages infoPages(int infoBigPicHeight, int infoGroupHeight, const DesignSizes &design);

inline int frontImageHeight(int smallImagesHeight) { return smallImagesHeight / 2; }

struct GenInfoView
{
    int blockLeft;
    int blockWidth;        // to the page's right edge
    int bevelLeft;
    int statusButtonLeft;
    int statusLabelWidth;
    int loanListLeft;
    int loanListWidth;
};
// blockDesignWidth: the natural width of pnlGenInfoRight; statusLabelLeft and
// statusButtonWidth: the current geometry of lblStatus and sbtnSetStatus.
GenInfoView genInfoView(int pageWidth, int blockDesignWidth, int statusLabelLeft,
                        int statusButtonWidth, const DesignSizes &design);

struct TitleListColumns
{
    int titleColumnWidth;
    int nameButtonWidth;
    int numButtonLeft;
};
TitleListColumns titleListColumns(int gridWidth, int numberColumnWidth, int scrollBarWidth);

struct FilterGeneral
{
    int clearAllLeft;
    int groupWidth;
    int editWidth;
    int clearButtonOffset;  // from the right edge of its edit
};
FilterGeneral filterGeneral(int pageWidth, int clearAllWidth);

struct FilterOther
{
    int groupWidth;
    int rightColumnLeft;   // MPAA and review groups
};
FilterOther filterOther(int panelWidth, const DesignSizes &design);

struct TwoColumns
{
    int first;
    int second;
};
// dbgCredits: name and role columns.
TwoColumns creditsColumns(int gridWidth, int scrollBarWidth);

inline int centredLeft(int containerWidth, int childWidth) { return (containerWidth - childWidth) / 2; }

} // namespace MainLayoutRules
