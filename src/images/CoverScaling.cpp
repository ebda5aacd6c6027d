// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CoverScaling.h"

#include "JpegDecoder.h"
#include "JpegEncoder.h"
#include "base/MovaraError.h"

namespace CoverScaling {

std::optional<QByteArray> scaledJpeg(const QByteArray &jpeg, const Size &size)
{
    const JpegDecoded decoded = decodeJpeg(jpeg, JpegDecodeOptions::bestQuality());
    if (decoded.image.isNull())
        return std::nullopt;
    const QSize picture = decoded.image.size();
    if (picture.width() <= size.bound.width() && picture.height() <= size.bound.height())
        return jpeg;
    const QImage scaled = decoded.image.scaled(size.bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    try {
        return encodeJpeg(scaled, size.jpegQuality);
    } catch (const MovaraError &) {
        return std::nullopt;
    }
}

} // namespace CoverScaling
