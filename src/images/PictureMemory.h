// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QtGlobal>
#include <memory>

// One ceiling for the decoded pictures the program keeps at once: both covers,
// the large view and the advertisement's pictures. A decoder asks for the
// picture's bytes before it allocates them; a picture that does not fit under
// the ceiling is not decoded and stays empty. Safe from any thread.
namespace PictureMemory {

// One picture of the decoders' largest size (8192 x 8192 at 32 bits, 256 MB)
// and room beside it for the pictures of ordinary size.
constexpr qint64 Ceiling = qint64(384) * 1024 * 1024;

// The part of the ceiling one decoded picture holds. Copies of the picture
// share it; the last one gives the bytes back.
class Share
{
public:
    explicit Share(qint64 bytes) : m_bytes(bytes) {}
    ~Share();
    Share(const Share &) = delete;
    Share &operator=(const Share &) = delete;
    qint64 bytes() const { return m_bytes; }

private:
    qint64 m_bytes;
};
using SharePtr = std::shared_ptr<const Share>;

// Null when bytes do not fit beside what is held now.
SharePtr reserve(qint64 bytes);

// What the pictures kept now hold together.
qint64 inUse();

} // namespace PictureMemory
