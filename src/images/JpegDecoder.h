// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "PictureMemory.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// JPEG decoding with libjpeg-turbo, with the choices the picture controls offer.
// Grey, colour (YCbCr or RGB), CMYK and YCCK pictures are decoded; CMYK is
// turned into RGB, taking the values as inverted (Adobe's form) when the file
// carries Adobe's marker. Decoding never throws: a stream that is not a
// complete JPEG, or a picture whose pixels do not fit under the picture memory
// ceiling (asked for before they are allocated), gives an empty result with
// the decoder's reason.
struct JpegDecodeOptions
{
    enum class Dct { AccurateInteger, FastInteger };
    enum class Dither { None, Ordered, ErrorDiffusion };

    Dct dct = Dct::AccurateInteger;
    Dither dither = Dither::ErrorDiffusion;  // only used for 8-bit output
    bool grayscale = false;
    bool blockSmoothing = true;
    bool eightBit = false;                   // quantise to 236 colours (indexed image)

    // The two performance settings of the picture control.
    static JpegDecodeOptions bestQuality();
    static JpegDecodeOptions bestSpeed();
};

struct JpegDecoded
{
    QImage image;                  // null when decoding failed
    QString error;
    PictureMemory::SharePtr memory;  // what the image holds of the ceiling; keep it with the image
    bool pastCeiling = false;        // refused only because the ceiling had no room
    int components = 0;            // in the file: 1 grey, 3 colour, 4 CMYK or YCCK
    // The file's quantisation tables in natural order, when present.
    std::array<std::optional<std::array<uint16_t, 64>>, 4> quantTables;
};

JpegDecoded decodeJpeg(const QByteArray &data, const JpegDecodeOptions &options = {});

// Colours of the 8-bit output.
constexpr int JpegEightBitColours = 236;
// Larger pictures are refused before anything is allocated for them.
constexpr uint64_t JpegMaxPixels = uint64_t(64) * 1024 * 1024;
