// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The picture control's loading, by extension: the first byte picks the file
// name's extension (and so the decoder; metafiles go to the bounded child),
// the rest is the file.
#include "FuzzSupport.h"
#include "images/TQMPicture.h"

namespace {

const char *const Extensions[] = {"bmp", "jpg", "jpeg", "ico", "gif", "wmf", "emf", "png"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char *extension = Extensions[data[0] % std::size(Extensions)];
    const QString path = Fuzz::writeInput(QStringLiteral("picture.") + QLatin1String(extension),
                                          Fuzz::bytesOf(data + 1, size - 1));
    TQMPicture picture;
    if (picture.loadFromFile(path)) {
        picture.bitsPerPixel();
        picture.jpegGrey();
        TQMPicture::JpegSettings other;
        other.performance = TQMPicture::JpegPerformance::BestSpeed;
        other.pixelFormat = TQMPicture::JpegPixelFormat::Colour8;
        picture.setJpegSettings(other);
    }
    return 0;
}
