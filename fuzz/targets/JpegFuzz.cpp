// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The JPEG decoder with every choice of the picture controls: the first byte
// picks the options, the rest is the file.
#include "FuzzSupport.h"
#include "images/JpegDecoder.h"
#include "images/JpegQuality.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    JpegDecodeOptions options = (choice & 1) ? JpegDecodeOptions::bestSpeed() : JpegDecodeOptions::bestQuality();
    options.blockSmoothing = choice & 2;
    options.grayscale = choice & 4;
    options.eightBit = choice & 8;
    if (choice & 16)
        options.dither = JpegDecodeOptions::Dither::None;
    const JpegDecoded decoded = decodeJpeg(Fuzz::bytesOf(data + 1, size - 1), options);
    if (!decoded.image.isNull())
        estimateJpegQuality(decoded.quantTables);
    return 0;
}
