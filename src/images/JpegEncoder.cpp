// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "JpegEncoder.h"

#include "base/MovaraError.h"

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
    unsigned char *out;
    unsigned long outSize;
};

void onError(j_common_ptr info)
{
    auto *state = static_cast<EncodeState *>(info->client_data);
    (*info->err->format_message)(info, state->message);
    std::longjmp(state->jump, 1);
}

bool runEncode(EncodeState *s, const QImage *rgb, int quality)
{
    s->info.err = jpeg_std_error(&s->err);
    s->err.error_exit = onError;
    s->info.client_data = s;
    if (setjmp(s->jump)) {
        jpeg_destroy_compress(&s->info);
        return false;
    }
    jpeg_create_compress(&s->info);
    jpeg_mem_dest(&s->info, &s->out, &s->outSize);
    s->info.image_width = JDIMENSION(rgb->width());
    s->info.image_height = JDIMENSION(rgb->height());
    s->info.input_components = 3;
    s->info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&s->info);
    jpeg_set_quality(&s->info, quality, TRUE);
    jpeg_start_compress(&s->info, TRUE);
    while (s->info.next_scanline < s->info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb->constScanLine(int(s->info.next_scanline)));
        jpeg_write_scanlines(&s->info, &row, 1);
    }
    jpeg_finish_compress(&s->info);
    jpeg_destroy_compress(&s->info);
    return true;
}

} // namespace

QByteArray encodeJpeg(const QImage &image, int quality)
{
    if (image.isNull())
        throw MovaraError(QStringLiteral("The picture is empty."));
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    auto *state = static_cast<EncodeState *>(std::calloc(1, sizeof(EncodeState)));
    if (!state)
        throw MovaraError(QStringLiteral("Out of memory."));
    const bool ok = runEncode(state, &rgb, quality);
    QByteArray jpeg;
    if (ok)
        jpeg = QByteArray(reinterpret_cast<const char *>(state->out), qsizetype(state->outSize));
    const QString message = QString::fromLocal8Bit(state->message);
    std::free(state->out);
    std::free(state);
    if (!ok)
        throw MovaraError(QStringLiteral("The picture cannot be encoded: %1").arg(message));
    return jpeg;
}
