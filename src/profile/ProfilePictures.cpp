// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProfilePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

namespace ProfilePictures {

namespace {

// Paints the review stars and loan icons at run time onto transparent images. The public functions
// make a blank image, open a painter on it and combine the small draw helpers, which work in fixed
// pixel coordinates. The helpers leave their pen and brush set on the painter, so whatever is
// drawn after them has to choose its own.
QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPolygonF starShape(QPointF centre, double outer, double inner)
{
    QPolygonF points;
    // Ten corners 36 degrees apart, starting straight up at -90 degrees because y grows downwards;
    // even ones are tips on the outer radius, odd ones the notches between them.
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = -M_PI / 2 + i * M_PI / 5;
        points << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    return points;
}

void drawStar(QPainter &p, QPointF centre, bool lit)
{
    p.setPen(QPen(lit ? QColor(176, 112, 0) : QColor(150, 150, 150), 1.0));
    p.setBrush(lit ? QColor(255, 204, 0) : QColor(232, 232, 232));
    // At StarSize 11 the tips lie 5.5 from the centre and the notches about 2.4.
    p.drawPolygon(starShape(centre, StarSize / 2.0, StarSize / 4.6));
}

void drawDisc(QPainter &p, const QColor &rim)
{
    p.setPen(QPen(rim, 1.0));
    p.setBrush(QColor(214, 214, 224));
    // The half-pixel offset puts the 1-pixel rim on whole pixels, which keeps it sharp under
    // antialiasing.
    p.drawEllipse(QRectF(0.5, 1.5, 10, 10));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(4, 5, 3, 3));
}

void drawArrow(QPainter &p, const QColor &colour)
{
    QPainterPath arrow;
    arrow.moveTo(8, 4.5);
    arrow.lineTo(13.5, 7.5);
    arrow.lineTo(8, 10.5);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The shaft runs to x 8.5 and the head starts at 8, so the overlap leaves no seam between
    // them.
    p.drawRect(QRectF(5.5, 6.5, 3, 2));
    p.drawPath(arrow);
}

} // namespace

QImage star(bool lit)
{
    QImage image = blank(StarSize, StarSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawStar(p, QPointF(StarSize / 2.0, StarSize / 2.0 + 0.5), lit);
    return image;
}

QImage starStrip(bool lit)
{
    // 9 stars of 12 pixels make 108, the width litStarsWidth gives for level 9; a change of
    // spacing or count must be made there too.
    QImage image = blank(StarSpacing * StarCount, StarSize);
    QPainter p(&image);
    const QImage one = star(lit);
    for (int i = 0; i < StarCount; ++i)
        p.drawImage(i * StarSpacing, 0, one);
    return image;
}

QImage loanIcon(LoanIcon icon)
{
    QImage image = blank(14, 13);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case LoanIcon::In:
        drawDisc(p, QColor(64, 64, 64));
        // drawDisc leaves the rim pen set, which would outline the green dot.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 150, 0));
        p.drawEllipse(QRectF(9, 0, 5, 5));
        break;
    case LoanIcon::Out:
        drawDisc(p, QColor(0, 0, 160));
        drawArrow(p, QColor(0, 0, 255));
        break;
    case LoanIcon::Overdue:
        drawDisc(p, QColor(200, 0, 0));
        drawArrow(p, QColor(230, 0, 0));
        // drawArrow leaves the painter without a pen, so this short stroke above the arrow head
        // would not show unless one is set.
        p.setPen(QPen(QColor(230, 0, 0), 1.6));
        p.drawLine(QPointF(12, 0.5), QPointF(12, 2.5));
        break;
    }
    return image;
}

} // namespace ProfilePictures
