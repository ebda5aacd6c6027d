// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DvdListingReport.h"

#include "DvdListingLayout.h"
#include "base/MovaraError.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace {

// Millimetres to device pixels along each axis.
struct DeviceScale
{
    double x;
    double y;
    QRectF box(double leftMm, double topMm, double widthMm, double heightMm) const
    {
        return QRectF(leftMm * x, topMm * y, widthMm * x, heightMm * y);
    }
};

// Lays the text out wrapped to the box and draws the lines that fit its height,
// at least the first; the box clips whatever sticks out.
void drawClipped(QPainter &painter, const QRectF &box, const QString &text, const QFont &font)
{
    // The white background is painted even for an empty text, so the field covers whatever lay
    // beneath it.
    painter.fillRect(box, Qt::white);
    if (text.isEmpty())
        return;
    // Passing the device makes the layout measure the font at the device's resolution, in the same
    // pixels as the box.
    QTextLayout layout(text, font, painter.device());
    QTextOption option(Qt::AlignLeft);
    // A word wider than the box is broken inside, so it still starts on the first line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    // The width must be set right after createLine(), as it decides how much text the line takes
    // and where the next one starts. The loop ends when no text is left and the line comes back
    // invalid.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // save() and restore() keep the clip to this field. The field boxes do not overlap, so a clip
    // left behind would intersect with the next box to nothing.
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // The first line is exempt, so a font too tall for the band shows clipped instead of not
        // at all. Type of 10 points is about 3.5 mm high, so a 4.55 mm band has no room for a
        // second line and a wrapped title shows only its beginning.
        if (i > 0 && line.y() + line.height() > box.height())
            break;
        line.draw(&painter, box.topLeft());
    }
    painter.restore();
}

} // namespace

DvdListingReport DvdListingReport::fromRows(const std::vector<CollectionRow> &rows)
{
    std::vector<DvdListingLine> lines;
    lines.reserve(rows.size());
    for (const CollectionRow &row : rows) {
        const QString number = row.isBlank(Col::COLLECTION_NUMBER)
                                   ? QString()
                                   : QString::number(row.integer(Col::COLLECTION_NUMBER));
        lines.push_back(DvdListingLine{number, row.text(Col::UPC), row.text(Col::NAME)});
    }
    return DvdListingReport(std::move(lines));
}

int DvdListingReport::pageCount() const { return DvdListingLayout::pageCount(qsizetype(m_lines.size())); }

QFont DvdListingReport::fieldFont()
{
    QFont font(QStringLiteral("Arial"));
    // The hint steers Qt to another sans-serif font where Arial is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(DvdListingLayout::FontPointSize);
    return font;
}

void DvdListingReport::print(QPagedPaintDevice &device) const
{
    // Set before begin(), so that the first page already has this layout.
    device.setPageLayout(DvdListingLayout::pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw MovaraError(QStringLiteral("Unable to start printing the report"));
    painter.setPen(Qt::black);
    int page = 0;
    for (qsizetype row = 0; row < qsizetype(m_lines.size()); ++row) {
        const DvdListingLayout::BandPlace place = DvdListingLayout::placeOfRow(row);
        // The printable height of 254 mm holds 55 bands of 4.55 mm: rows 0 to 54 fall on page 0,
        // and row 55 starts page 1 at the top. begin() has already opened the first page, so a new
        // one is requested only when a row needs it. An empty report keeps its single blank page,
        // and a full last page is not followed by an empty one.
        if (place.page != page) {
            device.newPage();
            page = place.page;
        }
        paintBand(painter, m_lines[size_t(row)], place.topMm);
    }
    // Called explicitly because the painter's destructor would discard the result.
    if (!painter.end())
        throw MovaraError(QStringLiteral("Unable to finish printing the report"));
}

void DvdListingReport::paintBand(QPainter &painter, const DvdListingLine &line, double topMm) const
{
    // Dots per inch divided by 25.4 gives pixels per millimetre: at 600 dpi about 23.6, which
    // makes a band about 107 pixels high. The axes are kept apart because their resolutions may
    // differ.
    const DeviceScale scale{painter.device()->logicalDpiX() / 25.4, painter.device()->logicalDpiY() / 25.4};
    const QFont font = fieldFont();
    const auto field = [&](const DvdListingLayout::FieldBox &box, const QString &text) {
        drawClipped(painter, scale.box(box.leftMm, topMm, box.widthMm, DvdListingLayout::BandHeightMm), text, font);
    };
    field(DvdListingLayout::CollectionNumberBox, line.collectionNumber);
    field(DvdListingLayout::UpcBox, line.upc);
    field(DvdListingLayout::TitleBox, line.title);
}
