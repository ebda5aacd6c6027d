// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

// Everything the libjpeg calls touch lives in this plain struct, reached through
// a pointer: a longjmp out of libjpeg then skips no C++ destructor and leaves
// no value only in a register.
struct DecodeState
{
    jpeg_decompress_struct info;
    jpeg_error_mgr err;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    unsigned char *pixels;       // malloc'ed, rowBytes * height; the image takes it over
    size_t rowBytes;
    int width;
    int height;
    int channels;                // output components, 1 for 8-bit indexed
    int components;              // in the file
    bool indexed;
    bool grey;
    bool cmyk;                   // CMYK or YCCK in the file: decoded as CMYK, turned into RGB here
    bool inverted;               // the Adobe form: 255 is no ink
    int colours;
    unsigned char colourMap[3][256];
    bool hasTable[4];
    uint16_t tables[4][64];
};

void onError(j_common_ptr info)
{
    auto *state = reinterpret_cast<DecodeState *>(info->client_data);
    (*info->err->format_message)(info, state->message);
    std::longjmp(state->jump, 1);
}

void onMessage(j_common_ptr, int) {}

// One line of CMYK, four bytes a pixel, becomes the same four bytes of RGB32
// in place. Each colour is the light its ink and the black leave.
void cmykToRgb32(unsigned char *line, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, line += 4) {
        unsigned c = line[0], m = line[1], y = line[2], k = line[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        const unsigned char r = (unsigned char)((c * k + 127) / 255);
        const unsigned char g = (unsigned char)((m * k + 127) / 255);
        const unsigned char b = (unsigned char)((y * k + 127) / 255);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        line[0] = b;
        line[1] = g;
        line[2] = r;
        line[3] = 255;
#else
        line[0] = 255;
        line[1] = r;
        line[2] = g;
        line[3] = b;
#endif
    }
}

// libjpeg's own working memory (the whole-picture buffers of progressive
// files): enough for any cover scan, and an error past it, not an allocation.
constexpr long MaxWorkingMemory = 64L * 1024 * 1024;

// The header, checked and set up for decoding: afterwards the output size is
// known and nothing large is allocated yet. False with state->message set
// (and the decompressor released) when the stream is not a JPEG.
bool readHeader(DecodeState *s, const unsigned char *data, unsigned long size, const JpegDecodeOptions *o)
{
    s->info.err = jpeg_std_error(&s->err);
    s->err.error_exit = onError;
    s->err.emit_message = onMessage;
    s->info.client_data = s;
    if (setjmp(s->jump)) {
        jpeg_destroy_decompress(&s->info);
        return false;
    }
    jpeg_create_decompress(&s->info);
    s->info.mem->max_memory_to_use = MaxWorkingMemory;
    jpeg_mem_src(&s->info, data, size);
    jpeg_read_header(&s->info, TRUE);
    s->components = s->info.num_components;
    if (uint64_t(s->info.image_width) * s->info.image_height > JpegMaxPixels) {
        std::snprintf(s->message, sizeof s->message, "The picture is too large.");
        jpeg_destroy_decompress(&s->info);
        return false;
    }
    for (int t = 0; t < 4; ++t) {
        const JQUANT_TBL *table = s->info.quant_tbl_ptrs[t];
        s->hasTable[t] = table != nullptr;
        if (table)
            for (int i = 0; i < 64; ++i)
                s->tables[t][i] = table->quantval[i];
    }

    s->info.dct_method = o->dct == JpegDecodeOptions::Dct::FastInteger ? JDCT_IFAST : JDCT_ISLOW;
    s->info.do_block_smoothing = o->blockSmoothing ? TRUE : FALSE;
    // libjpeg turns CMYK and YCCK into CMYK only; grey and 8-bit output of
    // such a picture are made from its RGB form afterwards (decodeJpeg).
    s->cmyk = s->info.jpeg_color_space == JCS_CMYK || s->info.jpeg_color_space == JCS_YCCK;
    s->inverted = s->info.saw_Adobe_marker;
    s->grey = !s->cmyk && (o->grayscale || s->info.jpeg_color_space == JCS_GRAYSCALE);
    s->indexed = !s->cmyk && o->eightBit && !s->grey;
    // Colour comes out in the memory order of QImage::Format_RGB32, so the
    // buffer becomes the image without a copy.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const J_COLOR_SPACE rgb32 = JCS_EXT_BGRX;
#else
    const J_COLOR_SPACE rgb32 = JCS_EXT_XRGB;
#endif
    s->info.out_color_space = s->cmyk ? JCS_CMYK : s->grey ? JCS_GRAYSCALE : s->indexed ? JCS_RGB : rgb32;
    if (s->indexed) {
        s->info.quantize_colors = TRUE;
        s->info.desired_number_of_colors = JpegEightBitColours;
        switch (o->dither) {
        case JpegDecodeOptions::Dither::None:
            s->info.dither_mode = JDITHER_NONE;
            s->info.two_pass_quantize = TRUE;
            break;
        case JpegDecodeOptions::Dither::Ordered:
            // Ordered dithering works with the one-pass quantiser only.
            s->info.dither_mode = JDITHER_ORDERED;
            s->info.two_pass_quantize = FALSE;
            break;
        case JpegDecodeOptions::Dither::ErrorDiffusion:
            s->info.dither_mode = JDITHER_FS;
            s->info.two_pass_quantize = TRUE;
            break;
        }
    }
    jpeg_calc_output_dimensions(&s->info);
    s->width = int(s->info.output_width);
    s->height = int(s->info.output_height);
    s->channels = s->info.output_components;
    // Lines start on 32-bit boundaries, as QImage wants them.
    s->rowBytes = (size_t(s->width) * size_t(s->channels) + 3) & ~size_t(3);
    return true;
}

