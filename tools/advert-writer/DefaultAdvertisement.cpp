// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DefaultAdvertisement.h"

#include "AdvertisementWriter.h"
#include "advert/AdvertisementRules.h"
#include "images/JpegEncoder.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace R = AdvertisementRules;

namespace {

// Colours as stored in the file, 0x00BBGGRR.
constexpr uint32_t Navy = 0x0048180C;        // rgb(12, 24, 72)
constexpr uint32_t DeepTeal = 0x00786E00;    // rgb(0, 110, 120)
constexpr uint32_t White = 0x00FFFFFF;
constexpr uint32_t Ice = 0x00F0EBBE;         // rgb(190, 235, 240)
constexpr uint32_t Gold = 0x0078DCFF;        // rgb(255, 220, 120)

// Ends 6 pixels left of TextLeft, which keeps the texts clear of the picture.
constexpr int PictureWidth = 84;
constexpr int FrameCount = 60;
// Milliseconds for each frame: 60 frames of 100 make the six-second loop.
constexpr int FrameTime = 100;
constexpr int TextLeft = 90;

} // namespace

namespace DefaultAdvertisement {

QImage picture()
{
    QImage image(PictureWidth, R::PanelHeight, QImage::Format_RGB32);
    const QRgb from = R::colourFromFile(Navy);
    const QRgb to = R::colourFromFile(DeepTeal);
    // Taken from the width of the panel and not of the picture, because the gradient behind runs
    // across the whole panel. Bands worked out for 84 pixels would not line up with it.
    const int band = R::gradientBandThickness(R::PanelWidth);
    for (int x = 0; x < PictureWidth; ++x) {
        // The integer division gives all columns of a band the same number: with a band of 4,
        // columns 0 to 3 would be band 0 and column 4 would start band 1.
        const QRgb c = R::gradientBandColour(from, to, x / band);
        for (int y = 0; y < image.height(); ++y)
            image.setPixel(x, y, c);
    }

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The middle of the 84 x 130 picture; all the circles below share it.
    const QPointF centre(42, 65);

    // A soft glow behind the disc.
    QRadialGradient glow(centre, 44);
    glow.setColorAt(0.0, QColor(120, 200, 255, 110));
    glow.setColorAt(1.0, QColor(120, 200, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    // The radius is 2 more than half the width, so the sides are clipped, but the glow has almost
    // faded out there.
    p.drawEllipse(centre, 44, 44);

    // The disc: a silver face with a rainbow sheen, a clear ring and the hole.
    QConicalGradient sheen(centre, 30);
    // The first and last colours are equal, so the sheen closes the circle without a visible edge.
    const QColor stops[] = {QColor(225, 230, 240), QColor(150, 210, 255), QColor(240, 180, 230),
                            QColor(255, 240, 170), QColor(170, 250, 200), QColor(225, 230, 240)};
    for (int i = 0; i < 6; ++i)
        sheen.setColorAt(i / 5.0, stops[i]);
    p.setBrush(sheen);
    p.setPen(QPen(QColor(90, 100, 130), 1.2));
    p.drawEllipse(centre, 36, 36);

    p.setBrush(QColor(255, 255, 255, 70));
    p.setPen(Qt::NoPen);
    QPainterPath flare;
    flare.moveTo(centre);
    // Angles run anticlockwise from three o'clock, so this is a wedge from 100 to 135 degrees, at
    // the upper left. arcTo() itself draws the line from the centre to the start of the arc.
    flare.arcTo(QRectF(centre.x() - 36, centre.y() - 36, 72, 72), 100, 35);
    flare.closeSubpath();
    p.drawPath(flare);

    p.setBrush(QColor(200, 210, 225));
    p.setPen(QPen(QColor(120, 130, 150), 1));
    p.drawEllipse(centre, 12, 12);
    // The hole gets the gradient's starting colour, so it looks cut through to the background. It
    // must be drawn after the ring, which would cover it.
    p.setBrush(QColor(from));
    p.setPen(QPen(QColor(80, 90, 110), 1));
    p.drawEllipse(centre, 5, 5);
    p.end();
    return image;
}

QByteArray build(const QString &makerSiteAddress)
{
    AdvertisementWriter w;
    w.header.frameCount = FrameCount;
    w.header.frameTime = FrameTime;
    w.header.linkColour = White;
    w.header.linkUnderline = true;

    // Comes before the steps because the picture step needs the number returned.
    const int disc = w.addJpeg(QStringLiteral("disc"), encodeJpeg(picture(), 92));

    // picture() paints its background with the same two colours, so a change here has to be made
    // there too, or a seam appears.
    w.addStep(AdvertisementStepRecord::gradient(1, FrameCount, 2, Navy, DeepTeal));
    w.addStep(AdvertisementStepRecord::picture(1, FrameCount, disc));

    // The name glides in from the right edge while it fades up, then stays. A
    // step never reaches its end position itself (its last frame is one step
    // short), so the resting step takes over on the frame after.
    const QPoint nameAt(TextLeft, 24);
    w.addStep(AdvertisementStepRecord::text(1, 14, QStringLiteral("Movara"), White, QPoint(R::PanelWidth, 24), nameAt)
                  .font(QStringLiteral("Arial"), 20, true)
                  .transparency(100, 0));
    w.addStep(AdvertisementStepRecord::text(15, FrameCount, QStringLiteral("Movara"), White, nameAt, nameAt)
                  .font(QStringLiteral("Arial"), 20, true));

    const QPoint tagAt(TextLeft + 2, 56);
    // Start and end are the same point, so the tag line fades up in place. It begins at frame 12,
    // while the name is still moving, and the step from frame 25 holds it to the end of the loop.
    w.addStep(AdvertisementStepRecord::text(12, 24, QStringLiteral("your DVD catalogue"), Ice, tagAt, tagAt)
                  .font(QStringLiteral("Arial"), 8)
                  .transparency(100, 0));
    w.addStep(AdvertisementStepRecord::text(25, FrameCount, QStringLiteral("your DVD catalogue"), Ice, tagAt, tagAt)
                  .font(QStringLiteral("Arial"), 8));

    const QPoint linkAt(TextLeft + 2, 92);
    // Has no transparency, so the link does not fade in but appears at frame 20. The address goes
    // only into the link property; the panel text stays the same whatever the address is.
    w.addStep(AdvertisementStepRecord::text(20, FrameCount, QStringLiteral("Visit our website"), Gold, linkAt, linkAt)
                  .font(QStringLiteral("Arial"), 9)
                  .link(makerSiteAddress));
    return w.build();
}

} // namespace DefaultAdvertisement
