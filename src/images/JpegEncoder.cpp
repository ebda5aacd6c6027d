// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "JpegEncoder.h"

#include "base/MovaraError.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// Everything libjpeg touches lives here, reached through a pointer, so the
// longjmp out of an error skips no C++ destructor.
struct EncodeState
{
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // Starts null from calloc, which makes jpeg_mem_dest allocate the output buffer itself.
    unsigned char *out;
    unsigned long outSize;
};

// libjpeg requires that error_exit never return. The message is formatted while info is still
// alive, then control jumps to the setjmp in runEncode, which makes that function return false.
void onError(j_common_ptr info)
{
    auto *state = static_cast<EncodeState *>(info->client_data);
    (*info->err->format_message)(info, state->message);
    std::longjmp(state->jump, 1);
}

// What one encoding writes: the picture's lines in the input colour space, and
// the colour space the file stores.
struct EncodeInput
{
    const QByteArray *pixels;
    int width;
    int height;
    int components;
    J_COLOR_SPACE in;
    J_COLOR_SPACE stored;
    bool adobeMarker;
};

bool runEncode(EncodeState *s, const EncodeInput *in, int quality)
{
    // The handler and client_data are set before jpeg_create_compress because that call can
    // already report an error, and it keeps both fields when it clears the rest of the struct.
    s->info.err = jpeg_std_error(&s->err);
    s->err.error_exit = onError;
    s->info.client_data = s;
    // Zero on the direct call; nonzero when onError jumps back here from any libjpeg call below.
    if (setjmp(s->jump)) {
        jpeg_destroy_compress(&s->info);
        return false;
    }
    jpeg_create_compress(&s->info);
    jpeg_mem_dest(&s->info, &s->out, &s->outSize);
    s->info.image_width = JDIMENSION(in->width);
    s->info.image_height = JDIMENSION(in->height);
    s->info.input_components = in->components;
    s->info.in_color_space = in->in;
    jpeg_set_defaults(&s->info);
    jpeg_set_colorspace(&s->info, in->stored);
    // Must follow jpeg_set_colorspace, which resets this flag to its own choice for the stored
    // colour space.
    s->info.write_Adobe_marker = in->adobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&s->info, quality, TRUE);
    jpeg_start_compress(&s->info, TRUE);
    const size_t lineBytes = size_t(in->width) * size_t(in->components);
    while (s->info.next_scanline < s->info.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<char *>(in->pixels->constData()))
            + lineBytes * s->info.next_scanline;
        jpeg_write_scanlines(&s->info, &row, 1);
    }
    jpeg_finish_compress(&s->info);
    jpeg_destroy_compress(&s->info);
    return true;
}

QByteArray encode(const EncodeInput &input, int quality)
{
    auto *state = static_cast<EncodeState *>(std::calloc(1, sizeof(EncodeState)));
    if (!state)
        throw MovaraError(QStringLiteral("Out of memory."));
    const bool ok = runEncode(state, &input, quality);
    QByteArray jpeg;
    if (ok)
        jpeg = QByteArray(reinterpret_cast<const char *>(state->out), qsizetype(state->outSize));
    // Copied out before the state that holds the text is freed; the throw comes after both frees.
    const QString message = QString::fromLocal8Bit(state->message);
    std::free(state->out);
    std::free(state);
    if (!ok)
        throw MovaraError(QStringLiteral("The picture cannot be encoded: %1").arg(message));
    return jpeg;
}

} // namespace

QByteArray encodeJpeg(const QImage &image, int quality)
{
    if (image.isNull())
        throw MovaraError(QStringLiteral("The picture is empty."));
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    // QImage pads each line to a multiple of four bytes, so only the pixel bytes are taken: at 5
    // pixels wide, 15 of the 16.
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    return encode(EncodeInput{&pixels, rgb.width(), rgb.height(), 3, JCS_RGB, JCS_YCbCr, false}, quality);
}

QByteArray encodeCmykJpeg(const QImage &image, CmykJpegForm form, int quality)
{
    if (image.isNull())
        throw MovaraError(QStringLiteral("The picture is empty."));
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const bool adobe = form != CmykJpegForm::PlainCmyk;
    QByteArray inks;
    inks.reserve(qsizetype(rgb.width()) * rgb.height() * 4);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            // Black is what the brightest channel lacks, and the other inks are scaled to that
            // channel. RGB 200, 100, 50 gives light 200 and inks 0, 127, 191, 55, stored as 255,
            // 128, 64, 200 in the Adobe forms. Pure black has light 0, so the division is skipped
            // and only the black ink is set.
            const int light = std::max({r, g, b});
            const int ink[4] = {light ? (light - r) * 255 / light : 0, light ? (light - g) * 255 / light : 0,
                                light ? (light - b) * 255 / light : 0, 255 - light};
            for (const int i : ink)
                inks.append(char(adobe ? 255 - i : i));
        }
    }
    // The samples go in as CMYK for every form; for YCCK libjpeg converts them itself.
    const J_COLOR_SPACE stored = form == CmykJpegForm::AdobeYcck ? JCS_YCCK : JCS_CMYK;
    return encode(EncodeInput{&inks, rgb.width(), rgb.height(), 4, JCS_CMYK, stored, adobe}, quality);
}
