// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CoverScaling.h"

#include "JpegDecoder.h"
#include "JpegEncoder.h"
#include "base/MovaraError.h"

namespace CoverScaling {

// m_jpeg is declared before m_image and so initialised first; the decoder must read the member,
// since the parameter has been moved from.
Scan::Scan(QByteArray jpeg) : m_jpeg(std::move(jpeg)), m_image(decodeJpeg(m_jpeg, JpegDecodeOptions::bestQuality()).image)
{
}

std::optional<QByteArray> Scan::copy(const Size &size) const
{
    if (!isJpeg())
        return std::nullopt;
    if (m_image.width() <= size.bound.width() && m_image.height() <= size.bound.height())
        return m_jpeg;
    // Reached when at least one side exceeds the bound. A 600 x 600 scan against Low becomes 200 x
    // 200.
    const QImage scaled = m_image.scaled(size.bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    try {
        return encodeJpeg(scaled, size.jpegQuality);
    } catch (const MovaraError &) {
        return std::nullopt;
    }
}

} // namespace CoverScaling
