// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <optional>

// The smaller copies of a DVD's cover scans that a service offers beside the
// scans themselves.
namespace CoverScaling {

struct Size
{
    QSize bound;        // the largest width and height
    int jpegQuality;    // of the scaled copy
};
// About 20 K and about 80 K per DVD (two covers); "High" is the scan itself.
inline constexpr Size Low{QSize(200, 280), 75};
inline constexpr Size Medium{QSize(400, 560), 80};

// A scan decoded once, for as many copies as are asked of it. Never throws
// except for lack of memory.
class Scan
{
public:
    explicit Scan(QByteArray jpeg);
    // False when the bytes are no JPEG the decoder takes (the reason is not
    // kept: the caller then offers the scan as it is).
    bool isJpeg() const { return !m_image.isNull(); }
    const QByteArray &bytes() const { return m_jpeg; }
    // The scan scaled down to fit the bound, keeping its shape, and encoded
    // anew; a scan that fits already comes back unchanged. Empty when the
    // scan is no JPEG or cannot be encoded.
    std::optional<QByteArray> copy(const Size &size) const;

private:
    QByteArray m_jpeg;
    QImage m_image;
};

inline std::optional<QByteArray> scaledJpeg(const QByteArray &jpeg, const Size &size) { return Scan(jpeg).copy(size); }

} // namespace CoverScaling
