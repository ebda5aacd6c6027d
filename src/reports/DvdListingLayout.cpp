// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DvdListingLayout.h"

#include <QMarginsF>
#include <QPageSize>
#include <cmath>

QPageLayout DvdListingLayout::pageLayout()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

int DvdListingLayout::bandsPerPage()
{
    // The tolerance keeps a band that fits exactly from being pushed to the next page.
    return int(std::floor(printableHeightMm() / BandHeightMm + 1e-9));
}

int DvdListingLayout::pageCount(qsizetype rows)
{
    const qsizetype perPage = bandsPerPage();
    return rows <= 0 ? 1 : int((rows + perPage - 1) / perPage);
}

DvdListingLayout::BandPlace DvdListingLayout::placeOfRow(qsizetype row)
{
    const qsizetype perPage = bandsPerPage();
    return BandPlace{int(row / perPage), double(row % perPage) * BandHeightMm};
}
