// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SampleCovers.h"

#include "database/Vocabulary.h"
#include "formats/ProfileContent.h"

#include <QCryptographicHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// Colours and shapes of a profile, from the bytes of its UPC's hash.
struct Look
{
    QColor light;
    QColor dark;
    // 0 draws rings, 1 waves and 2 rays.
    int motif;
    // The whole hash, kept because motif() takes its centre from bytes 4 and 5.
    QByteArray bytes;
};

// Takes every choice from the hash and none from a random source, so a UPC keeps its look from run
// to run.
Look lookOf(const ProfileContent &p)
{
    const QByteArray hash = QCryptographicHash::hash(p.row.upc().toUtf8(), QCryptographicHash::Sha256);
    // Through quint8 because char may be signed: a byte of 200 would otherwise read as -56 and
    // give a negative hue.
    const auto b = [&](int i) { return int(quint8(hash[i])); };
    // Spreads a byte over the colour circle: 0 gives 0, 128 gives 180 and 255 gives 358, so the
    // hue stays below 360.
    const int hue = b(0) * 360 / 256;
    // The dark colour lies 40 to 99 degrees further round the circle, and the remainder wraps it:
    // a hue of 300 with a shift of 90 becomes 30.
    return Look{QColor::fromHsv(hue, 90 + b(1) % 80, 230), QColor::fromHsv((hue + 40 + b(2) % 60) % 360, 200, 70),
                b(3) % 3, hash};
}

// The front runs from light down to dark. The back starts at that same dark colour and gets darker
// still, which keeps its pale text legible.
void background(QPainter &painter, const Look &look, bool front)
{
    QLinearGradient gradient(0, 0, 0, SampleCovers::Height);
    gradient.setColorAt(0, front ? look.light : look.dark);
    gradient.setColorAt(1, front ? look.dark : look.dark.darker(160));
    painter.fillRect(0, 0, SampleCovers::Width, SampleCovers::Height, gradient);
}

// Draws nine shapes of one kind. The ink is mostly transparent, since the front's texts are
// painted over them.
void motif(QPainter &painter, const Look &look)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ink = look.light.lighter(130);
    ink.setAlpha(90);
    painter.setPen(QPen(ink, 3));
    painter.setBrush(Qt::NoBrush);
    // The centre lies between 60 and 299 across and between 180 and 339 down. A byte of 250 gives
    // 60 + 10 = 70 for cx.
    const int cx = 60 + int(quint8(look.bytes[4])) % 240;
    const int cy = 180 + int(quint8(look.bytes[5])) % 160;
    for (int i = 0; i < 9; ++i) {
        // Grows from 20 to 228 in steps of 26; for the rays it sets the spread instead of a
        // radius.
        const int r = 20 + i * 26;
        switch (look.motif) {
        case 0:  // rings
            painter.drawEllipse(QPoint(cx, cy), r, r);
            break;
        case 1: {  // waves
            QPainterPath wave;
            const int y = 150 + i * 30;
            // Each curve starts where the one before ended. The bend alternates 18 up and 18 down,
            // and the ninth curve, begun at x = 360, runs past the right edge so that no gap
            // shows.
            wave.moveTo(0, y);
            for (int x = 0; x <= SampleCovers::Width; x += 45)
                wave.quadTo(x + 22, y + ((x / 45) % 2 ? 18 : -18), x + 45, y);
            painter.drawPath(wave);
            break;
        }
        default:  // rays
            // The lower ends fan out from cx - 240 for the first ray to cx + 384 for the last, 78
            // apart; what falls outside the picture is clipped.
            painter.drawLine(QPoint(cx, cy), QPoint(cx + r * 3 - 300, SampleCovers::Height));
            break;
        }
    }
}

// Trimming drops the space that joining leaves when one of the two names is empty.
QString director(const ProfileContent &p)
{
    return QStringList{p.director.first, p.director.last}.join(QLatin1Char(' ')).trimmed();
}

// Names at most the first `most` actors, in the profile's order. An empty middle name leaves two
// spaces in a row, which simplified() makes one.
QString cast(const ProfileContent &p, int most)
{
    QStringList names;
    for (size_t i = 0; i < p.actors.size() && int(i) < most; ++i)
        names << QStringList{p.actors[i].first, p.actors[i].middle, p.actors[i].last}.join(QLatin1Char(' ')).simplified();
    return names.join(QStringLiteral(", "));
}

