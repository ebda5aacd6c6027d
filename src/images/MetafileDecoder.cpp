// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MetafileDecoder.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <libwmf/gd/gd.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct ApiDeleter
{
    void operator()(wmfAPI *api) const { wmf_api_destroy(api); }
};

// libwmf hands the drawn image over to its caller and exports nothing that
// frees it (its gd copy is hidden), so it is freed here by the layout its
// own header gives: every part of a true-colour gdImage comes from malloc.
void releaseImage(void *image)
{
    auto *im = static_cast<gdImage *>(image);
    if (!im)
        return;
    if (im->pixels) {
        for (int y = 0; y < im->sy; ++y)
            std::free(im->pixels[y]);
        std::free(im->pixels);
    }
    if (im->tpixels) {
        if (im->_tpixels)
            std::free(im->_tpixels);
        else
            for (int y = 0; y < im->sy; ++y)
                std::free(im->tpixels[y]);
        std::free(im->tpixels);
    }
    std::free(im->polyInts);
    std::free(im->style);
    if (im->clip) {
        std::free(im->clip->list);
        std::free(im->clip);
    }
    std::free(im);
}

struct ImageDeleter
{
    void operator()(void *image) const { releaseImage(image); }
};

} // namespace

bool renderWindowsMetafile(const QByteArray &data, const std::function<bool(int width, int height)> &begin,
                           const std::function<void(const QRgb *line)> &line)
{
    if (data.isEmpty())
        return false;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    wmfAPI *raw = nullptr;
    const unsigned long flags = WMF_OPT_IGNORE_NONFATAL | WMF_OPT_FUNCTION | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&raw, flags, &options) != wmf_E_None) {
        if (raw)
            wmf_api_destroy(raw);
        return false;
    }
    std::unique_ptr<wmfAPI, ApiDeleter> api(raw);
    // Destroyed before the API, whatever happens below.
    std::unique_ptr<void, ImageDeleter> drawn;

    // libwmf reads the buffer only; the copy keeps the caller's bytes const.
    QByteArray bytes = data;
    if (wmf_mem_open(api.get(), reinterpret_cast<unsigned char *>(bytes.data()), long(bytes.size())) != wmf_E_None)
        return false;
    wmfD_Rect bbox{};
    if (wmf_scan(api.get(), 0, &bbox) != wmf_E_None)
        return false;
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_display_size(api.get(), &width, &height, 96.0, 96.0) != wmf_E_None || width == 0 || height == 0
        || width > unsigned(MetafileMaxSide) || height > unsigned(MetafileMaxSide))
        return false;

    if (!begin(int(width), int(height)))
        return false;

    wmf_gd_t *device = WMF_GD_GetData(api.get());
    device->type = wmf_gd_image;
    device->bbox = bbox;
    device->width = width;
    device->height = height;
    const bool played = wmf_play(api.get(), 0, &bbox) == wmf_E_None;
    drawn.reset(device->gd_image);
    device->gd_image = nullptr;
    if (!played || !drawn)
        return false;
    const int *pixels = wmf_gd_image_pixels(drawn.get());
    if (!pixels)
        return false;

    std::vector<QRgb> out(width);
    for (size_t y = 0; y < height; ++y) {
        const int *in = pixels + y * width;
        for (size_t x = 0; x < width; ++x) {
            // gd keeps 7-bit alpha with 0 meaning opaque.
            const unsigned p = unsigned(in[x]);
            const int transparency = int((p >> 24) & 0x7f);
            const int alpha = (0x7f - transparency) * 255 / 0x7f;
            out[x] = qRgba(int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff), alpha);
        }
        line(out.data());
    }
    return true;
}
