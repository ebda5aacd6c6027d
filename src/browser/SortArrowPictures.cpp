// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SortArrowPictures.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace SortArrowPictures {

namespace {

QIcon triangle(bool pointingDown)
{
    QPixmap picture(Size, Size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Rows of width 6, 4, 2 (down) or 2, 4, 6 (up), centred vertically.
    for (int step = 0; step < 3; ++step) {
        const int y = pointingDown ? 1 + step : 4 - step;
        p.drawRect(step, y, Size - 2 * step, 1);
    }
    p.end();
    return QIcon(picture);
}

} // namespace

QIcon down() { return triangle(true); }

QIcon up() { return triangle(false); }

} // namespace SortArrowPictures