// Decodes the pixels of a stream whose header was read. False with
// state->message set when the stream is damaged. Releases the decompressor.
bool readPixels(DecodeState *s)
{
    if (setjmp(s->jump)) {
        jpeg_destroy_decompress(&s->info);
        return false;
    }
    jpeg_start_decompress(&s->info);
    s->pixels = static_cast<unsigned char *>(std::malloc(s->rowBytes * size_t(s->height)));
    if (!s->pixels) {
        std::snprintf(s->message, sizeof s->message, "The picture is too large.");
        jpeg_destroy_decompress(&s->info);
        return false;
    }
    while (s->info.output_scanline < s->info.output_height) {
        JSAMPROW row = s->pixels + s->rowBytes * s->info.output_scanline;
        if (jpeg_read_scanlines(&s->info, &row, 1) == 1 && s->cmyk)
            cmykToRgb32(row, s->width, s->inverted);
    }
    if (s->indexed) {
        s->colours = s->info.actual_number_of_colors;
        for (int c = 0; c < 3; ++c)
            std::memcpy(s->colourMap[c], s->info.colormap[c], size_t(s->colours));
    }
    jpeg_finish_decompress(&s->info);
    jpeg_destroy_decompress(&s->info);
    return true;
}

// Hands the pixel buffer over to the image (null when Qt refuses the size;
// the buffer then stays with the state).
QImage toImage(DecodeState &s)
{
    const QImage::Format format = s.indexed ? QImage::Format_Indexed8
        : s.grey                           ? QImage::Format_Grayscale8
                                           : QImage::Format_RGB32;
    QImage image(s.pixels, s.width, s.height, qsizetype(s.rowBytes), format, std::free, s.pixels);
    if (image.isNull())
        return image;
    s.pixels = nullptr;
    if (s.indexed) {
        QList<QRgb> colours;
        for (int i = 0; i < s.colours; ++i)
            colours << qRgb(s.colourMap[0][i], s.colourMap[1][i], s.colourMap[2][i]);
        image.setColorTable(colours);
    }
    return image;
}

// The colour table of an indexed image cut to the colours its pixels use.
QImage withUsedColoursOnly(QImage image)
{
    std::array<int, 256> newIndex;
    newIndex.fill(-1);
    QList<QRgb> used;
    const QList<QRgb> table = image.colorTable();
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            int &index = newIndex[line[x]];
            if (index < 0) {
                index = int(used.size());
                used << table.value(line[x]);
            }
            line[x] = uchar(index);
        }
    }
    image.setColorTable(used);
    return image;
}

// Grey or 8-bit output of a CMYK picture, from its RGB form. PreferDither
// makes Qt dither to its colour cube of 216 colours, within the 236 of the
// 8-bit output.
QImage reducedCmykOutput(QImage rgb, const JpegDecodeOptions &o)
{
    if (o.grayscale)
        return rgb.convertToFormat(QImage::Format_Grayscale8);
    if (!o.eightBit)
        return rgb;
    const Qt::ImageConversionFlags dither = o.dither == JpegDecodeOptions::Dither::ErrorDiffusion ? Qt::DiffuseDither
        : o.dither == JpegDecodeOptions::Dither::Ordered                                          ? Qt::OrderedDither
                                                                                                  : Qt::ThresholdDither;
    return withUsedColoursOnly(rgb.convertToFormat(QImage::Format_Indexed8, dither | Qt::PreferDither));
}

} // namespace

JpegDecodeOptions JpegDecodeOptions::bestQuality()
{
    JpegDecodeOptions o;
    o.dct = Dct::AccurateInteger;
    o.dither = Dither::ErrorDiffusion;
    return o;
}

JpegDecodeOptions JpegDecodeOptions::bestSpeed()
{
    JpegDecodeOptions o;
    o.dct = Dct::FastInteger;
    o.dither = Dither::Ordered;
    return o;
}

JpegDecoded decodeJpeg(const QByteArray &data, const JpegDecodeOptions &options)
{
    JpegDecoded out;
    if (data.isEmpty()) {
        out.error = QStringLiteral("The picture is empty.");
        return out;
    }
    auto *state = static_cast<DecodeState *>(std::calloc(1, sizeof(DecodeState)));
    if (!state) {
        out.error = QStringLiteral("Out of memory.");
        return out;
    }
    bool ok = readHeader(state, reinterpret_cast<const unsigned char *>(data.constData()),
                         static_cast<unsigned long>(data.size()), &options);
    if (ok) {
        out.memory = PictureMemory::reserve(qint64(state->rowBytes) * state->height);
        if (out.memory) {
            ok = readPixels(state);
        } else {
            out.pastCeiling = true;
            jpeg_destroy_decompress(&state->info);
            std::snprintf(state->message, sizeof state->message, "The picture is too large.");
            ok = false;
        }
    }
    out.components = state->components;
    for (int t = 0; t < 4; ++t) {
        if (!state->hasTable[t])
            continue;
        std::array<uint16_t, 64> table{};
        std::memcpy(table.data(), state->tables[t], sizeof state->tables[t]);
        out.quantTables[t] = table;
    }
    if (ok) {
        out.image = toImage(*state);
        if (out.image.isNull())
            out.error = QStringLiteral("The picture is too large.");
        else if (state->cmyk)
            out.image = reducedCmykOutput(std::move(out.image), options);
    } else {
        out.error = QString::fromLocal8Bit(state->message);
    }
    if (out.image.isNull())
        out.memory.reset();
    std::free(state->pixels);
    std::free(state);
    return out;
}
