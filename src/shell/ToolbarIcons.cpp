// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Paints each toolbar picture with vector calls on a transparent 24 by 24 pixmap, so no image file
// is read. toolbarIcon picks a branch by button name, and the disc pictures paint the disc first,
// then a badge or a stroke over it, since later painting covers earlier. The helpers leave their
// pen and brush set on the shared painter, so each step sets its own before drawing.
void drawDisc(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(QColor(0x30, 0x30, 0x50), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(2, 2, 18, 18));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(8.5, 8.5, 5, 5));
}

// The badge circle spans 11 to 22 both ways and so overlaps the lower right of the disc, which
// ends at 20.
void drawBadge(QPainter &p, const QString &glyph, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(11, 11, 11, 11));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    // This box is centred at y 16, half a pixel above the circle's centre at 16.5.
    p.drawText(QRectF(11, 10, 11, 12), Qt::AlignCenter, glyph);
}

} // namespace

QIcon toolbarIcon(const QString &name)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor silver(0xc8, 0xd0, 0xe0);
    if (name == QLatin1String("tbDVDAddDVD")) {
        drawDisc(p, silver);
        drawBadge(p, QStringLiteral("+"), QColor(0x20, 0x90, 0x30));
    } else if (name == QLatin1String("tbDVDEditDVD")) {
        drawDisc(p, silver);
        p.setPen(QPen(QColor(0xb0, 0x60, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 21), QPointF(21, 12));
    } else if (name == QLatin1String("tbOnlineViewDVDProfiles")) {
        p.setPen(QPen(QColor(0x20, 0x50, 0xa0), 1.5));
        p.setBrush(QColor(0xa0, 0xc8, 0xf0));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
        p.drawEllipse(QRectF(7, 2, 10, 20));
    } else if (name == QLatin1String("tbRefreshDVD") || name == QLatin1String("tbRefreshUpdatedProfiles")) {
        // The two refresh buttons share the badge; only the disc colour tells them apart.
        drawDisc(p, name == QLatin1String("tbRefreshDVD") ? silver : QColor(0xe8, 0xd0, 0x90));
        drawBadge(p, QStringLiteral("\u21bb"), QColor(0x20, 0x60, 0xc0));
    } else if (name == QLatin1String("tbOnlineContributeDVD")) {
        drawDisc(p, silver);
        drawBadge(p, QStringLiteral("\u2191"), QColor(0xc0, 0x50, 0x20));
    } else if (name == QLatin1String("tbToolsOptions")) {
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        p.setBrush(QColor(0x90, 0x90, 0xa0));
        QPainterPath gear;
        gear.addEllipse(QRectF(4, 4, 16, 16));
        p.drawPath(gear);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(9, 9, 6, 6));
    }
    // A name that matches no branch arrives here with the pixmap still fully transparent, so the
    // button gets a blank icon.
    return QIcon(pm);
}
