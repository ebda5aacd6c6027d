// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AdvertisementComposer.h"

#include "AdvertisementFileReader.h"
#include "AdvertisementMessages.h"
#include "AdvertisementRules.h"
#include "base/MovaraError.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace R = AdvertisementRules;

namespace {

// About 96 dots per inch, whatever the screen: font sizes in points then give
// the same pixels on every machine.
constexpr int DotsPerMeter = 3780;

// RGB888 stores red, green and blue as three consecutive bytes, the layout that fillRect,
// drawPicture and blendTextLayer address by hand. The pixels are uninitialised until something
// fills them.
QImage panelBuffer()
{
    QImage image(R::PanelWidth, R::PanelHeight, QImage::Format_RGB888);
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    return image;
}

// A positive size is in points, a negative one gives the height in pixels (-12 means 12 pixels),
// and 0 falls back to 10 points because Qt accepts only sizes above 0.
QFont stepFont(const QString &family, int size, bool bold, bool italic, bool underline)
{
    QFont font(family);
    if (size > 0)
        font.setPointSize(size);
    else if (size < 0)
        font.setPixelSize(-size);
    else
        font.setPointSize(10);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Every text pixel is then either the key or the text colour.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

AdvertisementComposer::AdvertisementComposer() : m_frames{panelBuffer(), panelBuffer()}, m_textLayer(panelBuffer())
{
    // Switches from buffer 0 to buffer 1 and paints it teal. Buffer 0 keeps undefined pixels until
    // the next beginFrame() selects it.
    beginFrame();
}

void AdvertisementComposer::beginFrame()
{
    // The switch comes before the fill, so the frame handed out last is not painted over.
    m_current = 1 - m_current;
    fillRect(0, 0, R::PanelWidth, R::PanelHeight, R::Teal);
}

// Counts only the steps that draw on this frame. Text counts in full even if it later proves
// transparent or outside the panel, so the limit depends on the file and frame alone, not on the
// pointer.
void AdvertisementComposer::checkWork(const AdvertisementFileReader &file, int frame) const
{
    int64_t steps = 0;
    int64_t characters = 0;
    for (const AdvertisementStep &step : file.steps()) {
        if (!step.drawsOn(frame))
            continue;
        ++steps;
        if (AdvertisementStepKind(step.kind) == AdvertisementStepKind::Text)
            characters += step.text.size();
    }
    if (steps > MaxStepsPerFrame)
        throw MovaraError(AdvertisementMessages::damaged(
            QStringLiteral("frame %1 draws more than %2 steps").arg(frame).arg(MaxStepsPerFrame)));
    if (characters > MaxTextPerFrame)
        throw MovaraError(AdvertisementMessages::damaged(
            QStringLiteral("frame %1 draws more than %2 characters of text").arg(frame).arg(MaxTextPerFrame)));
}

void AdvertisementComposer::composeFrame(AdvertisementFileReader &file, int frame, std::optional<QPoint> pointer)
{
    beginFrame();
    drawSteps(file, frame, pointer);
}

void AdvertisementComposer::drawSteps(AdvertisementFileReader &file, int frame, std::optional<QPoint> pointer,
                                      const std::function<bool()> &stopRequested)
{
    // Runs outside the try block: when it throws, nothing is published and the link state of the
    // previous call remains.
    checkWork(file, frame);
    LinkState link;
    // Called on both ways out, so the link members match the steps actually handled, also after a
    // stop request or a picture that failed to load.
    const auto publish = [&] {
        m_currentLink = link.address;
        m_overLink = link.over;
    };
    try {
        for (const AdvertisementStep &step : file.steps()) {
            if (stopRequested && stopRequested())
                break;
            if (!step.drawsOn(frame))
                continue;
            // The reader accepts any kind from 0 to 255. One without a case here draws nothing,
            // though checkWork has counted it.
            switch (AdvertisementStepKind(step.kind)) {
            case AdvertisementStepKind::Fill:
                drawFill(step);
                break;
            case AdvertisementStepKind::Picture:
                drawPicture(step, file);
                break;
            case AdvertisementStepKind::Text:
                drawText(step, frame, file.header(), pointer, link);
                break;
            }
        }
    } catch (...) {
        publish();
        throw;
    }
    publish();
}

// right and bottom are exclusive. Nothing is clipped here, so callers must pass coordinates within
// the panel. The first row is written pixel by pixel and then copied to the rows below.
void AdvertisementComposer::fillRect(int left, int top, int right, int bottom, QRgb colour)
{
    // Gradients pass empty strips, and one starting at the panel's lower edge has no scan line to
    // ask for.
    if (left >= right || top >= bottom)
        return;
    QImage &target = buffer();
    uchar *first = target.scanLine(top) + left * 3;
    for (int x = 0; x < right - left; ++x) {
        first[3 * x] = uchar(qRed(colour));
        first[3 * x + 1] = uchar(qGreen(colour));
        first[3 * x + 2] = uchar(qBlue(colour));
    }
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(target.scanLine(y) + left * 3, first, size_t(right - left) * 3);
}

void AdvertisementComposer::drawFill(const AdvertisementStep &step)
{
    const QRgb main = R::colourFromFile(step.colour);
    if (step.fillMode == 0) {
        fillRect(0, 0, R::PanelWidth, R::PanelHeight, main);
        return;
    }
    const QRgb second = R::colourFromFile(step.colour2);
    const bool down = R::gradientTopToBottom(step.fillMode);
    const int extent = down ? R::PanelHeight : R::PanelWidth;
    // The 215 pixel width gives bands of 8, which cover 200 pixels; the 130 pixel height gives
    // bands of 5, which cover 125.
    const int band = R::gradientBandThickness(extent);
    const auto fillAcross = [&](int from, int to, QRgb colour) {
        // Bands are at least 1 pixel thick, so an extent below 25 would be overrun without this
        // limit; surplus bands become empty strips.
        from = std::min(from, extent);
        to = std::min(to, extent);
        if (down)
            fillRect(0, from, R::PanelWidth, to, colour);
        else
            fillRect(from, 0, to, R::PanelHeight, colour);
    };
    for (int k = 0; k < R::GradientBandCount; ++k)
        fillAcross(k * band, (k + 1) * band, R::gradientBandColour(main, second, k));
    // Fills what the division left over, such as columns 200 to 214, with the pure second colour,
    // which the last band only reaches to 96 percent.
    fillAcross(R::GradientBandCount * band, extent, second);
}

void AdvertisementComposer::drawPicture(const AdvertisementStep &step, AdvertisementFileReader &file)
{
    const AdvertisementResource *resource = file.GetResource(step.resource);
    if (!resource || !resource->isPicture())
        return;
    const QImage &picture = resource->picture;
    // The picture is cropped to the panel from its top left corner, never scaled. A smaller one
    // leaves the earlier steps visible around it, and an empty one copies no rows.
    const int width = std::min(picture.width(), R::PanelWidth);
    const int height = std::min(picture.height(), R::PanelHeight);
    QImage &target = buffer();
    for (int y = 0; y < height; ++y)
        std::memcpy(target.scanLine(y), picture.constScanLine(y), size_t(width) * 3);
}

void AdvertisementComposer::drawText(const AdvertisementStep &step, int frame, const AdvertisementHeader &header,
                                     std::optional<QPoint> pointer, LinkState &link)
{
    const R::StepTime time = R::stepTime(frame, step.firstFrame, step.lastFrame);
    const int x = R::interpolatePosition(time, step.startPosition.x(), step.endPosition.x());
    const int y = R::interpolatePosition(time, step.startPosition.y(), step.endPosition.y());

    const QFont own = stepFont(step.fontName, step.fontSize, step.bold, step.italic, step.underline);
    // The hover box is measured with the step's own font, even when the link style is drawn, so it
    // does not change size as the pointer enters and flicker at its edge.
    const QFontMetrics metrics(own, &m_textLayer);
    const int64_t right = int64_t(x) + metrics.horizontalAdvance(step.text);
    const int64_t bottom = int64_t(y) + metrics.height();
    const bool hovered = step.link && pointer && pointer->x() >= x && pointer->x() <= right && pointer->y() >= y
        && pointer->y() <= bottom;
    // Each text step replaces the state, so the last one handled decides. This precedes the early
    // returns below, so a fully transparent link still responds to the pointer.
    link = hovered ? LinkState{step.linkAddress, true} : LinkState{};

    const QRgb colour = R::colourFromFile(hovered ? header.linkColour : step.colour);
    const QFont font = hovered ? stepFont(step.fontName, step.fontSize, header.linkBold, header.linkItalic,
                                          header.linkUnderline)
                               : own;
    const int transparency = R::transparencyAt(time, step.startTransparency, step.endTransparency);
    if (transparency >= 100 || step.text.isEmpty())
        return;                         // nothing of it would reach the frame
    // No glyph reaches further than its font's height beyond the measured box.
    const int64_t reach = metrics.height();
    if (right + reach < 0 || x - reach >= R::PanelWidth || bottom + reach < 0 || y - reach >= R::PanelHeight)
        return;

    // The key follows the colour actually drawn, so a link colour of black
    // stays visible.
    const QRgb key = R::keyColourFor(colour);
    // Cleared for every text, or the previous text would be blended in again.
    m_textLayer.fill(QColor(key));
    {
        // The scope ends the painter before blendTextLayer reads the layer.
        QPainter painter(&m_textLayer);
        painter.setFont(font);
        painter.setPen(QColor(colour));
        // drawText takes the baseline, while y is the top of the text, hence the added ascent of
        // the font in use.
        painter.drawText(QPoint(x, y + QFontMetrics(font, &m_textLayer).ascent()), step.text);
    }
    blendTextLayer(key, transparency);
}

// Expects transparency from 0 to 99. At 25, a text value of 200 over 100 gives (200 * 75 + 100 *
// 25) / 100 = 175.
void AdvertisementComposer::blendTextLayer(QRgb key, int transparency)
{
    const uchar kr = uchar(qRed(key)), kg = uchar(qGreen(key)), kb = uchar(qBlue(key));
    const int keep = 100 - transparency;
    for (int y = 0; y < R::PanelHeight; ++y) {
        const uchar *text = m_textLayer.constScanLine(y);
        uchar *out = buffer().scanLine(y);
        for (int i = 0; i < R::PanelWidth * 3; i += 3) {
            // An exact comparison suffices because the text is drawn without antialiasing.
            if (text[i] == kr && text[i + 1] == kg && text[i + 2] == kb)
                continue;
            out[i] = uchar((text[i] * keep + out[i] * transparency) / 100);
            out[i + 1] = uchar((text[i + 1] * keep + out[i + 1] * transparency) / 100);
            out[i + 2] = uchar((text[i + 2] * keep + out[i + 2] * transparency) / 100);
        }
    }
}