// Sized in pixels, not points, so the text fits the layout whatever the screen's resolution; the
// painter's scale enlarges it with the rest.
QFont font(int pixels, bool bold)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A picture of the profile's colours with `paint` drawn over them.
QImage picture(const ProfileContent &p, bool front, const std::function<void(QPainter &, const Look &)> &paint)
{
    // A new QImage holds undefined pixels; background() covers all of them before anything else is
    // drawn.
    QImage image(SampleCovers::Width * SampleCovers::Scale, SampleCovers::Height * SampleCovers::Scale,
                 QImage::Format_RGB32);
    QPainter painter(&image);
    // From here on everything is given in the 360 by 510 layout and lands on 720 by 1020 pixels.
    painter.scale(SampleCovers::Scale, SampleCovers::Scale);
    const Look look = lookOf(p);
    background(painter, look, front);
    paint(painter, look);
    return image;
}

} // namespace

namespace SampleCovers {

QImage front(const ProfileContent &p)
{
    return picture(p, true, [&](QPainter &painter, const Look &look) {
        motif(painter, look);
        painter.setPen(Qt::white);
        painter.setFont(font(13, true));
        // The metrics are those of the font just set, so setFont must come first for the cut to
        // fall in the right place.
        painter.drawText(QRect(20, 18, Width - 40, 20), Qt::AlignLeft,
                         painter.fontMetrics().elidedText(cast(p, 2).toUpper(), Qt::ElideRight, Width - 40));
        painter.setFont(font(40, true));
        painter.drawText(QRect(20, 50, Width - 40, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, p.row.name());
        painter.setFont(font(14, false));
        const QString bottom = QStringLiteral("%1  \u00b7  %2").arg(p.studios[0]).arg(p.row.integer(Col::PRODUCTION_YEAR));
        painter.drawText(QRect(20, Height - 70, Width - 40, 20), Qt::AlignLeft, bottom);
        painter.drawText(QRect(20, Height - 46, Width - 40, 20), Qt::AlignLeft,
                         QStringLiteral("a film by %1").arg(director(p)));
        // Painted after the director's line, whose right end it shares, so the label stays
        // readable over a long name.
        painter.fillRect(Width - 92, Height - 48, 72, 24, QColor(255, 255, 255, 200));
        painter.setPen(Qt::black);
        painter.setFont(font(12, true));
        painter.drawText(QRect(Width - 92, Height - 48, 72, 24), Qt::AlignCenter, QStringLiteral("SAMPLE"));
    });
}

QImage back(const ProfileContent &p)
{
    return picture(p, false, [&](QPainter &painter, const Look &) {
        painter.setPen(QColor(240, 240, 240));
        painter.setFont(font(20, true));
        painter.drawText(QRect(20, 20, Width - 40, 60), Qt::AlignLeft | Qt::TextWordWrap, p.row.name());
        painter.setFont(font(14, false));
        painter.drawText(QRect(20, 90, Width - 40, 220), Qt::AlignLeft | Qt::TextWordWrap, p.row.text(Col::OVERVIEW));
        painter.setFont(font(12, false));
        const QString credits = QStringLiteral("Directed by %1. With %2.").arg(director(p), cast(p, 6));
        painter.drawText(QRect(20, 320, Width - 40, 80), Qt::AlignLeft | Qt::TextWordWrap, credits);
        const QString facts = QStringLiteral("%1 minutes  \u00b7  %2  \u00b7  Region %3")
                                  .arg(p.row.integer(Col::RUNNING_TIME))
                                  .arg(Vocabulary::nameOf(Vocabulary::MpaaNames(), p.row.integer(Col::MPAA_ID)))
                                  .arg(p.row.integer(Col::REGION));
        painter.drawText(QRect(20, 410, Width - 40, 20), Qt::AlignLeft, facts);
        // A bar pattern of the UPC's digits: a picture, not a readable code.
        painter.fillRect(Width - 150, Height - 70, 130, 50, Qt::white);
        // Each character takes 12 units. Ten of them fill 120 of the white field's 130, starting 6
        // in from its left edge.
        int x = Width - 144;
        for (QChar digit : p.row.upc()) {
            // A character that is no digit is drawn as a 5.
            const int d = digit.digitValue() < 0 ? 5 : digit.digitValue();
            // Two bars of 1 to 3 units: a 7 gives widths 2 and 3. 0 and 9 both give 1 and 1, so
            // the bars cannot be read back.
            painter.fillRect(x, Height - 64, 1 + d % 3, 30, Qt::black);
            painter.fillRect(x + 5, Height - 64, 1 + (d / 3) % 3, 30, Qt::black);
            x += 12;
        }
        painter.setPen(Qt::black);
        painter.setFont(font(10, false));
        painter.drawText(QRect(Width - 150, Height - 32, 130, 12), Qt::AlignCenter, p.row.upc());
    });
}

} // namespace SampleCovers
