// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MetafileDecoder.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <memory>

namespace {

struct ApiDeleter
{
    void operator()(wmfAPI *api) const { wmf_api_destroy(api); }
};

} // namespace

QImage decodeWindowsMetafile(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    wmfAPI *raw = nullptr;
    const unsigned long flags = WMF_OPT_IGNORE_NONFATAL | WMF_OPT_FUNCTION | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&raw, flags, &options) != wmf_E_None) {
        if (raw)
            wmf_api_destroy(raw);
        return {};
    }
    std::unique_ptr<wmfAPI, ApiDeleter> api(raw);

    // libwmf reads the buffer only; the copy keeps the caller's bytes const.
    QByteArray bytes = data;
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char *>(bytes.data()), long(bytes.size())) != wmf_E_None)
        return {};
    wmfD_Rect bbox{};
    if (wmf_scan(api.get(), 0, &bbox) != wmf_E_None)
        return {};
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_display_size(api.get(), &width, &height, 96.0, 96.0) != wmf_E_None || width == 0 || height == 0
        || width > unsigned(MetafileMaxSide) || height > unsigned(MetafileMaxSide))
        return {};

    wmf_gd_t *device = WMF_GD_GetData(api.get());
    device->type = wmf_gd_image;
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    if (wmf_play(api.get(), 0, &bbox) != wmf_E_None || !device->gd_image)
        return {};
    const int *pixels = wmf_gd_image_pixels(device->gd_image);
    if (!pixels)
        return {};

    QImage image(int(width), int(height), QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < int(height); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < int(width); ++x) {
            // gd keeps 7-bit alpha with 0 meaning opaque.
            const unsigned p = unsigned(pixels[size_t(y) * width + size_t(x)]);
            const int transparency = int((p >> 24) & 0x7f);
            const int alpha = (0x7f - transparency) * 255 / 0x7f;
            line[x] = qRgba(int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff), alpha);
        }
    }
    return image;
}
