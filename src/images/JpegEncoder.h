// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QImage>

// Encodes a picture as a baseline JPEG file with libjpeg-turbo (colour, 4:2:0).
// Throws MovaraError when the picture is empty or the encoder fails.
QByteArray encodeJpeg(const QImage &image, int quality = 90);
