// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QColor>
#include <cstdint>

// The arithmetic of the advertisement's frames, without buffers or fonts.
namespace AdvertisementRules {

constexpr int PanelWidth = 215;
constexpr int PanelHeight = 130;
constexpr int GradientBandCount = 25;
// The panel's own colour: the background of every frame and what it shows
// before the first frame or without a file.
constexpr QRgb Teal = 0xFF008080;

// 0x00BBGGRR as stored in the file.
QRgb colourFromFile(uint32_t bbggrr);

// Each channel (a * (100 - p) + b * p) / 100; p is limited to 0..100.
QRgb blend(QRgb a, QRgb b, int p);

// Mode 1 runs top to bottom; every other gradient mode left to right.
bool gradientTopToBottom(int fillMode);
// extent / 25, at least 1.
int gradientBandThickness(int extent);
// Band k (0..24) of a gradient: blend(main, second, 4 * k).
QRgb gradientBandColour(QRgb main, QRgb second, int band);

// Step time of frame f: t = f - first, d = last - first + 1.
struct StepTime
{
    int64_t t;
    int64_t d;
};
StepTime stepTime(int frame, int firstFrame, int lastFrame);

// (t * end + (d - t) * start) / d, rounded toward zero.
int interpolatePosition(StepTime time, int start, int end);
// ((d - t) * start + t * end) / d, limited to 0..100.
int transparencyAt(StepTime time, int start, int end);

// The colour the text layer is cleared to: white for black text, else black.
QRgb keyColourFor(QRgb textColour);

} // namespace AdvertisementRules
