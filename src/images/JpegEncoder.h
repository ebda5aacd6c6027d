// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QImage>

// Encodes a picture as a baseline JPEG file with libjpeg-turbo (colour, 4:2:0).
// Throws MovaraError when the picture is empty or the encoder fails.
QByteArray encodeJpeg(const QImage &image, int quality = 90);

// The four-ink forms of a JPEG file, as scanners and print software write
// them. The Adobe forms carry Adobe's marker and store each ink inverted (255
// is no ink), as Adobe's software does, either as CMYK or as YCCK; the plain
// form carries no marker and stores the inks as they are.
enum class CmykJpegForm { AdobeCmyk, AdobeYcck, PlainCmyk };

// The picture's colours as inks (black taken out first), encoded in that form.
// Throws like encodeJpeg.
QByteArray encodeCmykJpeg(const QImage &image, CmykJpegForm form, int quality = 90);
