// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "database/CollectionRow.h"

#include <QFont>
#include <QString>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// One detail band of the listing: the texts of its three fields.
struct DvdListingLine
{
    QString collectionNumber;   // empty for a blank collection number
    QString upc;                // as stored, without a separator
    QString title;

    bool operator==(const DvdListingLine &) const = default;
};

// The DVD listing report: one detail band per row, nothing else. It paints on
// any paged device (a printer, the print preview, a PDF writer). Painting
// needs a QGuiApplication for the fonts.
class DvdListingReport
{
public:
    DvdListingReport() = default;
    explicit DvdListingReport(std::vector<DvdListingLine> lines) : m_lines(std::move(lines)) {}
    // The rows of the report query, in their order.
    static DvdListingReport fromRows(const std::vector<CollectionRow> &rows);

    const std::vector<DvdListingLine> &lines() const { return m_lines; }
    int pageCount() const;

    // Gives the device the report's page layout and paints every page.
    // Throws MovaraError when painting on the device cannot begin.
    void print(QPagedPaintDevice &device) const;

    static QFont fieldFont();

private:
    void paintBand(QPainter &painter, const DvdListingLine &line, double topMm) const;

    std::vector<DvdListingLine> m_lines;
};
