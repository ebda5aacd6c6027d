// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AdvertisementRules.h"

#include <algorithm>

namespace AdvertisementRules {

// The lowest byte is red: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored and
// the result is opaque.
QRgb colourFromFile(uint32_t bbggrr)
{
    return qRgb(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

QRgb blend(QRgb a, QRgb b, int p)
{
    p = std::clamp(p, 0, 100);
    const auto mix = [p](int x, int y) { return (x * (100 - p) + y * p) / 100; };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

bool gradientTopToBottom(int fillMode) { return fillMode == 1; }

int gradientBandThickness(int extent) { return std::max(1, extent / GradientBandCount); }

QRgb gradientBandColour(QRgb main, QRgb second, int band) { return blend(main, second, 4 * band); }

// The added 1 keeps d above zero for a step of a single frame. It also means that t stays below d:
// over frames 10 to 14, a move from 0 to 100 stands at 80 on the last frame.
StepTime stepTime(int frame, int firstFrame, int lastFrame)
{
    return StepTime{int64_t(frame) - firstFrame, int64_t(lastFrame) - firstFrame + 1};
}

int interpolatePosition(StepTime time, int start, int end)
{
    return int((time.t * end + (time.d - time.t) * start) / time.d);
}

int transparencyAt(StepTime time, int start, int end)
{
    const int64_t value = ((time.d - time.t) * start + time.t * end) / time.d;
    return int(std::clamp<int64_t>(value, 0, 100));
}

// The mask drops alpha, so opaque black also counts as black.
QRgb keyColourFor(QRgb textColour)
{
    return (textColour & 0xFFFFFF) == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

} // namespace AdvertisementRules
