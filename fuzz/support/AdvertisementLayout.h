// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "advert/AdvertisementTypes.h"

#include <QByteArray>
#include <QList>

// The input of the advertisement target: the blocks of a file uncompressed,
// laid out by the target's own writer, so that the fuzzer works on their
// content while every offset and zlib stream stays sound.
//   mode byte: bit 0 set, the rest is a whole file taken as it is
//   24 bytes: version major and minor, frame count, frame time, link colour
//     (integers), then link bold, italic and underline and one reserved byte
//   resource count R (a byte, up to 15), then R times a 16-bit length and the
//     content of that resource's block
//   the index's step count (integer), then step records to the end
namespace AdvertisementLayout {

QByteArray fileOf(const QByteArray &input);

QByteArray inputOf(const AdvertisementHeader &header, const QList<QByteArray> &blocks, int32_t stepCount,
                   const QByteArray &steps);

} // namespace AdvertisementLayout
