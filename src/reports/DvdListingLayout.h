// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QPageLayout>

// Where things go on the pages of the DVD listing, in millimetres. Band tops
// are measured from the top of the printable area (inside the margins), field
// left edges from the left edge of the band.
class DvdListingLayout
{
public:
    static constexpr double PaperWidthMm = 215.9;    // Letter, portrait
    static constexpr double PaperHeightMm = 279.4;
    static constexpr double MarginMm = 12.7;         // on all four sides
    static constexpr double BandHeightMm = 4.55;
    static constexpr double FontPointSize = 10.0;

    struct FieldBox
    {
        double leftMm;
        double widthMm;
    };
    static constexpr FieldBox CollectionNumberBox{2.07, 14.88};
    static constexpr FieldBox UpcBox{20.26, 25.22};
    static constexpr FieldBox TitleBox{49.61, 136.01};

    struct BandPlace
    {
        int page;        // from 0
        double topMm;    // from the top of the printable area
    };

    static QPageLayout pageLayout();
    static double printableWidthMm() { return PaperWidthMm - 2 * MarginMm; }
    static double printableHeightMm() { return PaperHeightMm - 2 * MarginMm; }
    // Bands that fit whole on one page; a band never grows or splits.
    static int bandsPerPage();
    // An empty report still prints one (empty) page.
    static int pageCount(qsizetype rows);
    static BandPlace placeOfRow(qsizetype row);
};
