// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "reports/DvdListingLayout.h"
#include "reports/DvdListingReport.h"

#include <QPageSize>
#include <QRectF>
#include <gtest/gtest.h>

namespace {

using L = DvdListingLayout;

// Checks the page in millimetres: Letter is 215.9 x 279.4, and half an inch is 12.7. Taking two
// margins off each side leaves 190.5 x 254, the area that the field and paging tests below rely
// on.
TEST(DvdListingLayoutTest, LetterPortraitWithHalfInchMargins)
{
    const QPageLayout page = L::pageLayout();
    EXPECT_EQ(page.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(page.orientation(), QPageLayout::Portrait);
    const QRectF full = page.fullRect(QPageLayout::Millimeter);
    EXPECT_NEAR(full.width(), 215.9, 0.01);
    EXPECT_NEAR(full.height(), 279.4, 0.01);
    const QRectF inside = page.paintRect(QPageLayout::Millimeter);
    EXPECT_NEAR(inside.left(), 12.7, 0.001);
    EXPECT_NEAR(inside.top(), 12.7, 0.001);
    EXPECT_NEAR(full.right() - inside.right(), 12.7, 0.01);
    EXPECT_NEAR(full.bottom() - inside.bottom(), 12.7, 0.01);
    // The layout's own figure has to agree with the page's paint area, or fields would be placed
    // for a different width than the one printed on.
    EXPECT_NEAR(L::printableWidthMm(), inside.width(), 0.01);
    EXPECT_NEAR(L::printableHeightMm(), 254.0, 0.01);
}

TEST(DvdListingLayoutTest, FieldsSitAtTheirEdgesInsideTheBand)
{
    EXPECT_DOUBLE_EQ(L::BandHeightMm, 4.55);
    EXPECT_DOUBLE_EQ(L::FontPointSize, 10.0);
    struct Box
    {
        L::FieldBox box;
        double left;
        double width;
    };
    const Box boxes[] = {{L::CollectionNumberBox, 2.07, 14.88}, {L::UpcBox, 20.26, 25.22}, {L::TitleBox, 49.61, 136.01}};
    // Carries the right edge of the box before, so the boxes must be listed from left to right.
    // They end at 16.95, 45.48 and 185.62 mm, and the last still fits in the printable 190.5.
    double previousRight = 0;
    for (const Box &b : boxes) {
        EXPECT_DOUBLE_EQ(b.box.leftMm, b.left);
        EXPECT_DOUBLE_EQ(b.box.widthMm, b.width);
        EXPECT_GE(b.box.leftMm, previousRight);          // no overlap
        previousRight = b.box.leftMm + b.box.widthMm;
    }
    EXPECT_LE(previousRight, L::printableWidthMm());
    const QFont font = DvdListingReport::fieldFont();
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 10.0);
}

// A number of rows and the pages they need.
struct Paging
{
    qsizetype rows;
    int pages;
};

class DvdListingPagingTest : public ::testing::TestWithParam<Paging>
{
};

// No rows still make one page. Above that the count rounds up: 110 rows fill two pages exactly,
// 111 need a third, and 100000 / 55 is a little over 1818, so 1819.
TEST_P(DvdListingPagingTest, PageCount) { EXPECT_EQ(L::pageCount(GetParam().rows), GetParam().pages); }

// 254 mm hold 55 whole bands of 4.55 mm (250.25 mm); the 56th starts a page.
INSTANTIATE_TEST_SUITE_P(Rows, DvdListingPagingTest,
                         ::testing::Values(Paging{0, 1}, Paging{1, 1}, Paging{55, 1}, Paging{56, 2},
                                           Paging{110, 2}, Paging{111, 3}, Paging{120, 3},
                                           Paging{100000, 1819}));

TEST(DvdListingLayoutTest, RowsFillAPageBandByBandThenMoveOn)
{
    EXPECT_EQ(L::bandsPerPage(), 55);
    const auto at = [](qsizetype row) { return L::placeOfRow(row); };
    EXPECT_EQ(at(0).page, 0);
    EXPECT_DOUBLE_EQ(at(0).topMm, 0.0);
    EXPECT_EQ(at(1).page, 0);
    EXPECT_NEAR(at(1).topMm, 4.55, 1e-9);
    EXPECT_EQ(at(54).page, 0);
    EXPECT_NEAR(at(54).topMm, 54 * 4.55, 1e-9);
    // The last band of a page ends at 245.7 + 4.55 = 250.25 mm, inside the 254 available.
    EXPECT_LE(at(54).topMm + L::BandHeightMm, L::printableHeightMm());
    EXPECT_EQ(at(55).page, 1);
    EXPECT_DOUBLE_EQ(at(55).topMm, 0.0);
    // Rows and pages both count from 0: 119 is 2 x 55 + 9, so it lies on page 2 below nine bands,
    // 40.95 mm down.
    EXPECT_EQ(at(119).page, 2);
    EXPECT_NEAR(at(119).topMm, 9 * 4.55, 1e-9);
}

TEST(DvdListingLayoutTest, LinesComeFromTheReportRowsInTheirOrder)
{
    CollectionRow numbered;
    numbered.setText(Col::UPC, QStringLiteral("0123456789"));
    numbered.setText(Col::NAME, QStringLiteral("Zebra Crossing"));
    numbered.setInteger(Col::COLLECTION_NUMBER, 17);
    // Its collection number is never set, which must print as empty text, while the copy with a
    // number of 0 prints "0". Mixing up the two would lose a real number.
    CollectionRow blank;
    blank.setText(Col::UPC, QStringLiteral("9876543210"));
    blank.setText(Col::NAME, QStringLiteral("Aardvark"));
    CollectionRow zero = blank;
    zero.setInteger(Col::COLLECTION_NUMBER, 0);

    // The rows go in with Zebra ahead of Aardvark and must come out that way: the report keeps the
    // order it is given and does not sort.
    const DvdListingReport report = DvdListingReport::fromRows({numbered, blank, zero});
    const std::vector<DvdListingLine> expected{
        {QStringLiteral("17"), QStringLiteral("0123456789"), QStringLiteral("Zebra Crossing")},
        {QString(), QStringLiteral("9876543210"), QStringLiteral("Aardvark")},
        {QStringLiteral("0"), QStringLiteral("9876543210"), QStringLiteral("Aardvark")},
    };
    EXPECT_EQ(report.lines(), expected);
    EXPECT_EQ(report.pageCount(), 1);
    // A report without lines still has one page, in step with the count for zero rows.
    EXPECT_EQ(DvdListingReport().pageCount(), 1);
}

} // namespace
