// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QImage>

// Windows metafiles (WMF, with or without the placeable header) rendered with
// libwmf at 96 dots per inch. Never throws: a stream that is not a metafile,
// or one whose picture would be larger than MetafileMaxSide on a side, gives a
// null image.
QImage decodeWindowsMetafile(const QByteArray &data);

constexpr int MetafileMaxSide = 8192;
