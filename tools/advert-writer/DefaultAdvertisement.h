// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Movara's own "default.qad": a six-second loop with a gradient, a picture
// of a disc drawn here, the name gliding in and fading up, a tag line, and one
// link to the maker's site. Needs a QGuiApplication (painting).
namespace DefaultAdvertisement {

// The disc picture, 84 x 130, on the gradient's own bands so that it sits in
// the panel without a seam.
QImage picture();

// The whole file; throws MovaraError when the picture cannot be encoded.
QByteArray build(const QString &makerSiteAddress);

} // namespace DefaultAdvertisement
